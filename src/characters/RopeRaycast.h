#pragma once
// The hero's grappling rope. Each frame it looks along the centre of the game camera ("Camera1")
// up to 240 units: the rope can be used when that ray meets a building (an object tagged
// "Building", or a part of one). ShootTheRope (the HUD's rope button, or the input "Rope" while the
// hero takes input) throws the rope from the hero's hand bone ("Tolvek R Hand Mine") to the point
// aimed at: the hero stands frozen (his character, capsule, walking motor and player input
// switched off) while the rope flies out at `ropeSpeed`; 0.6 s after the shot he is pulled along it
// at `speed` and, once within 0.5 of the point, gets his components back and falls from there. A
// shot is refused while one is under way.
//
// The rope's template and its two sounds are set in the hero's template (`rope`, `ropeShootClip`,
// `ropeFlyClip`: a template path below "Prefabs/" and two sound paths below "Audio/SFX/"). The
// rope of a finished pull goes away once its trail has faded; a hero who dies on the way drops
// from it at once.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

namespace platform {
class Animator;
class Camera;
class CharacterController;
class CharacterMotor;
}  // namespace platform
class CharacterUserInput;
class Tolvek;

class RopeRaycast : public platform::Component {
public:
    static constexpr float kReach = 240.0f;
    static constexpr float kArrival = 0.5f;
    static constexpr float kFlyOut = 0.6f;     // seconds before the pull starts
    static constexpr float kTrailTime = 3.4f;  // the rope's trail while the hero is pulled

    // The first rope made (the HUD's button reaches it here); empty once it is gone.
    static inline platform::Ref<RopeRaycast> instance;

    platform::Ref<platform::Camera> mainCam;
    std::string rope = "Tolvek/Rope_Prefab";
    bool canUseRope = false;
    bool moving = false;      // the hero is being pulled
    bool movingRope = false;  // the rope is flying out
    float speed = 60.0f;
    float ropeSpeed = 400.0f;
    std::string ropeShootClip = "Characters/Tolvek/RopeShoot";
    std::string ropeFlyClip = "Characters/Tolvek/RopeFly";
    float timeToTarget = 0.0f;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::SceneObject> tolvekHand;
    platform::Ref<platform::SceneObject> currentRope;
    platform::Ref<Tolvek> tolvek;
    platform::Ref<platform::CharacterController> characterController;
    platform::Ref<platform::CharacterMotor> motor;
    platform::Ref<CharacterUserInput> userInput;
    platform::Vector3 targetPosition;
    // The last ray cast's hit: its point and object (none when it met nothing).
    platform::Vector3 hitPoint;
    platform::Ref<platform::SceneObject> hitObject;

    // Shoots the rope at the building aimed at; nothing (false) when there is none within reach, a
    // shot is under way, or the hero is dead, driving or not taking input.
    bool TryShootTheRope();
    // The HUD's rope button.
    void ShootTheRope() { static_cast<void>(TryShootTheRope()); }
    // Switches the hero's character, capsule, motor and player input on or off.
    void ChangeStateOfTolvekComponents(bool aState);
    // A shot is under way: flying out, waiting for the pull or pulling.
    bool busy() const { return pShooting || moving || movingRope; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    void FindHero();
    void Aim();
    void Arrive();
    // The hero died on the way: the shot ends where it is, the rope goes.
    void Cancel();
    platform::Sequence Shoot();

    bool pFound = false;
    bool pShooting = false;  // from the shot to the start of the pull
};
