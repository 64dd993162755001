#include <gtest/gtest.h>

#include "AnimationScene.h"
#include "platform/core/Log.h"

using namespace platform;
using test::AnimationScene;
using test::EventLog;

namespace {

int CountOf(const EventLog& aLog, const std::string& aArgument) {
    int count = 0;
    for (const auto& event : aLog.received) count += event.second == aArgument ? 1 : 0;
    return count;
}

}  // namespace

TEST(Animator, StatesPlayByNameAndUnknownNamesAreHarmless) {
    AnimationScene scene;
    Animator& animator = scene.Rig();
    EXPECT_EQ(animator.currentStateName(0), "Idle");
    EXPECT_EQ(animator.currentStateName(1), "Empty");

    // Unknown parameters: setting does nothing, reading gives false / 0.
    animator.SetBool("Magnum", true);
    animator.SetFloat("Nothing", 3.0f);
    animator.SetTrigger("Nope");
    EXPECT_FALSE(animator.GetBool("Magnum"));
    EXPECT_EQ(animator.GetFloat("Nothing"), 0.0f);
    EXPECT_FALSE(animator.HasParameter("Magnum"));

    // An unknown state warns once and the layer plays on.
    int warnings = 0;
    const int listener = Log::AddListener([&warnings](const LogEntry& aEntry) {
        if (aEntry.level == LogLevel::Warning && aEntry.message.find("\"Hit9\"") != std::string::npos)
            ++warnings;
    });
    animator.Play("Hit9");
    animator.Play("Hit9");
    animator.Play("Aim", 7);
    Log::RemoveListener(listener);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(animator.currentStateName(0), "Idle");
    EXPECT_EQ(animator.currentStateName(7), "");

    animator.SetBool("Walk", true);  // else Swing leaves for Idle at once
    animator.Play("Swing");
    scene.Frames(10);  // 0.2 s of 1 s: 36 degrees, on the way to 90 at 0.5 s
    EXPECT_EQ(animator.currentStateName(0), "Swing");
    EXPECT_NEAR(animator.normalizedTime(0), 0.2f, 1e-4f);
    EXPECT_NEAR(scene.ArmPitch(), 36.0f, 0.5f);
    animator.Play("Aim", 1);
    scene.Frames(1);
    EXPECT_EQ(animator.currentStateName(1), "Aim");
    animator.Play("Swing", 0, 0.25f);  // from a normalised time
    scene.Frames(1);
    EXPECT_NEAR(animator.normalizedTime(0), 0.27f, 1e-4f);
}

TEST(Animator, ClipsInterpolateLoopAndHoldTheirEnd) {
    AnimationScene scene;
    Animator& animator = scene.Rig();
    animator.SetBool("Walk", true);
    animator.Play("Swing");
    scene.Frames(60);  // 1.2 s: the loop wrapped and is at 0.2 again
    EXPECT_NEAR(scene.ArmPitch(), 36.0f, 0.5f);
    EXPECT_NEAR(animator.normalizedTime(0), 1.2f, 1e-3f);

    // A clip that does not loop stops at its last key, then leaves by exit time.
    animator.Play("Once");
    scene.Frames(12);  // 0.24 of 0.5 s: halfway between (0,1,0) and (0,0,2)
    const Vector3 halfway = scene.hips->transform().localPosition();
    EXPECT_NEAR(halfway.y, 0.52f, 1e-3f);
    EXPECT_NEAR(halfway.z, 0.96f, 1e-3f);
    scene.Frames(13);  // past the end
    EXPECT_EQ(animator.currentStateName(0), "Idle");
    // Idle does not move the hips: they go back to their rest place, as every bone a clip of the
    // controller moves is written from its rest placement each frame.
    scene.Frames(1);
    EXPECT_EQ(scene.hips->transform().localPosition(), (Vector3{0, 1, 0}));
}

TEST(Animator, TransitionsFollowParametersTriggersAndExitTimeWithCrossFades) {
    AnimationScene scene;
    Animator& animator = scene.Rig();
    scene.Frames(2);
    animator.SetBool("Walk", true);
    scene.Frames(1);
    EXPECT_EQ(animator.currentStateName(0), "Swing");
    EXPECT_TRUE(animator.IsInTransition(0));
    // Halfway through the 0.5 s fade, Swing (at 0.25 s: 45 degrees) counts half over Idle (0).
    scene.Frames(12);
    EXPECT_NEAR(animator.normalizedTime(0), 0.24f, 1e-4f);
    EXPECT_NEAR(scene.ArmPitch(), 0.48f * 43.2f, 0.3f);
    scene.Frames(20);
    EXPECT_FALSE(animator.IsInTransition(0));

    // A trigger is used up by the transition it starts; Any does not restart the state playing.
    animator.SetTrigger("Go");
    scene.Frames(1);
    EXPECT_EQ(animator.currentStateName(0), "Once");
    EXPECT_FALSE(animator.GetBool("Go"));
    scene.Frames(5);
    EXPECT_EQ(animator.currentStateName(0), "Once");
    animator.SetTrigger("Go");
    scene.Frames(1);
    EXPECT_NEAR(animator.normalizedTime(0), 0.24f, 1e-3f) << "not restarted by Any";
    // Exit time 1: leaves at the end of the clip (0.5 s).
    scene.Frames(18);
    EXPECT_EQ(animator.currentStateName(0), "Once");
    scene.Frames(1);
    EXPECT_EQ(animator.currentStateName(0), "Idle");
}

TEST(Animator, TheWalkBlendFollowsHorizontalAndVertical) {
    AnimationScene scene;
    Animator& animator = scene.Rig();
    animator.Play("Move");
    struct Case {
        float horizontal, vertical;
        Vector3 expected;  // the hips after 0.25 s (each clip's keys from (0, 1, 0))
    };
    for (const Case& c :
         {Case{0, 0.5f, {0, 1, 0.25f}}, Case{0, 1, {0, 1, 0.75f}}, Case{1, 0, {0.25f, 1, 0}}}) {
        animator.SetFloat("Horizontal", c.horizontal);
        animator.SetFloat("Vertical", c.vertical);
        animator.Play("Move");
        // A blend's normalised time runs by the mean length of its clips: one alone sets it.
        scene.Frames(25, 0.01);
        const Vector3 hips = scene.hips->transform().localPosition();
        EXPECT_NEAR(hips.x, c.expected.x, 0.01f) << c.horizontal << "," << c.vertical;
        EXPECT_NEAR(hips.z, c.expected.z, 0.01f) << c.horizontal << "," << c.vertical;
    }
    // Between the walk and the run both count, more the nearer one.
    animator.SetFloat("Horizontal", 0.0f);
    animator.SetFloat("Vertical", 0.6f);
    animator.Play("Move");
    scene.Frames(10);
    const float z = scene.hips->transform().localPosition().z;
    EXPECT_GT(z, 0.0f);
    animator.SetFloat("Vertical", 0.9f);
    scene.Frames(1);
    EXPECT_GT(scene.hips->transform().localPosition().z, z);
}

TEST(Animator, AnUpperLayerOverridesItsMaskedBonesByItsWeight) {
    AnimationScene scene;
    Animator& animator = scene.Rig();
    animator.Play("Aim", 1);
    for (const float weight : {1.0f, 0.5f, 0.0f}) {
        animator.SetLayerWeight(1, weight);
        scene.Frames(1);
        const float roll = scene.arm->transform().localEulerAngles().z;
        EXPECT_NEAR(roll, 90.0f * weight, 0.1f) << weight;
        EXPECT_EQ(scene.leg->transform().localRotation(), Quaternion::Identity()) << "the leg is masked out";
    }
    EXPECT_EQ(animator.GetLayerWeight(1), 0.0f);
    animator.SetLayerWeight(0, 0.0f);
    EXPECT_EQ(animator.GetLayerWeight(0), 1.0f) << "the base layer is always whole";
    animator.SetLayerWeight(1, 7.0f);
    EXPECT_EQ(animator.GetLayerWeight(1), 1.0f);
}

TEST(Animator, RootMotionMovesTheObjectInsteadOfTheRootBone) {
    AnimationScene scene;
    Animator& animator = scene.Rig();
    animator.SetFloat("Vertical", 0.5f);
    animator.Play("Move");  // the walk alone: 1 m/s forward
    scene.Frames(25);
    EXPECT_NEAR(scene.hips->transform().localPosition().z, 0.5f, 1e-3f);
    EXPECT_EQ(scene.rig->transform().position(), Vector3::Zero()) << "off: the bone travels";

    animator.SetApplyRootMotion(true);
    scene.rig->transform().SetEulerAngles({0, 90, 0});  // facing +x
    scene.Frames(75);                                   // 1.5 s more: across the wrap of the loop
    EXPECT_NEAR(scene.rig->transform().position().x, 1.5f, 0.01f);
    EXPECT_NEAR(scene.rig->transform().position().z, 0.0f, 0.01f);
    EXPECT_NEAR(animator.deltaPosition().x, 0.02f, 1e-3f);
    EXPECT_NEAR(scene.hips->transform().localPosition().z, 0.0f, 1e-5f) << "the bone stays over the object";
    EXPECT_NEAR(scene.hips->transform().localPosition().y, 1.0f, 1e-5f);

    animator.SetApplyRootMotion(false);
    scene.Frames(1);
    EXPECT_EQ(animator.deltaPosition(), Vector3::Zero());
}

TEST(Animator, EventsFireOncePerPassAcrossWrapsAndLargeSteps) {
    AnimationScene scene;
    Animator& animator = scene.Rig();
    auto& log = scene.rig->AddComponent<EventLog>();
    log.SetEnabled(false);  // events reach disabled receivers too
    animator.SetBool("Walk", true);
    animator.Play("Swing");  // "Step" at 0.25 of a 1 s loop
    scene.Frames(50);
    EXPECT_EQ(CountOf(log, "Step"), 1);
    scene.Frames(1, 0.3);  // 1.0 -> 1.3: across the wrap
    EXPECT_EQ(CountOf(log, "Step"), 2);
    scene.Frames(1, 0.3);  // 1.3 -> 1.6: nothing
    EXPECT_EQ(CountOf(log, "Step"), 2);
    // One step over three passes (more than the frame limit, by hand) raises it once per pass.
    animator.Evaluate(3.0f);
    EXPECT_EQ(CountOf(log, "Step"), 5);
    ASSERT_FALSE(log.received.empty());
    EXPECT_EQ(log.received.front(), (std::pair<std::string, std::string>{"PlaySFX", "Step"}));

    // Events at the very start and the very end of a clip that does not loop fire once each.
    log.received.clear();
    animator.SetBool("Walk", false);  // (the receiver here does not act on SetAnimation)
    animator.Play("Once");
    scene.Frames(40);
    EXPECT_EQ(log.received, (std::vector<std::pair<std::string, std::string>>{{"SetAnimation", "Walk"},
                                                                              {"ResetAnimation", "Walk"}}));
}

TEST(Animator, EventsWithoutReceiversOrObjectsAreDropped) {
    AnimationScene scene;
    Animator& animator = scene.Rig();
    animator.SetBool("Walk", true);
    animator.Play("Swing");
    scene.Frames(30);  // no receiver at all: nothing happens
    // A receiver that destroys the object: the rest of the frame's events are not delivered, and
    // none come while the object waits for its removal.
    auto& log = scene.rig->AddComponent<EventLog>();
    log.destroyOnFirst = true;
    animator.Play("Swing", 0, 0.2f);
    animator.Evaluate(2.0f);  // three passes due
    EXPECT_EQ(log.received.size(), 1u);
    animator.Evaluate(2.0f);
    EXPECT_EQ(log.received.size(), 1u) << "a destroyed object gets no events";
    scene.Frames(2);
    EXPECT_TRUE(Animator::Live().empty()) << "the removed animator left the animation phase";
}

TEST(Animator, AnimationRunsOnScaledTimeUnlessToldOtherwise) {
    AnimationScene scene;
    Animator& animator = scene.Rig();
    animator.SetBool("Walk", true);
    animator.Play("Swing");
    Time::SetTimeScale(0.1f);
    scene.Frames(10);
    EXPECT_NEAR(animator.normalizedTime(0), 0.02f, 1e-4f) << "bullet time slows it";
    Time::SetTimeScale(0.0f);
    const Quaternion frozen = scene.arm->transform().localRotation();
    scene.Frames(10);
    EXPECT_NEAR(animator.normalizedTime(0), 0.02f, 1e-5f) << "a pause freezes it";
    EXPECT_EQ(scene.arm->transform().localRotation(), frozen);
    animator.SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    scene.Frames(10);
    EXPECT_NEAR(animator.normalizedTime(0), 0.22f, 1e-4f) << "unscaled time runs through the pause";
    // Disabled: not evaluated at all.
    animator.SetEnabled(false);
    scene.Frames(10);
    EXPECT_NEAR(animator.normalizedTime(0), 0.22f, 1e-4f);
}

TEST(AnimatorController, MalformedDocumentsNameThePlace) {
    struct Case {
        const char* document;
        const char* message;
    };
    const Case cases[] = {
        {R"({"parameters": [], "clips": {}, "layers": []})",
         "/layers: a controller needs at least one layer"},
        {R"({"parameters": [], "clips": {}, "layers": [{"name": "B", "default": "X", "states": [{"name": "A",
            "clip": "Nope"}]}]})",
         "/layers/0/states/0/clip: no clip is called \"Nope\""},
        {R"({"parameters": [], "clips": {"A": {"length": 1, "rotations": {"Arm": [[2, [0, 0, 0]]]}}},
            "layers": [{"name": "B", "default": "A", "states": [{"name": "A", "clip": "A"}]}]})",
         "/clips/A/rotations/Arm/0/0: the time is outside the clip"},
        {R"({"parameters": [{"name": "P", "type": "Bool"}], "clips": {},
            "layers": [{"name": "B", "default": "E", "states": [{"name": "E", "clip": null}],
            "transitions": [{"from": "E", "to": "E", "when": [["P", "Greater"]]}]}]})",
         "/layers/0/transitions/0/when/0: \"Greater\" takes 1 value(s)"},
        {R"({"parameters": [{"name": "P", "type": "Bool"}], "clips": {},
            "layers": [{"name": "B", "default": "E", "states": [{"name": "E", "blend": {"x": "P", "y": "P",
            "motions": []}}]}]})",
         "/layers/0/states/0/blend/x: \"P\" is not a Float"},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::Parse(ParseJson(c.document), "Bad.json");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const AnimatorControllerError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Bad.json: ") + c.message);
        }
    }
}

namespace {

// Bends a bone in the late step, as the hero's spine follows the camera pitch.
class LateBend final : public Component {
public:
    Ref<SceneObject> bone;

private:
    void LateUpdate() override {
        if (bone) bone->transform().Rotate({0, 0, 10});
    }
};

}  // namespace

TEST(Animator, ALateStepEditShowsOverThePoseWithoutAddingUp) {
    AnimationScene scene;
    Animator& animator = scene.Rig();
    animator.Play("Aim", 1);  // rolls the arm by 90 every frame
    scene.rig->AddComponent<LateBend>().bone = scene.arm;
    for (int frame = 0; frame < 5; ++frame) {
        scene.Frames(1);
        EXPECT_NEAR(scene.arm->transform().localEulerAngles().z, 100.0f, 0.1f) << frame;
    }
}
