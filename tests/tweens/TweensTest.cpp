/*
 * Runs the interface tweens in a small real world and checks what reaches the images, texts, rects
 * and cameras. The fixture makes a world, a frame loop and a canvas; a test adds elements with
 * tweens, runs frames of a chosen length and reads the result from the component that the tween
 * drives. Most steps are 0.125 s, which floating point holds exactly, so the expected values can
 * be worked out by hand. Settings are written after a tween has been added, so a test that needs
 * them shown at once restarts the tween first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tweens/VGradient.h"
#include "tweens/VTweenBlink.h"
#include "tweens/VTweenTransform.h"
#include "tweens/ValueTweens.h"

namespace {

using platform::Color;
using platform::Image;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using Style = VTweener::Style;

// The order of the members matters: the world is built first, then the loop that runs it, and only
// then the canvas object.
struct Tweens : ::testing::Test {
    platform::World world;
    platform::FrameLoop loop{world, {}};
    SceneObject& canvas = SceneObject::Create("Interface");

    Tweens() { canvas.AddComponent<platform::Canvas>(); }
    // The time scale is static and outlives the world. Resetting it here, not at the end of a
    // test, also covers a test that stops early while paused.
    ~Tweens() override { platform::Time::SetTimeScale(1.0f); }

    SceneObject& Element(const std::string& aName, SceneObject* aParent = nullptr) {
        SceneObject& object = SceneObject::Create(aName);
        object.SetParent(aParent ? aParent : &canvas, false);
        auto& rect = object.AddComponent<platform::RectTransform>();
        rect.SetSizeDelta({100, 40});
        return object;
    }
    // An image whose opacity tween goes from 1 to 0 in aDuration seconds.
    VTweenAlpha& Fade(float aDuration, Style aStyle = Style::Once, float aDelay = 0.0f) {
        // The image is added before the tween, so the tween has something to fade from the moment
        // it is added.
        SceneObject& object = Element("Fade");
        object.AddComponent<Image>();
        auto& tween = object.AddComponent<VTweenAlpha>();
        tween.from = 1.0f;
        tween.to = 0.0f;
        tween.duration = aDuration;
        tween.playStyle = aStyle;
        tween.startDelay = aDelay;
        return tween;
    }
    // Enables the tween again, as the interface does to replay it after setting it up.
    static void Restart(VTweener& aTween) {
        // Going through off and on makes the tween start anew with the fields set since it was
        // added.
        aTween.SetEnabled(false);
        aTween.SetEnabled(true);
    }
    void Frames(int aCount, double aSeconds) {
        for (int i = 0; i < aCount; ++i) loop.RunFrame(aSeconds);
    }
    // Without an image the result is -1, which no opacity expected here comes near, so a missing
    // component cannot pass for a faded one.
    static float Alpha(const VTweener& aTween) {
        const Image* image = aTween.sceneObject().GetComponent<Image>();
        return image ? image->alpha() : -1.0f;
    }
    // The opacity after each of aCount frames of aSeconds.
    std::vector<float> Run(const VTweener& aTween, int aCount, double aSeconds) {
        // Values are taken after the frame, so the first one already includes a step and the start
        // value is not in the list.
        std::vector<float> seen;
        for (int i = 0; i < aCount; ++i) {
            loop.RunFrame(aSeconds);
            seen.push_back(Alpha(aTween));
        }
        return seen;
    }
};

void ExpectValues(const std::vector<float>& aSeen, const std::vector<float>& aExpected, const char* aWhat) {
    // The loop below indexes both lists with one counter, so unequal lengths have to stop it here.
    ASSERT_EQ(aSeen.size(), aExpected.size()) << aWhat;
    for (std::size_t i = 0; i < aSeen.size(); ++i)
        EXPECT_NEAR(aSeen[i], aExpected[i], 1e-4f) << aWhat << ", frame " << i;
}

TEST_F(Tweens, PlayStylesRunOnceLoopAndPingPong) {
    VTweenAlpha& once = Fade(0.5f);
    EXPECT_FLOAT_EQ(Alpha(once), 1.0f) << "enabling shows the start at once";
    // A frame is a quarter of the 0.5 s, so the opacity drops by 0.25 each time. The fifth frame
    // shows that the end value stays.
    ExpectValues(Run(once, 5, 0.125), {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}, "once");
    EXPECT_FALSE(once.enabled()) << "a finished Once tween disables itself";
    EXPECT_FLOAT_EQ(once.tweenTimer, 0.5f);

    // Enabling it again plays it again from the start.
    once.SetEnabled(true);
    EXPECT_FLOAT_EQ(Alpha(once), 1.0f);
    ExpectValues(Run(once, 2, 0.125), {0.75f, 0.5f}, "restarted");

    VTweenAlpha& looping = Fade(0.5f, Style::Loop);
    // The end is shown for a frame, and the next one is already a step into the new round: 0.75,
    // not 1.
    ExpectValues(Run(looping, 6, 0.125), {0.75f, 0.5f, 0.25f, 0.0f, 0.75f, 0.5f}, "loop");

    // PingPong: to the end, back from just inside the end to the start, then forwards again.
    VTweenAlpha& pingPong = Fade(0.5f, Style::PingPong);
    ExpectValues(Run(pingPong, 4, 0.125), {0.75f, 0.5f, 0.25f, 0.0f}, "ping");
    EXPECT_EQ(pingPong.reverse, -1);
    // On reaching the end the timer is put 0.01 s inside it, so the way back starts at 0.49 s.
    EXPECT_FLOAT_EQ(pingPong.tweenTimer, 0.49f);
    // The timer runs 0.365, 0.24, 0.115, -0.01, and the opacity is 1 - timer / 0.5: 0.27, 0.52,
    // 0.77, then 1 as progress does not go below 0.
    ExpectValues(Run(pingPong, 4, 0.125), {0.27f, 0.52f, 0.77f, 1.0f}, "pong");
    EXPECT_EQ(pingPong.reverse, 1);
    EXPECT_NEAR(pingPong.tweenTimer, -0.01f, 1e-5f) << "the remainder below 0 runs off as a delay";
    // The first frame brings the timer from -0.01 to 0.115 but still shows the start, as a delay
    // does. The second reaches 0.24, which gives 1 - 0.48 = 0.52.
    ExpectValues(Run(pingPong, 2, 0.125), {1.0f, 0.52f}, "ping again");
    EXPECT_TRUE(pingPong.enabled());
}

TEST_F(Tweens, DelaysZeroDurationsAndLongFrames) {
    VTweenAlpha& delayed = Fade(0.5f, Style::Once, 0.25f);
    // The delay of 0.25 s uses up two frames exactly; the third is the first to move the value.
    ExpectValues(Run(delayed, 4, 0.125), {1.0f, 1.0f, 0.75f, 0.5f}, "the delay holds the start");

    // A duration of 0 shows the end on the first frame after the delay and stays there.
    VTweenAlpha& instant = Fade(0.0f, Style::Once, 0.125f);
    ExpectValues(Run(instant, 3, 0.125), {1.0f, 0.0f, 0.0f}, "duration 0");
    // Unlike a finished Once tween with a real duration, this one does not disable itself.
    EXPECT_TRUE(instant.enabled());

    // A frame longer than 0.2 s moves a tween by 0.2 s only.
    VTweenAlpha& hitch = Fade(1.0f);
    // Two frames of 1 s count as 0.2 s each, so the tween of 1 s is at 0.4 and not finished.
    ExpectValues(Run(hitch, 2, 1.0), {0.8f, 0.6f}, "long frames");
}

TEST_F(Tweens, TheCurveShapesTheBlend) {
    VTweenAlpha& eased = Fade(0.5f);
    // At a progress of 0.25 the curve gives 3 / 16 - 2 / 64 = 0.15625, so the opacity is 1 -
    // 0.15625. At 0.75 it gives 0.84375, which leaves 0.15625.
    eased.animationCurve = platform::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Smoothstep: 3t^2 - 2t^3 of the progress.
    ExpectValues(Run(eased, 4, 0.125), {1 - 0.15625f, 0.5f, 0.15625f, 0.0f}, "ease in and out");
}

TEST_F(Tweens, RealTimeKeepsTweensMovingInPauseUnlessTheyAskToWait) {
    VTweenAlpha& menu = Fade(0.5f);
    VTweenAlpha& game = Fade(0.5f);
    // Only this tween is changed: following real time is the default, as the other one shows.
    game.ignoreTimescale = false;
    platform::Time::SetTimeScale(0.0f);
    Frames(2, 0.125);
    EXPECT_FLOAT_EQ(Alpha(menu), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(game), 1.0f);
    platform::Time::SetTimeScale(0.1f);  // bullet time: still waiting
    Frames(1, 0.125);
    // Scaled time would have moved it by 0.0125 s, to 0.975. It is held completely while time is
    // slowed.
    EXPECT_FLOAT_EQ(Alpha(game), 1.0f);
    platform::Time::SetTimeScale(1.0f);
    Frames(1, 0.125);
    // One frame at full speed gives one step, so the time spent waiting is not made up for.
    EXPECT_FLOAT_EQ(Alpha(game), 0.75f);
}

TEST_F(Tweens, ControlsPlayFromTheCurrentValueReverseAndSample) {
    VTweenAlpha& tween = Fade(0.5f, Style::Once);
    // With the reset on enabling switched off, the tween can be steered by hand from the value it
    // has reached.
    tween.resetAndPlayOnEnable = false;
    Run(tween, 2, 0.125);
    EXPECT_FLOAT_EQ(Alpha(tween), 0.5f);

    // Backwards from where it is towards `from`.
    tween.PlayReverse();
    EXPECT_EQ(tween.reverse, -1);
    // The run's own ends are now `from` and the value at the moment of the call. Playing backwards
    // goes from `end` to `start`, so nothing jumps.
    EXPECT_FLOAT_EQ(tween.start, 1.0f);
    EXPECT_FLOAT_EQ(tween.end, 0.5f);
    Run(tween, 1, 0.5);  // 0.2 s of it: from 0.49 s to 0.29 s
    // 0.29 s of 0.5 s is a progress of 0.58 between 1 and 0.5, which gives 0.71.
    EXPECT_NEAR(Alpha(tween), 1.0f - 0.5f * 0.58f, 1e-4f);

    tween.Sample(0.5f);
    EXPECT_FALSE(tween.playing);
    // Sampling uses the ends that PlayReverse left, 1 and 0.5, so the middle is 0.75; between
    // `from` and `to` it would be 0.5.
    EXPECT_FLOAT_EQ(Alpha(tween), 0.75f);
    Run(tween, 2, 0.125);
    EXPECT_FLOAT_EQ(Alpha(tween), 0.75f) << "stopped";

    // From the beginning: the run starts at the current value and goes to `to`.
    tween.ResetToBegin();
    EXPECT_EQ(tween.reverse, 0);
    EXPECT_FLOAT_EQ(tween.start, 0.75f);
    Run(tween, 1, 0.5);
    // The long frame counts as 0.2 s, a progress of 0.4, so 0.6 of the starting 0.75 is left.
    EXPECT_FLOAT_EQ(Alpha(tween), 0.75f * 0.6f);

    tween.PlayBack();  // turns round
    EXPECT_EQ(tween.reverse, -1);
    tween.PlayBack();
    // Forwards is 0 here, while a PingPong that has turned round twice reads 1. Code that tests
    // the direction should look for -1.
    EXPECT_EQ(tween.reverse, 0);
    tween.SetActive(false);
    EXPECT_FALSE(tween.enabled());
}

TEST_F(Tweens, OpacityAndColourReachTheElementAndEverythingBelowIt) {
    SceneObject& panel = Element("Panel");
    Image& back = panel.AddComponent<Image>();
    back.SetAlpha(0.9f);
    SceneObject& label = Element("Label", &panel);
    auto& text = label.AddComponent<platform::Text>();
    SceneObject& hidden = Element("Hidden", &panel);
    auto& raw = hidden.AddComponent<platform::RawImage>();
    // Switched off before the tween is added, to show that the search for children includes
    // inactive ones.
    hidden.SetActive(false);

    auto& alpha = panel.AddComponent<VTweenAlpha>();
    alpha.from = 0.5f;
    Restart(alpha);
    EXPECT_EQ(alpha.type, "Image");
    EXPECT_FLOAT_EQ(text.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(raw.alpha(), 0.5f) << "hidden children follow too, so showing them later matches";

    // Now only the panel's own image takes the new 0.2; the label keeps the 0.5 from the restart
    // before.
    alpha.includeChildren = false;
    alpha.from = 0.2f;
    Restart(alpha);
    EXPECT_FLOAT_EQ(back.alpha(), 0.2f);
    EXPECT_FLOAT_EQ(text.alpha(), 0.5f);

    auto& color = label.AddComponent<VTweenColor>();
    color.from = Color{1, 0, 0, 1};
    Restart(color);
    EXPECT_EQ(color.type, "Text");
    // The colour tween writes the alpha as well, so the label's 0.5 is replaced by 1.
    EXPECT_EQ(text.color(), (Color{1, 0, 0, 1}));

    SceneObject& bare = Element("Bare");
    auto& nothing = bare.AddComponent<VTweenAlpha>();
    EXPECT_EQ(nothing.type, "");
    EXPECT_FLOAT_EQ(nothing.value, 1.0f) << "without a target the value is 1";
    // Nothing is checked after these frames: the tween only has to get through them without a
    // target.
    Frames(2, 0.5);
}

TEST_F(Tweens, PositionSizeRotationAndScaleTweensMoveTheirElement) {
    SceneObject& badge = Element("Badge");
    auto& rect = *badge.GetComponent<platform::RectTransform>();
    // Placed before the slide is added, because this is the point its offsets are measured from.
    rect.SetAnchoredPosition({40, 10});
    auto& slide = badge.AddComponent<VTweenPosition>();
    slide.relativeToObject = true;
    slide.from = {0, 100, 0};
    slide.to = {0, 0, 0};
    slide.duration = 0.5f;
    Restart(slide);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{40, 110}))
        << "starts at its offset from where the element is";
    Frames(2, 0.125);
    // Halfway through, the offset is 50, on top of the element's own 10.
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{40, 60}));
    // Restarting mid-way measures from the same place: the element does not creep.
    for (int restart = 0; restart < 3; ++restart) {
        Restart(slide);
        Frames(1, 0.125);
    }
    // One frame after the last restart the offset is 75, so y is 85. Had a restart measured from
    // the displaced position, the result would climb with each one.
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{40, 85}));
    Frames(4, 0.125);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{40, 10}));

    auto& height = badge.AddComponent<VTweenHeight>();
    height.from = 0.0f;
    height.to = 90.0f;
    auto& size = Element("Box").AddComponent<VTweenSize>();
    size.from = {10, 20};
    size.to = {30, 60};
    auto& spin = Element("Icon").AddComponent<VTweenRotation>();
    spin.to = {0, 0, 90};
    auto& grow = Element("Pop").AddComponent<VTweenScale>();
    grow.from = {0.001f, 0.001f, 0.001f};
    // The four tweens have different types, so the list holds pointers to their common base. One
    // frame of 0.125 s then puts each of them at its middle.
    for (VTweener* tween : std::initializer_list<VTweener*>{&height, &size, &spin, &grow})
        tween->duration = 0.25f;
    Frames(1, 0.125);
    EXPECT_FLOAT_EQ(rect.height(), 45.0f);
    EXPECT_EQ(size.sceneObject().GetComponent<platform::RectTransform>()->size(), (Vector2{20, 40}));
    EXPECT_NEAR(spin.transform().localEulerAngles().z, 45.0f, 1e-3f);
    // The scale's end is left at its default of 1, so the middle is (0.001 + 1) / 2.
    EXPECT_NEAR(grow.transform().localScale().x, 0.5005f, 1e-5f);
}

TEST_F(Tweens, BlinkShowsAndHidesForItsCountAndEndsShownOrHidden) {
    SceneObject& sign = Element("GetReady");
    auto& text = sign.AddComponent<platform::Text>();
    auto& child = Element("Glow", &sign).AddComponent<Image>();
    auto& blink = sign.AddComponent<VTweenBlink>();
    // For a blink, `from` is the time shown and `to` the time hidden, in seconds, not values to
    // blend between.
    blink.from = 0.25f;
    blink.to = 0.125f;
    blink.count = 2;
    Restart(blink);
    std::vector<float> shown;
    for (int i = 0; i < 8; ++i) {
        loop.RunFrame(0.125);
        shown.push_back(text.enabled() ? 1.0f : 0.0f);
        EXPECT_EQ(text.enabled(), child.enabled());
    }
    // The frames end at 0.125, 0.25 and 0.375 s: shown, hidden from 0.25 s on, then shown for the
    // second and last time.
    ExpectValues(shown, {1, 0, 1, 1, 1, 1, 1, 1}, "on 0.25 s, off 0.125 s, on, then stays on");
    EXPECT_FALSE(blink.playing);
    // The duration is worked out from the two times and covers one round, 0.25 + 0.125.
    EXPECT_FLOAT_EQ(blink.duration, 0.375f);

    blink.deactivateWhenDone = true;
    Restart(blink);
    Frames(6, 0.125);
    EXPECT_FALSE(text.enabled()) << "hidden when done";
    Restart(blink);
    EXPECT_TRUE(text.enabled()) << "a restart shows it again";

    blink.count = -1;
    Restart(blink);
    int flips = 0;
    bool last = true;
    for (int i = 0; i < 40; ++i) {
        loop.RunFrame(0.125);
        flips += text.enabled() != last;
        last = text.enabled();
    }
    // A round takes three frames and changes the state twice, so 40 frames give about 26 changes.
    // The lower limit leaves room for rounding, yet a blink that ends would stay far below it.
    EXPECT_GT(flips, 20) << "endless";
}

TEST_F(Tweens, CameraTweensNeedACameraAndSayWhichOneIsMissing) {
    SceneObject& menuCamera = SceneObject::Create("MenuCamera");
    auto& camera = menuCamera.AddComponent<platform::Camera>();
    auto& zoom = menuCamera.AddComponent<VTweenFOV>();
    zoom.duration = 0.5f;
    // Adding the tween applies its default start of 50 at once. Half of the duration later the
    // camera is at 55, on the way to 60.
    EXPECT_FLOAT_EQ(camera.fieldOfView, 50.0f);
    Frames(2, 0.125);
    EXPECT_EQ(zoom.type, "Camera");
    EXPECT_FLOAT_EQ(camera.fieldOfView, 55.0f);

    // The capture has to exist before the next component is added, since the error is logged while
    // adding it.
    platform::LogCapture log;
    SceneObject& plain = SceneObject::Create("Plain");
    plain.AddComponent<VTweenFOV>();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Plain is missing a Camera, Tween requires Camera component to do it's job."));

    SceneObject& from = SceneObject::Create("StartMenuCamera_Dummy", {0, 0, 0});
    from.AddComponent<platform::Camera>().fieldOfView = 40.0f;
    SceneObject& to = SceneObject::Create("ShopCamera_Dummy", {10, 4, 0});
    to.transform().SetEulerAngles({0, 90, 0});
    auto& toCamera = to.AddComponent<platform::Camera>();
    toCamera.fieldOfView = 80.0f;
    toCamera.backgroundColor = Color{1, 1, 1, 1};
    // The first tween also writes the field of view, so it is switched off to leave the camera to
    // the new one.
    menuCamera.GetComponent<VTweenFOV>()->SetEnabled(false);
    auto& move = menuCamera.AddComponent<VTweenTransformCamera>();
    move.resetAndPlayOnEnable = false;
    move.SetFromValues(from);
    move.SetToValues(to);
    // Applies the blend at once, without a frame. Position, turn, field of view and background are
    // each halfway between the two cameras.
    move.Sample(0.5f);
    EXPECT_EQ(menuCamera.transform().position(), (Vector3{5, 2, 0}));
    EXPECT_NEAR(menuCamera.transform().eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f);
    // 0.19 is the red of a camera's default background, which the `from` camera was left with.
    EXPECT_FLOAT_EQ(camera.backgroundColor.r, 0.5f * (0.19f + 1.0f));

    SceneObject& blind = SceneObject::Create("EndMenuCamera_Dummy");
    move.SetToValues(blind);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Camera missing on EndMenuCamera_Dummy"));
    auto& lost = plain.AddComponent<VTweenTransformCamera>();
    (void)lost;
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Missing Camera on Plain"));
}

TEST_F(Tweens, AGradientShadesTheElementFromBottomToTop) {
    SceneObject& title = Element("Title");
    auto& image = title.AddComponent<Image>();
    image.SetColor({1, 1, 1, 0.5f});
    auto& gradient = title.AddComponent<VGradient>();
    gradient.bottomColor = {1, 0.5f, 0, 1};
    gradient.topColor = {1, 1, 1, 1};
    platform::UiMesh mesh;
    // The mesh is built directly, so no frame or camera is involved. The gradient acts during the
    // build and leaves the image's own colour as it was set.
    image.BuildMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    for (const platform::UiVertex& vertex : mesh.vertices) {
        // Positions are measured from the middle of the element, so the sign of y tells the upper
        // corners from the lower ones.
        const bool top = vertex.position.y > 0.0f;
        EXPECT_FLOAT_EQ(vertex.color.g, top ? 1.0f : 0.5f);
        EXPECT_FLOAT_EQ(vertex.color.b, top ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(vertex.color.a, 0.5f) << "the element's own opacity stays";
    }
}

}  // namespace
