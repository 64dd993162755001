#pragma once
// The plain bullet: flies straight and hits what its ray finds.
#include "combat/Projectile.h"

class DefaultBullet : public Projectile {};
