#pragma once
// A dropped bomb: a physics body pushed once along its flight, falling under gravity and exploding
// with a large blast where it lands.
#include "combat/Shell.h"

class Bomb : public Shell {
protected:
    void Launch() override;
    std::string_view explosionName() const override { return "DefaultMedium"; }
    std::string_view areaDamageName() const override { return "Large"; }
};
