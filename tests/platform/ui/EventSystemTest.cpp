/*
 * Feeds pointer and touch input to the interface and checks which elements receive it. The hit
 * tests place images at known rectangles and ask EventSystem::RaycastAll directly. The button
 * tests send input through UiWorld, let the listeners write into a log or counter, and compare the
 * result, often including the order. Input put on ui.queue() by hand is followed by a frame that
 * handles it, so where the frames fall decides whether events arrive together or apart. Each test
 * builds its own UiWorld, so selection and hover do not carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

using namespace platform;
using test::Placement;
using test::UiWorld;

namespace {

// Anchors and pivot are all at the lower-left corner, so the position is the element's own
// lower-left corner counted from its parent's. At(100, 100) directly on the canvas covers 100 to
// 200 on both axes.
Placement At(float aX, float aY, float aWidth = 100, float aHeight = 100) {
    return {{0, 0}, {0, 0}, {0, 0}, {aX, aY}, {aWidth, aHeight}};
}

// Keeps the order of the hits, topmost first, so a comparison checks stacking as well as
// membership.
std::vector<std::string> Names(const std::vector<SceneObject*>& aObjects) {
    std::vector<std::string> names;
    for (const SceneObject* object : aObjects) names.push_back(object->name());
    return names;
}

}  // namespace

TEST(HitTesting, TopmostGraphicThatTakesHitsWins) {
    UiWorld ui;
    ui.ImageAt("Back", At(0, 0, 300, 300));
    ui.ImageAt("Front", At(50, 50));
    Image& glass = ui.ImageAt("Glass", At(50, 50));
    // Glass lies above Front at the same place, so it would be the first hit if it took any.
    glass.raycastTarget = false;
    Image& hidden = ui.ImageAt("Hidden", At(50, 50));
    // Hidden is the last sibling and would otherwise cover the rest.
    hidden.sceneObject().SetActive(false);
    ui.Frame();
    EXPECT_EQ(Names(EventSystem::RaycastAll({60, 60})), (std::vector<std::string>{"Front", "Back"}));
    // Front ends at 150, so this point reaches Back alone, which extends to 300.
    EXPECT_EQ(Names(EventSystem::RaycastAll({200, 200})), (std::vector<std::string>{"Back"}));
    EXPECT_TRUE(EventSystem::RaycastAll({400, 400}).empty());

    // A canvas of a higher sort order covers the first; a disabled canvas takes no hits.
    SceneObject& popupObject = SceneObject::Create("Popup");
    Canvas& popup = popupObject.AddComponent<Canvas>();
    popup.sortOrder = 1;
    // Covers the full 1280 by 720 screen, so the point tested before now meets the popup first.
    ui.ImageAt("PopupImage", At(0, 0, 1280, 720), &popupObject);
    ui.Frame();
    EXPECT_EQ(Names(EventSystem::RaycastAll({60, 60})).front(), "PopupImage");
    popup.SetEnabled(false);
    ui.Frame();
    EXPECT_EQ(Names(EventSystem::RaycastAll({60, 60})).front(), "Front");
}

TEST(HitTesting, MasksClipWhatIsBelowThem) {
    UiWorld ui;
    SceneObject& viewport = ui.Element("Viewport", At(100, 100, 200, 100));
    viewport.AddComponent<RectMask>();
    // The image is placed from the viewport's corner and spans x from 100 to 600, while the mask
    // ends at 300. The point (450, 150) is therefore inside the image but outside the mask. The
    // viewport has no graphic and does not show up among the hits itself.
    ui.ImageAt("Inside", At(0, 0, 500, 100), &viewport);
    ui.Frame();
    EXPECT_EQ(Names(EventSystem::RaycastAll({150, 150})), (std::vector<std::string>{"Inside"}));
    EXPECT_TRUE(EventSystem::RaycastAll({450, 150}).empty()) << "the part outside the mask is not hit";
}

TEST(ButtonEvents, ClickRunsEveryListenerOnce) {
    UiWorld ui;
    Button& button = ui.ButtonAt("PlayButton", At(100, 100));
    std::vector<std::string> calls;
    button.onClick.AddListener([&] { calls.push_back("layout"); });
    // A controller that wires every button each frame adds its listener only once.
    for (int frame = 0; frame < 3; ++frame)
        button.onClick.AddListenerOnce("InterfaceScript", [&] { calls.push_back("controller"); });
    // One plain listener plus one for the key "InterfaceScript", although that key was added three
    // times.
    EXPECT_EQ(button.onClick.listenerCount(), 2u);

    ui.Click({150, 150});
    EXPECT_EQ(calls, (std::vector<std::string>{"layout", "controller"}));
    EXPECT_EQ(ui.events->currentSelectedSceneObject(), &button.sceneObject())
        << "a pressed button is selected";

    // This point is outside the button, which ends at 200, so the listeners stay quiet and the
    // selection is dropped.
    ui.Click({500, 500});
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(ui.events->currentSelectedSceneObject(), nullptr) << "pressing on nothing clears the selection";
}

TEST(ButtonEvents, PointerEventsAndWhenAClickCounts) {
    UiWorld ui;
    Button& button = ui.ButtonAt("Weapon", At(100, 100));
    // The label covers the button and passes its events on.
    Text& label = ui.Element("Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &button.sceneObject())
                      .AddComponent<Text>();
    label.SetText("Fire");
    std::vector<std::string> log;
    button.onPointerEnter.AddListener([&](const PointerEventData&) { log.push_back("enter"); });
    button.onPointerExit.AddListener([&](const PointerEventData&) { log.push_back("exit"); });
    button.onPointerDown.AddListener([&](const PointerEventData&) { log.push_back("down"); });
    button.onPointerUp.AddListener([&](const PointerEventData&) { log.push_back("up"); });
    button.onClick.AddListener([&] { log.push_back("click"); });

    // Moving in first makes "enter" an event of its own, ahead of the press.
    ui.MoveTo({150, 150});
    ui.Press({150, 150});
    ui.Release({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "click"}));

    log.clear();
    ui.Press({150, 150});
    // Leaving while the button is held gives "exit" at once, yet "up" still goes to the button
    // that was pressed. The click is missing because the release happens elsewhere.
    ui.MoveTo({400, 400});
    ui.Release({400, 400});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "exit", "up"})) << "released elsewhere: no click";

    log.clear();
    // Down and up within one frame still click.
    ui.queue().MovePointer({150, 150});
    ui.queue().PressPointer(0);
    ui.queue().ReleasePointer(0);
    // Move, press and release are handled in this single frame. The pointer was at (400, 400)
    // before, so "enter" comes first again.
    ui.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "click"}));

    log.clear();
    button.SetInteractable(false);
    // The pointer never left the button since the last step, so no second "enter" is logged.
    ui.Click({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}))
        << "a button that is not interactable does not click";

    log.clear();
    button.SetInteractable(true);
    button.SetEnabled(false);  // a selected settings choice
    // The pointer starts inside the button, so this move would log "exit" if the button were still
    // enabled.
    ui.MoveTo({400, 400});
    ui.Click({150, 150});
    EXPECT_TRUE(log.empty()) << "a disabled button takes no events";
}

TEST(ButtonEvents, TintsFollowTheStateWithoutTouchingTheColour) {
    UiWorld ui;
    Button& button = ui.ButtonAt("ShopButton", At(100, 100));
    Image& image = *button.GetComponent<Image>();
    // A colour unlike any of the tints, so that a tint written into the colour by mistake would
    // show up in the check below.
    image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    button.colors.normalColor = {1, 1, 1, 1};
    button.colors.highlightedColor = {1, 1, 0, 1};
    button.colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button.colors.selectedColor = {0, 1, 0, 1};
    button.colors.disabledColor = {1, 1, 1, 0.5f};
    button.colors.fadeDuration = 0.1f;
    ui.Frame();
    EXPECT_EQ(image.tint(), (Color{1, 1, 1, 1}));

    ui.MoveTo({150, 150});
    // The state changes in the same frame as the pointer, while the tint needs fadeDuration to
    // catch up.
    EXPECT_EQ(button.currentState(), Selectable::State::Highlighted);
    EXPECT_NE(image.tint(), (Color{1, 1, 0, 1})) << "the tint fades";
    // Enough frames for the 0.1 fade to finish, so exact equality can be expected.
    ui.Frames(10);
    EXPECT_EQ(image.tint(), (Color{1, 1, 0, 1}));
    EXPECT_EQ(image.color(), (Color{0.2f, 0.4f, 0.6f, 1.0f}));

    ui.queue().PressPointer(0);
    ui.Frames(10);
    EXPECT_EQ(image.tint(), (Color{0.5f, 0.5f, 0.5f, 1}));
    ui.queue().ReleasePointer(0);
    // After the release the button remains selected, and with the pointer moved away the selected
    // state is no longer hidden behind the highlighted one.
    ui.MoveTo({500, 500});
    ui.Frames(10);
    EXPECT_EQ(button.currentState(), Selectable::State::Selected);
    EXPECT_EQ(image.tint(), (Color{0, 1, 0, 1}));

    button.SetInteractable(false);
    ui.Frames(10, 0.0);  // the fade runs on unscaled time, also in pause
    // With the time scale at zero, scaled time stands still; a fade driven by it would never
    // arrive at the disabled tint.
    ui.world.clock().timeScale = 0.0f;
    ui.Frames(10);
    EXPECT_EQ(image.tint(), (Color{1, 1, 1, 0.5f}));
}

TEST(ButtonEvents, TouchesPressButtonsIndependently) {
    UiWorld ui;
    // Fire covers x from 1000 to 1100 and jump from 1150 to 1250, so each finger below meets one
    // button.
    Button& fire = ui.ButtonAt("PrimaryFireButton", At(1000, 100));
    Button& jump = ui.ButtonAt("JumpButton", At(1150, 100));
    std::vector<std::string> log;
    fire.onPointerDown.AddListener([&](const PointerEventData& aEvent) {
        log.push_back("fire down " + std::to_string(aEvent.pointerId));
    });
    fire.onClick.AddListener([&] { log.push_back("fire click"); });
    jump.onPointerDown.AddListener([&](const PointerEventData& aEvent) {
        log.push_back("jump down " + std::to_string(aEvent.pointerId));
    });
    jump.onPointerUp.AddListener([&](const PointerEventData&) { log.push_back("jump up"); });
    jump.onClick.AddListener([&] { log.push_back("jump click"); });

    ui.queue().TouchDown(0, {1050, 150});
    ui.Frame();
    ui.queue().TouchDown(1, {1200, 150});
    ui.Frame();
    // The second finger lifts while the first still holds fire. Jump has to finish its click
    // without ending or triggering the other press.
    ui.queue().TouchUp(1, {1200, 150});
    ui.Frame();
    ui.queue().TouchUp(0, {1050, 150});
    ui.Frame();
    // Fire has no listener for pointer up, so its release appears as the click alone.
    EXPECT_EQ(
        log, (std::vector<std::string>{"fire down 0", "jump down 1", "jump up", "jump click", "fire click"}));
}

TEST(ButtonEvents, AFingerThatAlsoMovesTheMouseClicksOnce) {
    UiWorld ui;
    Button& button = ui.ButtonAt("PauseButton", At(100, 100));
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // The window moves the pointer with the first finger and presses it too.
    ui.queue().TouchDown(0, {150, 150});
    ui.queue().MovePointer({150, 150});
    // Press and touch reach the same button in one frame; counted separately they would give two
    // clicks after the release.
    ui.queue().PressPointer(0);
    ui.Frame();
    ui.queue().TouchUp(0, {150, 150});
    ui.queue().ReleasePointer(0);
    ui.Frame();
    EXPECT_EQ(clicks, 1);
    // A tap inside one frame counts as well.
    ui.queue().TouchDown(3, {150, 150});
    ui.queue().TouchUp(3, {150, 150});
    ui.Frame();
    EXPECT_EQ(clicks, 2);
    // A lifted finger has no position any more, unlike a mouse, so the button must not stay
    // highlighted.
    EXPECT_NE(button.currentState(), Selectable::State::Highlighted) << "no finger hovers after lifting";
}
