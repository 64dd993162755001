#pragma once
// The jet fighter's missile: a guided missile like any other.
#include "combat/Missile.h"

class F22Missile : public Missile {};
