// The character framework in the arena: the body and motor a character is given, walking by its
// controller's flags, the input switch, the player's controller on keyboard and mouse, gamepad and
// the touch controls, impact names, animation events before and after death, and the registry's
// refusals and auto-aim.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterAnimationEventCatcher.h"
#include "characters/CharacterArena.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterUserInput.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotor.h"
#include "services/Loader.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

// A plain person on the player's controller; an enemy soldier when asked.
class Walker : public Character {
public:
    // Read through IsEnemySoldier, so a test can turn a walker into a target, or back, after it
    // has been made.
    bool enemy = false;
    std::vector<std::string> sounds;
    // Reached from the base class's Initialize, which is why the tests find a controller as soon
    // as MakeWalker returns.
    void InitializeSpecific() override {
        auto& input = sceneObject().AddComponent<CharacterUserInput>();
        input.Initialize();
        controller = input;
        allowInput = true;
    }
    bool IsEnemySoldier() const override { return enemy; }
    // Keeps the names in call order instead of playing them, so a test can ask which sound came
    // first.
    void PlaySFX(std::string_view aSound) override { sounds.emplace_back(aSound); }
    void Kill() { Die(); }
};

struct Characters : test::CharacterArena {
    std::vector<std::string> infos;
    std::vector<std::string> warnings;
    int infoListener = -1;

    void SetUp() override {
        CharacterArena::SetUp();
        // Added after the base SetUp, so the lists hold nothing logged while the arena was being
        // built. The lambda keeps a pointer to this fixture, so it has to be removed before the
        // fixture goes.
        infoListener = platform::Log::AddListener([this](const platform::LogEntry& anEntry) {
            if (anEntry.level == platform::LogLevel::Info) infos.push_back(anEntry.message);
            if (anEntry.level == platform::LogLevel::Warning) warnings.push_back(anEntry.message);
        });
    }
    void TearDown() override {
        platform::Log::RemoveListener(infoListener);
        CharacterArena::TearDown();
    }

    // Builds a walker without CharacterManager: the template is loaded, the component added, then
    // Initialize run with the Tolvek record, whichever template was asked for. The walker is not
    // placed under the manager's holder; a test that needs it there must set the parent itself.
    Walker& MakeWalker(Vector3 aAt = {}, float aYaw = 0.0f,
                       std::string_view aTemplate = "Tolvek/Tolvek_Prefab") {
        SceneObject* body = Loader::LoadSceneObject(aTemplate);
        EXPECT_NE(body, nullptr);
        auto& walker = body->AddComponent<Walker>();
        SpawnData spawn;
        spawn.position = aAt;
        spawn.rotation = platform::Quaternion::Euler(0.0f, aYaw, 0.0f);
        walker.Initialize("Tolvek", 0, CharacterData::FromRecord("Tolvek"), spawn);
        return walker;
    }
    // Compares whole messages, not parts of them, so a changed word in a log line fails the test.
    bool Logged(const std::vector<std::string>& aLines, std::string_view aText) {
        return std::any_of(aLines.begin(), aLines.end(), [&](const std::string& l) { return l == aText; });
    }
};

TEST_F(Characters, ABodyGetsItsCapsuleAndAMotorTunedFromItsRecord) {
    Walker& walker = MakeWalker({3, 0, 4}, 90.0f);
    const auto* capsule = walker.characterController.Get();
    ASSERT_NE(capsule, nullptr);
    // The centre is a little over half the height: 1.01 - 1.85 / 2 = 0.085, so the capsule ends
    // 0.085 above the character's origin.
    EXPECT_EQ(capsule->center(), (Vector3{0.0f, 1.01f, 0.0f}));
    EXPECT_FLOAT_EQ(capsule->radius(), 0.25f);
    EXPECT_FLOAT_EQ(capsule->height(), 1.85f);
    EXPECT_FLOAT_EQ(capsule->slopeLimit(), 90.0f);
    const auto* motor = walker.motor.Get();
    ASSERT_NE(motor, nullptr);
    // The 11 and the 3.5 below are the speed and jumpHeight of the Tolvek record; the gravity of
    // 80 has no field there.
    EXPECT_FLOAT_EQ(motor->movement.maxForwardSpeed, 11.0f);
    EXPECT_FLOAT_EQ(motor->movement.gravity, 80.0f);
    EXPECT_FLOAT_EQ(motor->jumping.baseHeight, 3.5f);
    EXPECT_FLOAT_EQ(motor->jumping.extraHeight, 0.0f);
    EXPECT_FALSE(motor->sliding.enabled);
    EXPECT_NE(walker.animator.Get(), nullptr) << "the template's animator is found";
    // With no source object in the spawn data, the body starts at the given position itself.
    EXPECT_EQ(walker.transform().position(), (Vector3{3, 0, 4}));
}

TEST_F(Characters, ItWalksWhereItFacesAndStandsStillWithoutInput) {
    Walker& walker = MakeWalker({0, 0, 0}, 90.0f);  // facing +x
    // A second without keys comes first, so the body has settled and the later distance comes from
    // walking alone.
    Step(30);
    const Vector3 rest = walker.transform().position();
    EXPECT_NEAR(rest.x, 0.0f, 0.01f) << "the motor's y of 1 moves nothing";
    EXPECT_NEAR(rest.z, 0.0f, 0.01f);
    EXPECT_NEAR(rest.y, 0.0f, 0.1f) << "it stands on the ground";

    input().PressKey(platform::Key::Letter('w'));
    Step(30);  // one second
    const Vector3 walked = walker.transform().position();
    // At 11 units a second the most it could cover is 11; the bound of 8 leaves room for gathering
    // speed.
    EXPECT_GT(walked.x, 8.0f) << "about 11 units a second along its facing";
    EXPECT_NEAR(walked.z, 0.0f, 0.05f);
}

TEST_F(Characters, SwitchingInputOffStopsTheBodyAndDisablesItsController) {
    Walker& walker = MakeWalker();
    input().PressKey(platform::Key::Letter('w'));
    Step(5);
    CharacterInputController* controller = walker.controller.Get();
    ASSERT_NE(controller, nullptr);
    // Both effects are checked before the next Step, so they must happen inside the call and not
    // on a later frame.
    walker.AllowInput(false);
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(controller->verAxis, 0.0f) << "the flags are cleared";
    const Vector3 at = walker.transform().position();
    // The key is still down here. Half a second at full speed would be about 5.5 units, so the
    // small tolerance shows that the input is really cut off.
    Step(15);
    EXPECT_NEAR(Vector3::Distance(walker.transform().position(), at), 0.0f, 0.05f);
    walker.AllowInput(true);
    EXPECT_TRUE(controller->enabled());
    // No new press is queued: a third of a second allows up to about 3.7 units, and more than 1 is
    // enough to show that walking resumed.
    Step(10);
    EXPECT_GT(Vector3::Distance(walker.transform().position(), at), 1.0f) << "the key is still held";
}

TEST_F(Characters, ThePlayersControllerReadsTheNamedInputsOfEveryDevice) {
    Walker& walker = MakeWalker();
    auto* user = dynamic_cast<CharacterUserInput*>(walker.controller.Get());
    ASSERT_NE(user, nullptr);
    // This local name hides the fixture's input(), which is why the event queue is reached through
    // this-> below.
    CharacterUserInput& input = *user;

    // Keyboard and mouse.
    this->input().PressKey(platform::Key::Letter('d'));
    this->input().PressPointer(0);
    this->input().PressKey(platform::Key::Space);
    this->input().PressKey(platform::Key::LeftShift);
    Step();
    EXPECT_GT(input.horAxis, 0.0f);
    EXPECT_TRUE(input.primaryFire);
    EXPECT_TRUE(input.jump);
    EXPECT_TRUE(input.bulletTime);
    // A second frame with the same keys down tells the two kinds of flag apart: one raised by the
    // press, the other lasting as long as the button does.
    Step();
    EXPECT_FALSE(input.jump) << "a jump is one press";
    EXPECT_TRUE(input.primaryFire) << "fire is held";
    this->input().ReleaseKey(platform::Key::Letter('d'));
    this->input().ReleasePointer(0);
    this->input().ReleaseKey(platform::Key::Space);
    this->input().ReleaseKey(platform::Key::LeftShift);
    // Everything is released in the same frame as the scroll, so the pad section later starts
    // without a held key or button.
    this->input().Scroll(-1.0f);
    Step();
    EXPECT_TRUE(input.nextPrimary) << "scrolling down is the next weapon";
    // The axis is compared with exactly zero, so it gets ten more frames to come fully to rest
    // after the key is released.
    Step(10);
    EXPECT_EQ(input.horAxis, 0.0f);

    // Gamepad: the left stick walks, the right trigger fires, the digital pad switches once.
    this->input().ConnectController(0, "Pad");
    this->input().SetGamepadAxis(static_cast<int>(platform::GamepadAxis::LeftY), 1.0f);
    // The trigger is an axis, yet it has to set the same on/off flag as the mouse button; 0.8 is a
    // partial pull.
    this->input().SetGamepadAxis(static_cast<int>(platform::GamepadAxis::TriggerRight), 0.8f);
    this->input().PressGamepadButton(static_cast<int>(platform::GamepadButton::DPadRight));
    Step();
    EXPECT_GT(input.verAxis, 0.5f);
    EXPECT_TRUE(input.primaryFire);
    EXPECT_TRUE(input.previousPrimary) << "a right press on the pad is the previous weapon";
    Step();
    EXPECT_FALSE(input.previousPrimary) << "holding the pad counts once";
    this->input().ReleaseGamepadButton(static_cast<int>(platform::GamepadButton::DPadRight));
    // This frame between release and press matters: it lets the controller see the pad at rest.
    // Without it the second press could not be told from the first one still being held.
    Step();
    this->input().PressGamepadButton(static_cast<int>(platform::GamepadButton::DPadRight));
    Step();
    EXPECT_TRUE(input.previousPrimary) << "the pad at rest re-arms it";
    this->input().ReleaseGamepadButton(static_cast<int>(platform::GamepadButton::DPadRight));
    // The stick goes back to zero so that the forward axis read in the touch section can only come
    // from the on-screen joystick.
    this->input().SetGamepadAxis(static_cast<int>(platform::GamepadAxis::LeftY), 0.0f);
    this->input().SetGamepadAxis(static_cast<int>(platform::GamepadAxis::TriggerRight), 0.0f);
    Step();
    EXPECT_FALSE(input.primaryFire);

    // Touch: the left joystick walks, an on-screen button presses its named input.
    platform::TouchControls* touch = platform::Input::touchControls();
    ASSERT_NE(touch, nullptr);
    touch->AddJoystick("JoystickLeft", {200, 200}, 80);
    touch->AddButton("JumpButton", "Jump", {1000, 300}, 50);
    // The first finger lands on the joystick's centre and gets a frame of its own there. It then
    // moves 80 upwards, as far as the size given to the joystick, while a second finger presses
    // the button, so both controls must work at once.
    this->input().TouchDown(1, {200, 200});
    Step();
    this->input().TouchMove(1, {200, 280});
    this->input().TouchDown(2, {1000, 300});
    Step();
    EXPECT_GT(input.verAxis, 0.5f);
    EXPECT_TRUE(input.jump);
}

TEST_F(Characters, ThePlayersTurnFollowsTheMouse) {
    Walker& walker = MakeWalker();
    // The setting is static, so the test fixes the value its sum depends on: 100 * 0.1 * 5 * 0.6 =
    // 30.
    GameData::mouseSensitivity = 5.0f;
    input().MoveMouse({100.0f, 0.0f});
    Step();
    // "Mouse X" reads the motion times 0.1: 10, times the sensitivity and 0.6: 30 degrees.
    EXPECT_NEAR(walker.transform().eulerAngles().y, 30.0f, 0.01f);
}

TEST_F(Characters, ImpactsAreNamedByTheSizeOfAHit) {
    Walker& walker = MakeWalker();
    EXPECT_EQ(walker.GetImpactType(1.0f), "EnemyHitSmall");
    // The middle band includes its upper end: 5.0 is still medium and 5.01 is already large.
    EXPECT_EQ(walker.GetImpactType(5.0f), "EnemyHitMedium");
    EXPECT_EQ(walker.GetImpactType(5.01f), "EnemyHitLarge");
    // Death is looked at before size: 0.5 is below the 1.0 that was small a moment ago, yet it now
    // gives the dying name.
    walker.characterData.playerDead = true;
    EXPECT_EQ(walker.GetImpactType(0.5f), "EnemyDie");
}

TEST_F(Characters, AnimationEventsReachTheCharacterAndADeadOnesAreCaught) {
    Walker& walker = MakeWalker();
    SceneObject& body = walker.sceneObject();
    platform::Animator* animator = walker.animator.Get();
    ASSERT_NE(animator, nullptr);
    // Events sent by hand act at once, so the flag is read without running a frame.
    body.SendAnimationEvent("SetAnimation", "Jump");
    EXPECT_TRUE(animator->GetBool("Jump"));
    body.SendAnimationEvent("ResetAnimation", "Jump");
    EXPECT_FALSE(animator->GetBool("Jump"));

    // The walking clips' footstep events reach the character.
    animator->SetFloat("Vertical", 1.0f);
    // One second of walking is long enough for a clip to pass at least one footstep event.
    Step(30);
    ASSERT_FALSE(walker.sounds.empty());
    EXPECT_EQ(walker.sounds.front(), "TolvekStep_4");

    std::vector<CharacterManager::CharacterKilled> kills;
    // The event is static and the lambda writes to a local vector, so the listener is removed
    // right after the kill.
    const auto id = CharacterManager::onCharacterKilled.AddListener(
        [&](const CharacterManager::CharacterKilled& aKill) { kills.push_back(aKill); });
    walker.Kill();
    CharacterManager::onCharacterKilled.RemoveListener(id);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].type, "Tolvek");
    EXPECT_TRUE(kills[0].hero);
    // The kill is reported inside the call, but the components are only looked for after a frame
    // has run. From here on the walker reference must not be used; the test goes on with the body
    // and its animator, which remain.
    Step();
    EXPECT_EQ(body.GetComponent<Character>(), nullptr);
    EXPECT_EQ(body.GetComponent<platform::CharacterMotor>(), nullptr);
    EXPECT_EQ(body.GetComponent<platform::CharacterController>(), nullptr);
    EXPECT_EQ(body.GetComponent<CharacterInputController>(), nullptr);
    ASSERT_NE(body.GetComponent<CharacterAnimationEventCatcher>(), nullptr);

    // Clearing the list makes sure that the lines found below were written after the death.
    infos.clear();
    Step(30);  // the clips still play and raise their events
    body.SendAnimationEvent("SetAnimation", "Jump");
    body.SendAnimationEvent("ResetAnimation", "Hit1");
    EXPECT_TRUE(Logged(infos,
                       "[CharacterAnimationEventCatcher] We're dead, but still let's try to play a SFX: "
                       "TolvekStep_4"));
    EXPECT_TRUE(
        Logged(infos, "[CharacterAnimationEventCatcher] We're dead, but still let's try to SET: Jump"));
    EXPECT_TRUE(
        Logged(infos, "[CharacterAnimationEventCatcher] We're dead, but still let's try to RESET: Hit1"));
}

TEST_F(Characters, ResettingAFlagOnADeadCharacterIsLoggedAndStillDone) {
    Walker& walker = MakeWalker();
    walker.SetAnimation("Fire1");
    // Setting the flag by hand skips Die, so the Character component stays on the body and it is
    // its own check for death that answers, not the catcher that replaces it.
    walker.characterData.playerDead = true;
    walker.ResetAnimation("Fire1");
    EXPECT_TRUE(Logged(infos, "[Character] I am already dead!"));
    platform::Animator* animator = walker.animator.Get();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->GetBool("Fire1"));
}

TEST_F(Characters, TheRegistryRefusesWhatItCannotOrMayNotCreate) {
    SpawnData spawn;
    // True means that the request was dealt with, not that a body exists, so the number of
    // children is checked as well.
    EXPECT_TRUE(CharacterManager::AddCharacter("Civilian", CharacterManager::CONTROLLER::AI, spawn))
        << "a type of no kind is handled by creating nothing";
    EXPECT_EQ(ChildrenOf("Characters"), 0);

    EXPECT_FALSE(CharacterManager::AddCharacter("Nobody", CharacterManager::CONTROLLER::AI, spawn));
    EXPECT_FALSE(errors.empty()) << "a type without a record is a data error";
    errors.clear();
    // This record exists but its health is the word "high". The error has to name the field, so
    // that whoever edits the data can find it.
    EXPECT_FALSE(CharacterManager::AddCharacter("Broken", CharacterManager::CONTROLLER::User, spawn));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("health"), std::string::npos) << errors.back();
    errors.clear();

    // A boss is made by its kind, as the soldiers are; switched off with the enemies.
    GameData::buildAI = false;
    EXPECT_FALSE(CharacterManager::AddCharacter("EnemyKatie", CharacterManager::CONTROLLER::AI, spawn));
    GameData::buildAI = true;
    EXPECT_TRUE(CharacterManager::AddCharacter("EnemyKatie", CharacterManager::CONTROLLER::AI, spawn));
    EXPECT_EQ(ChildrenOf("Characters"), 1);

    // A full holder: dead bodies count too.
    SceneObject* holderObject = CharacterManager::characterHolder.Get();
    ASSERT_NE(holderObject, nullptr);
    SceneObject& holder = *holderObject;
    // Plain objects fill the holder: with the boss already there, 21 more make 22 children, past
    // the limit of 21.
    for (int i = 0; i < CharacterManager::maximumAllowedCharacters; ++i)
        SceneObject::Create("Body").SetParent(&holder);
    EXPECT_EQ(CharacterManager::maximumAllowedCharacters, 21);
    // The same type was answered with true at the start of the test, so the refusal comes from the
    // full holder and not from the type.
    EXPECT_FALSE(CharacterManager::AddCharacter("Civilian", CharacterManager::CONTROLLER::AI, spawn));
}

TEST_F(Characters, AutoAimTakesTheNearestEnemyAheadAndJustBelowTheCamera) {
    SceneObject& eye = SceneObject::Create("Eye");
    eye.transform().SetPosition({0.0f, 3.0f, 0.0f});
    SceneObject* holderObject = CharacterManager::characterHolder.Get();
    ASSERT_NE(holderObject, nullptr);
    SceneObject& holder = *holderObject;
    // MakeWalker leaves a walker outside the holder, so each one is moved under it here, as a
    // character made by the manager would be.
    auto enemyAt = [&](Vector3 aAt) -> Walker& {
        Walker& walker = MakeWalker(aAt);
        walker.enemy = true;
        walker.sceneObject().SetParent(&holder);
        return walker;
    };
    // No frame is run in this test, so walkers placed in the air stay at these heights. With the
    // eye at 3, the drops are 0, 2.5, 1.5 and 1.5; only a drop of 1.5, and later one of 1, is
    // accepted.
    enemyAt({0.0f, 3.0f, 20.0f});                // level with the eye: never
    enemyAt({0.0f, 0.5f, 20.0f});                // 2.5 below: never
    Walker& far = enemyAt({0.0f, 1.5f, 30.0f});  // ahead and 1.5 below
    // Its height would do, but 30 to the side and 5 ahead is about 80 degrees off the eye's
    // forward.
    enemyAt({30.0f, 1.5f, 5.0f});                // far off the forward
    EXPECT_EQ(CharacterManager::AutoAimEnemy(eye, 150.0f, 20.0f), &far);
    // About 12.1 units from the eye, against some 30 for the other, so it wins at a reach of 150
    // and is itself out of reach at 10.
    Walker& near = enemyAt({1.0f, 2.0f, 12.0f});
    EXPECT_EQ(CharacterManager::AutoAimEnemy(eye, 150.0f, 20.0f), &near);
    EXPECT_EQ(CharacterManager::AutoAimEnemy(eye, 10.0f, 20.0f), nullptr) << "the argument is a distance";
    // Each candidate is ruled out in its own way, one as no longer an enemy and the other as dead,
    // which leaves nobody to aim at.
    near.enemy = false;
    far.characterData.playerDead = true;
    EXPECT_EQ(CharacterManager::AutoAimEnemy(eye, 150.0f, 20.0f), nullptr);
}

}  // namespace
