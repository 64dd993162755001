#pragma once
// What the HUD's rope button needs of the hero's grappling rope: a shot at what the camera looks
// at. The rope component on the hero implements it; a hero without a rope has none, and the
// button then does nothing.
class RopeShooter {
public:
    virtual ~RopeShooter() = default;

    // Fires the rope when it can reach a building and is not already out.
    virtual void ShootTheRope() = 0;
};
