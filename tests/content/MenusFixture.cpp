/*
 * Drives the shipped game frame by frame from its start-up scene, feeds it simulated pointer, key
 * and pad input, and reads back what the interface shows. SetUp resets process-wide state and then
 * builds the input mapper, the interface input and the frame loop, each resting on the one before.
 * Input helpers queue events on the world and run frames so that the game takes them in. Queries
 * look the interface root up afresh at each call, because a reload of the game scene replaces it.
 * The play fixture exchanges the loop for one that also runs physics and animation.
 */
#include "content/MenusFixture.h"

#include <deque>

#include "app/GameKinds.h"
#include "app/InterfaceScript.h"
#include "app/RunState.h"
#include "app/StartUpCode.h"
#include "cameras/CameraManager.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "missions/MissionManager.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputMap.h"
#include "platform/input/KeyCodes.h"
#include "platform/render/Screen.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "services/Loader.h"
#include "ui/GamePanel.h"
#include "ui/MenuPanel.h"

namespace content {

using platform::SceneManager;
using platform::SceneObject;

void MenusFixture::SetUp() {
    RegisterGameKinds();
    Loader::InstallEngineLoaders();
    platform::Resources::SetRoot(platform::Resources::FindAssetsDirectory());
    platform::Resources::SetGeneratedRoot(platform::Resources::FindGeneratedDirectory());
    ASSERT_FALSE(platform::Resources::generatedRoot().empty())
        << "the build's generated content is not found";
    RunState::Reset();
    SceneManager::Reset();
    // The tests count frames, so scene loading must not depend on how fast a background thread
    // gets on.
    SceneManager::SetBackgroundLoading(false);
    platform::Application::ResetQuit();
    platform::KeyValueStore::OpenInMemory();
    platform::KeyValueStore::SetInt("Tutorial", 0);  // seen: the tutorial has a test of its own
    platform::Screen::Reset();
    mapper = std::make_unique<platform::InputMapper>(platform::InputMap::LoadResource());
    interfaceInput = std::make_unique<platform::InterfaceInput>(mapper.get());
    // The loop keeps raw pointers to the input and the scene system. The members are declared in
    // the order mapper, input, loop, so the loop is destroyed first.
    loop = std::make_unique<platform::FrameLoop>(
        world, platform::FrameSystems{.input = interfaceInput.get(), .scenes = &SceneManager::FrameSystem()});
}

void MenusFixture::TearDown() {
    SceneManager::Reset();
    world.DestroySceneObjects();
    // Root objects that outlive the scene, such as those marked persistent, would otherwise carry
    // over into the rest of the teardown.
    for (SceneObject* root : world.RootObjects()) platform::DestroyImmediate(*root);
    RunState::Reset();
    platform::KeyValueStore::Close();
    platform::Resources::SetRoot({});
    platform::Application::ResetQuit();
    // Pause and cinematic shots change the time scale, and a test may end in the middle of one;
    // the next test has to start at normal speed.
    platform::Time::SetTimeScale(1.0f);
    platform::Time::SetFixedDeltaTime(0.02f);
    platform::Screen::Reset();
}

void MenusFixture::StartToMenu() {
    StartToMenuWithTheDailyReward();
    // The first day's prize waits over the menu; the menu itself is tested here.
    if (Shown("DailyRewardsPanel"))
        Interface()->transform().Find("DailyRewardsPanel")->sceneObject().SetActive(false);
    Frames(1);
}

void MenusFixture::StartToMenuWithTheDailyReward() {
    ASSERT_TRUE(SceneManager::LoadSceneNow("StartUp"));
    // Two waits of at most 400 frames each, about 13 s of game time: first for the game scene to
    // bring its interface controller, then for the menu to be shown with its opening sequence
    // finished. The controller has to come first, as the second loop uses the interface root
    // unchecked.
    for (int i = 0; i < 400 && !Scripts::interfaceScript; ++i) Frames(1);
    ASSERT_TRUE(Scripts::interfaceScript) << "the game scene's interface controller";
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        auto* menu = Interface()->transform().Find("MenuPanel")->sceneObject().GetComponent<MenuPanel>();
        if (Shown("MenuPanel") && menu && !menu->sequenceRunning()) break;
    }
    ASSERT_TRUE(Shown("MenuPanel"));
}

void MenusFixture::Frames(int aCount, double aSeconds) {
    for (int i = 0; i < aCount; ++i) loop->RunFrame(aSeconds);
}

// At 30 frames a second 1.5 s are 45 frames. The added half rounds to the nearest frame, so a
// product that lands just under a whole number does not lose one. The time is that of the frames:
// under a time scale of 0.1 the game advances by a tenth of it.
void MenusFixture::Seconds(double aSeconds) { Frames(static_cast<int>(aSeconds * 30.0 + 0.5)); }

void MenusFixture::ThroughTheOpening() {
    // At most 150 rounds of 3 frames, which is 15 s. The HUD is fetched in each round because it
    // may not exist yet.
    for (int i = 0; i < 150; ++i) {
        const GamePanel* hud = GamePanel::Current();
        if (hud && hud->openingDone()) return;
        Frames(3);
    }
    ADD_FAILURE() << "the HUD's opening sequence did not end";
}

SceneObject* MenusFixture::Interface() const { return SceneObject::Find("Interface"); }

// Valid once the start-up has brought the game scene. A scene reload destroys the controller, so
// fetch it again and do not keep the reference.
InterfaceScript& MenusFixture::Controller() const { return *Scripts::interfaceScript; }

// The name may be a path such as "OverlayPanel/BarsIn". An object that is on under a parent that
// is off counts as not shown, and so does one that is not found.
bool MenusFixture::Shown(const std::string& aScreen) const {
    SceneObject* root = Interface();
    platform::Transform* screen = root ? root->transform().Find(aScreen) : nullptr;
    return screen && screen->sceneObject().activeInHierarchy();
}

std::vector<std::string> MenusFixture::ShownScreens() const {
    std::vector<std::string> shown;
    if (SceneObject* root = Interface())
        for (SceneObject* child : root->children())
            if (child->activeSelf() && child->name() != "EventSystem" && child->name() != "FadePanel" &&
                child->name() != "AchievementPanel" && child->name() != "OverlayPanel")
                shown.push_back(child->name());
    return shown;
}

// A button that exists but is not interactable gives null as well; tests use this to see that a
// setting is the chosen one.
platform::Button* MenusFixture::FindButton(const std::string& aName) const {
    SceneObject* root = Interface();
    if (!root) return nullptr;
    for (platform::Button* button : root->GetComponentsInChildren<platform::Button>())
        if (button->sceneObject().name() == aName && button->IsInteractable()) return button;
    return nullptr;
}

void MenusFixture::Click(const std::string& aName) {
    Frames(1);  // a screen shown in this frame is laid out in the next
    platform::Button* button = FindButton(aName);
    ASSERT_NE(button, nullptr) << "no shown button " << aName;
    const platform::Rect rect = button->GetComponent<platform::RectTransform>()->screenRect();
    // The pointer rests on the button for one frame before the press. Press and release are then
    // queued together, so a single frame handles the whole click.
    world.inputQueue().MovePointer(rect.center());
    Frames(1);
    world.inputQueue().PressPointer(0);
    world.inputQueue().ReleasePointer(0);
    Frames(1);
}

void MenusFixture::WaitForButton(const std::string& aName, double aSeconds) {
    // Looks before each frame, so a button already there costs no time; the default 20 s allow 600
    // frames.
    for (int frame = 0; frame < static_cast<int>(aSeconds * 30.0) && !FindButton(aName); ++frame) Frames(1);
    ASSERT_NE(FindButton(aName), nullptr) << "no button " << aName << " within " << aSeconds << " s";
}

void MenusFixture::TapKey(int aCode) {
    // Press and release fall into separate frames, so the game sees the key held for one frame. A
    // tap therefore takes two frames of game time.
    world.inputQueue().PressKey(aCode);
    Frames(1);
    world.inputQueue().ReleaseKey(aCode);
    Frames(1);
}

void MenusFixture::TapPad(int aButton) {
    world.inputQueue().PressGamepadButton(aButton);
    Frames(1);
    world.inputQueue().ReleaseGamepadButton(aButton);
    Frames(1);
}

// Empty both when nothing is selected and when there is no event system.
std::string MenusFixture::Selected() const {
    platform::EventSystem* events = platform::EventSystem::current();
    SceneObject* selected = events ? events->currentSelectedSceneObject() : nullptr;
    return selected ? selected->name() : std::string();
}

std::set<std::string> MenusFixture::Reachable() const {
    std::set<std::string> names;
    platform::EventSystem* events = platform::EventSystem::current();
    SceneObject* start = events ? events->currentSelectedSceneObject() : nullptr;
    auto* first = start ? start->GetComponent<platform::Selectable>() : nullptr;
    if (!first) return names;
    // Seen buttons are not queued again, which ends the search although navigation runs in
    // circles. The current button is part of the result, and without a selection the result is
    // empty.
    std::set<const platform::Selectable*> seen{first};
    std::deque<const platform::Selectable*> open{first};
    while (!open.empty()) {
        const platform::Selectable* at = open.front();
        open.pop_front();
        names.insert(at->sceneObject().name());
        for (platform::Selectable* next : {at->FindSelectableOnUp(), at->FindSelectableOnDown(),
                                           at->FindSelectableOnLeft(), at->FindSelectableOnRight()})
            if (next && seen.insert(next).second) open.push_back(next);
    }
    return names;
}

std::set<std::string> MenusFixture::ButtonsOf(const std::string& aScreen) const {
    std::set<std::string> names;
    SceneObject* root = Interface();
    platform::Transform* screen = root ? root->transform().Find(aScreen) : nullptr;
    if (!screen) return names;
    for (platform::Button* button : screen->sceneObject().GetComponentsInChildren<platform::Button>())
        if (button->IsInteractable()) names.insert(button->sceneObject().name());
    return names;
}

void PlayFixture::SetUp() {
    MenusFixture::SetUp();
    physics = std::make_unique<platform::PhysicsWorld>(world);
    // Replaces the loop made by the base, which has no physics or animation. The base has to run
    // first, since it creates the input used here.
    loop = std::make_unique<platform::FrameLoop>(
        world, platform::FrameSystems{.input = interfaceInput.get(),
                                      .physics = physics.get(),
                                      .animation = &animation,
                                      .scenes = &platform::SceneManager::FrameSystem()});
}

void PlayFixture::TearDown() {
    // The base destroys the objects while the physics world still exists. Then the loop goes
    // before the physics it points to; left to the destructors the order would be the other way
    // round, as the loop belongs to the base class.
    MenusFixture::TearDown();
    loop.reset();
    physics.reset();
}

}  // namespace content
