/*
 * Lets a test build a small skeleton, run frames by hand and read the resulting pose.
 * AnimationScene hands its AnimationWorld to the frame loop, Rig creates the bones and attaches a
 * parsed controller, and Frames then advances everything. Rig has to run first, since the object
 * pointers are null until then. An EventLog added to the rig object captures what the clips raise.
 */
#pragma once
// A world with the animation phase in its frame loop, a small rig (Rig > Hips > Arm, Hips > Leg)
// and a controller document for it.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimationWorld.h"
#include "platform/animation/Animator.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/net/Json.h"

namespace test {

// Records the animation events its object receives.
class EventLog final : public platform::Component {
public:
    std::vector<std::pair<std::string, std::string>> received;
    bool destroyOnFirst = false;

private:
    void OnAnimationEvent(std::string_view aName, std::string_view aArgument) override {
        // The views are copied because the log is read after the call, when their text may be
        // gone. Recording comes before the destruction, so the first event is still counted.
        received.emplace_back(std::string(aName), std::string(aArgument));
        if (destroyOnFirst) platform::Destroy(&sceneObject());
    }
};

// The tests rest on these numbers. Swing turns the arm to 90 degrees in 0.5 s, so 0.2 s gives 36.
// Walk moves the hips 1 per second and Run 3 (1.5 in 0.5 s). Swing returns to Idle while Walk is
// false, so a test that plays it by name sets Walk first. Aim also turns the leg, which the Upper
// mask must hide.
inline const char* kRigController = R"({
  "parameters": [
    {"name": "Walk", "type": "Bool"}, {"name": "Go", "type": "Trigger"},
    {"name": "Horizontal", "type": "Float"}, {"name": "Vertical", "type": "Float"}
  ],
  "rootBone": "Hips",
  "clips": {
    "Idle": {"length": 1, "loop": true, "rotations": {"Arm": [[0, [0, 0, 0]]]}},
    "Swing": {"length": 1, "loop": true,
              "rotations": {"Arm": [[0, [0, 0, 0]], [0.5, [90, 0, 0]], [1, [0, 0, 0]]]},
              "events": [{"time": 0.25, "function": "PlaySFX", "parameter": "Step"}]},
    "Once": {"length": 0.5, "loop": false, "positions": {"Hips": [[0, [0, 1, 0]], [0.5, [0, 0, 2]]]},
             "events": [{"time": 0, "function": "SetAnimation", "parameter": "Walk"},
                        {"time": 0.5, "function": "ResetAnimation", "parameter": "Walk"}]},
    "Walk": {"length": 1, "loop": true, "positions": {"Hips": [[0, [0, 1, 0]], [1, [0, 1, 1]]]},
             "events": [{"time": 0, "function": "PlaySFX", "parameter": "Walk"}]},
    "Run": {"length": 0.5, "loop": true, "positions": {"Hips": [[0, [0, 1, 0]], [0.5, [0, 1, 1.5]]]}},
    "Strafe": {"length": 1, "loop": true, "positions": {"Hips": [[0, [0, 1, 0]], [1, [1, 1, 0]]]}},
    "Aim": {"length": 1, "loop": true, "rotations": {"Arm": [[0, [0, 0, 90]]], "Leg": [[0, [0, 0, 45]]]}}
  },
  "layers": [
    {"name": "Base", "default": "Idle",
     "states": [
       {"name": "Idle", "clip": "Idle"}, {"name": "Swing", "clip": "Swing"}, {"name": "Once", "clip": "Once"},
       {"name": "Move", "blend": {"x": "Horizontal", "y": "Vertical", "motions": [
         {"clip": "Idle", "at": [0, 0]}, {"clip": "Walk", "at": [0, 0.5]}, {"clip": "Run", "at": [0, 1]},
         {"clip": "Strafe", "at": [1, 0]}]}}
     ],
     "transitions": [
       {"from": "Idle", "to": "Swing", "when": [["Walk", "True"]], "duration": 0.5},
       {"from": "Swing", "to": "Idle", "when": [["Walk", "False"]], "duration": 0},
       {"from": "Any", "to": "Once", "when": [["Go", "Trigger"]], "duration": 0},
       {"from": "Once", "to": "Idle", "exitTime": 1.0, "duration": 0}
     ]},
    {"name": "Upper", "weight": 1, "mask": ["Arm"], "default": "Empty",
     "states": [{"name": "Empty", "clip": null}, {"name": "Aim", "clip": "Aim"}]}
  ]
})";

struct AnimationScene {
    platform::World world;
    platform::AnimationWorld animation;
    // Built from the world and the animation, so it must stay declared after both.
    platform::FrameLoop loop{world, MakeSystems(animation)};
    platform::SceneObject* rig = nullptr;
    platform::SceneObject* hips = nullptr;
    platform::SceneObject* arm = nullptr;
    platform::SceneObject* leg = nullptr;

    static platform::FrameSystems MakeSystems(platform::AnimationWorld& aAnimation) {
        platform::FrameSystems systems;
        systems.animation = &aAnimation;
        return systems;
    }

    // The time scale is global: a test that left it at 0 would freeze the next one, so it is reset
    // at both ends.
    AnimationScene() { platform::Time::SetTimeScale(1.0f); }
    ~AnimationScene() { platform::Time::SetTimeScale(1.0f); }

    // A rig with an animator playing aDocument (the rig controller by default).
    platform::Animator& Rig(const char* aDocument = kRigController) {
        rig = &platform::SceneObject::Create("Rig");
        hips = &platform::SceneObject::Create("Hips");
        hips->transform().SetParent(&rig->transform(), false);
        // Matches the first key of the clips that move the hips, and is where they return under
        // Idle.
        hips->transform().SetLocalPosition({0, 1, 0});
        arm = &platform::SceneObject::Create("Arm");
        arm->transform().SetParent(&hips->transform(), false);
        arm->transform().SetLocalPosition({0.3f, 0.5f, 0});
        leg = &platform::SceneObject::Create("Leg");
        leg->transform().SetParent(&hips->transform(), false);
        auto& animator = rig->AddComponent<platform::Animator>();
        // "Rig.json" is a label that parse errors put before their message.
        animator.SetController(
            platform::AnimatorController::Parse(platform::ParseJson(aDocument), "Rig.json"));
        return animator;
    }

    void Frames(int aCount, double aSeconds = 0.02) {
        for (int i = 0; i < aCount; ++i) loop.RunFrame(aSeconds);
    }
    // The arm's rotation about x in degrees (-180, 180].
    float ArmPitch() const {
        const float x = arm->transform().localEulerAngles().x;
        // Brings angles above 180 down by a full turn: 350 becomes -10, while 180 itself stays.
        return x > 180.0f ? x - 360.0f : x;
    }
};

}  // namespace test
