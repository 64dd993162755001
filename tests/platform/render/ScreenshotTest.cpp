// Real-window pictures at 640 x 360, checked by the colours of their pixels. They run under Xvfb
// (scripts/test) and, with no X display, on SDL's offscreen driver, which draws the same picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app/RealtimeDriver.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Window.h"
#include "support/ScreenshotPicture.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

using test::Picture;

::testing::AssertionResult Near(Color aActual, Color aExpected, float aTolerance = 0.02f) {
    const float d = std::max({std::abs(aActual.r - aExpected.r), std::abs(aActual.g - aExpected.g),
                              std::abs(aActual.b - aExpected.b)});
    if (d <= aTolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour (" << aActual.r << ", " << aActual.g << ", " << aActual.b << ") is not near ("
           << aExpected.r << ", " << aExpected.g << ", " << aExpected.b << ")";
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests' environment names the dummy driver, which has no GL.
        const char* display = std::getenv("DISPLAY");
        setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 1);
        RenderSettings::Reset();
        QualitySettings::SetQualityLevel(QualitySettings::IndexOf("Fantastic"));
        Random::Seed(7);  // the same particle cloud in every run
    }
    void TearDown() override {
        RenderSettings::Reset();
        Screen::Reset();
        Application::SetTargetFrameRate(-1);
        Application::SetRunInBackground(false);
    }

    // Runs the real driver until the window has written the frame after aFrames frames.
    Picture Shoot(const char* aName, long aFrames = 2) {
        Window::Settings settings;
        settings.title = aName;
        settings.width = 640;
        settings.height = 360;
        settings.resizable = false;
        settings.vsync = false;
        settings.screenshots.afterFrames = aFrames;
        settings.screenshots.afterFile = folder.Path() / (std::string(aName) + ".png");
        std::unique_ptr<Window> window = Window::Open(settings);
        if (!window) return {};
        FrameSystems systems;
        systems.render = &window->renderer();
        FrameLoop loop(world, systems);
        Application::SetTargetFrameRate(1000);
        // Several test windows share one X server and take the focus from each other.
        Application::SetRunInBackground(true);
        RealtimeDriver driver(window.get());
        LogCapture log;
        frames = driver.Run(loop);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the frames logged errors";
        drawCalls = window->renderer().stats().drawCalls;
        return test::ReadScreenshot(settings.screenshots.afterFile);
    }

    static Camera& MakeCamera(Vector3 aPosition, Quaternion aRotation = Quaternion::Identity()) {
        SceneObject& object = SceneObject::Create("Camera", aPosition, aRotation);
        object.SetTag("MainCamera");
        return object.AddComponent<Camera>();
    }
    static MeshRenderer& MakeShape(std::shared_ptr<Mesh> aMesh, Vector3 aPosition,
                                   std::shared_ptr<Material> aMaterial) {
        SceneObject& object = SceneObject::Create(aMesh->name(), aPosition);
        object.AddComponent<MeshFilter>(std::move(aMesh));
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMaterial(std::move(aMaterial));
        return renderer;
    }

    World world;
    test::TempDir folder;
    std::int64_t frames = 0;
    int drawCalls = 0;
};

TEST_F(ScreenshotTest, LitBoxInFogInFrontOfTheSky) {
    Camera& camera = MakeCamera({0, 3, -6}, Quaternion::Euler(15, 0, 0));
    camera.farClipPlane = 200.0f;
    SceneObject& sun = SceneObject::Create("SunLight", {0, 10, 0}, Quaternion::Euler(50, 30, 0));
    Light& light = sun.AddComponent<Light>();
    light.intensity = 1.0f;
    RenderSettings::ambientLight = {0.3f, 0.3f, 0.3f, 1};
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 0.0f;
    RenderSettings::fogEndDistance = 24.0f;
    RenderSettings::fogColor = {0.6f, 0.6f, 0.6f, 1};
    const auto red = std::make_shared<Material>("Red", MaterialKind::Lit, Color(1, 0, 0));
    MakeShape(MeshPrimitives::Box({2, 2, 2}), {0, 1, 0}, red);
    // Past the end of the fog: only fog colour is left of it.
    MakeShape(MeshPrimitives::Box({6, 6, 6}), {12, 3, 40}, red);

    const Picture picture = Shoot("fog");
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 360);
    EXPECT_EQ(frames, 3);
    // Faces of the box: ambient plus the sun by the angle it falls in, then fog by distance.
    const Vector3 toSun = -sun.transform().forward();
    const auto expected = [&](Vector3 aPoint, Vector3 aNormal) {
        const float lit = 0.3f + std::max(Vector3::Dot(aNormal, toSun), 0.0f);
        const float fog = RenderSettings::FogAmount(Vector3::Distance(aPoint, camera.transform().position()));
        return Color(lit * (1 - fog) + 0.6f * fog, 0.6f * fog, 0.6f * fog);
    };
    const auto pixel = [&](Vector3 aPoint) {
        const Vector3 screen = camera.WorldToScreenPoint(aPoint);
        return picture.At(static_cast<int>(screen.x), 359 - static_cast<int>(screen.y));
    };
    const Vector3 front(0, 1, -1);
    const Vector3 top(0, 2, 0);
    EXPECT_TRUE(Near(pixel(front), expected(front, {0, 0, -1}), 0.03f));
    EXPECT_TRUE(Near(pixel(top), expected(top, {0, 1, 0}), 0.03f));
    EXPECT_GT(pixel(top).r, pixel(front).r);  // the top is turned to the sun
    // The far box is fog alone.
    EXPECT_TRUE(Near(pixel({12, 3, 37}), {0.6f, 0.6f, 0.6f}));
    // Above the box: the sky, bluer towards the top.
    const Color high = picture.At(20, 5);
    const Color low = picture.At(20, 95);
    EXPECT_GT(high.b, high.r + 0.2f);
    EXPECT_GT(low.r, high.r);
}

TEST_F(ScreenshotTest, ASkyCameraDrawnBehindTheGameViewShowsOnlyWhereItIsEmpty) {
    // The sky camera sees a green wall on its own layer over the left of its view and the sky
    // gradient elsewhere; the game view over it clears depth only and draws a red box and a
    // translucent white pane that straddles the wall's edge.
    Camera& sky = SceneObject::Create("SkyCamera", {0, 0, 0}).AddComponent<Camera>();
    sky.depth = -1.0f;
    sky.cullingMask = 1u << 8;
    sky.farClipPlane = 3000.0f;
    MakeShape(MeshPrimitives::Box({4000, 2000, 10}), {-2000, 0, 1500},
              std::make_shared<Material>("Wall", MaterialKind::Unlit, Color(0, 1, 0)))
        .sceneObject()
        .SetLayer(8);
    Camera& game = MakeCamera({0, 0, -10});
    game.clearFlags = CameraClearFlags::Depth;
    game.cullingMask &= ~(1u << 8);
    MakeShape(MeshPrimitives::Box({2, 2, 2}), {-1, 0, 0},
              std::make_shared<Material>("Red", MaterialKind::Unlit, Color(1, 0, 0)));
    MakeShape(MeshPrimitives::Box({4, 1, 0.1f}), {0, 2.5f, 0},
              std::make_shared<Material>("Pane", MaterialKind::Transparent, Color(1, 1, 1, 0.5f)));

    const Picture picture = Shoot("behind");
    ASSERT_EQ(picture.width, 640);
    const auto pixel = [&](const Camera& aCamera, Vector3 aPoint) {
        const Vector3 screen = aCamera.WorldToScreenPoint(aPoint);
        return picture.At(static_cast<int>(screen.x), 359 - static_cast<int>(screen.y));
    };
    // The game view's box covers the wall and the sky's edge alike.
    EXPECT_TRUE(Near(pixel(game, {-1, 0, -1}), {1, 0, 0}));
    EXPECT_TRUE(Near(pixel(game, {-0.1f, -0.5f, -1}), {1, 0, 0}));
    // Where the game view drew nothing: the wall, or the sky gradient (blue above).
    EXPECT_TRUE(Near(picture.At(20, 300), {0, 1, 0}));
    const Color open = picture.At(620, 20);
    EXPECT_GT(open.b, open.r + 0.1f);
    EXPECT_LT(open.g, 0.95f);
    // The (unlit, so dark) pane blends over whatever lies behind it, wall or sky: it was drawn
    // after the sky camera's picture.
    const Color paneOnWall = pixel(game, {-1.5f, 2.5f, -0.05f});
    EXPECT_GT(paneOnWall.g, paneOnWall.r + 0.3f);
    EXPECT_LT(paneOnWall.g, 0.9f);
    EXPECT_GT(paneOnWall.r, 0.03f);
    const Color paneOnSky = pixel(game, {1.5f, 2.5f, -0.05f});
    const Color skyNear = pixel(game, {1.5f, 3.5f, 0});
    EXPECT_GT(paneOnSky.b, paneOnSky.g);
    EXPECT_LT(paneOnSky.b, skyNear.b - 0.1f);
}

TEST_F(ScreenshotTest, OrthographicViewInAViewportRectangle) {
    // Three cameras: a sky camera drawn first, the game view over it clearing depth only, the map.
    Camera& sky = SceneObject::Create("SkyCamera", {0, 0, 0}).AddComponent<Camera>();
    sky.depth = -1.0f;
    sky.clearFlags = CameraClearFlags::SolidColor;
    sky.backgroundColor = Color(0, 0, 1);
    sky.cullingMask = 1u << 8;
    Camera& game = MakeCamera({0, 0, -10});
    game.clearFlags = CameraClearFlags::Depth;
    SceneObject& mapObject = SceneObject::Create("MapCamera", {0, 50, 0}, Quaternion::Euler(90, 0, 0));
    Camera& map = mapObject.AddComponent<Camera>();
    map.orthographic = true;
    map.orthographicSize = 10.0f;
    map.rect = {0.5f, 0.5f, 0.5f, 0.5f};
    map.depth = 1.0f;
    map.clearFlags = CameraClearFlags::SolidColor;
    map.backgroundColor = Color(0, 1, 0);
    map.cullingMask = 1u << 17;
    // The image effect of the map camera greys its rectangle only.
    auto& grade = mapObject.AddComponent<PostProcessing>();
    grade.saturation = 0.0f;
    grade.contrast = 1.0f;
    grade.vignette = 0.0f;
    // A white 4 m square on the map layer, 5 m east of the centre; the game camera does not see it.
    auto& icon = MakeShape(MeshPrimitives::Box({4, 1, 4}), {5, 0, 0},
                           std::make_shared<Material>("Icon", MaterialKind::Unlit, Color::White()));
    icon.sceneObject().SetLayer(17);
    game.cullingMask &= ~(1u << 17);
    game.transform().SetPosition({5, 0, -10});

    const Picture picture = Shoot("ortho");
    ASSERT_EQ(picture.width, 640);
    // The map fills the top-right quarter: 320..639 across, 0..179 down.
    const Vector3 iconPixel = map.WorldToScreenPoint({5, 0, 0});
    EXPECT_NEAR(iconPixel.x, 480.0f + 5.0f / (10.0f * map.aspect()) * 160.0f, 0.5f);
    EXPECT_TRUE(
        Near(picture.At(static_cast<int>(iconPixel.x), 359 - static_cast<int>(iconPixel.y)), Color::White()));
    const Color grey{0.587f, 0.587f, 0.587f};  // green without saturation
    EXPECT_TRUE(Near(picture.At(330, 10), grey));
    EXPECT_TRUE(Near(picture.At(630, 170), grey));
    // Just left and below the rectangle: the game view, with nothing in it over the sky camera's blue.
    EXPECT_TRUE(Near(picture.At(318, 10), {0, 0, 1}));
    EXPECT_TRUE(Near(picture.At(630, 182), {0, 0, 1}));
    // The icon is 4 m wide: 4 / 20 m of the 180-pixel-high view is 36 pixels.
    const int y = 359 - static_cast<int>(iconPixel.y);
    const int x = static_cast<int>(iconPixel.x);
    EXPECT_TRUE(Near(picture.At(x + 16, y), Color::White()));
    EXPECT_TRUE(Near(picture.At(x + 20, y), grey));
    // Switched off, the rectangle keeps its colours.
    grade.SetEnabled(false);
    const Picture plain = Shoot("ortho-plain");
    EXPECT_TRUE(Near(plain.At(330, 10), {0, 1, 0}));
}

TEST_F(ScreenshotTest, SunShadowsFollowTheQualityLevelAndTexturesKeepTheirOrientation) {
    MakeCamera({0, 8, -10}, Quaternion::Euler(35, 0, 0));
    SceneObject& sun = SceneObject::Create("SunLight", {0, 10, 0}, Quaternion::Euler(60, -90, 0));
    Light& light = sun.AddComponent<Light>();
    light.shadowStrength = 1.0f;
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    const auto grey = std::make_shared<Material>("Ground", MaterialKind::Lit, Color(0.8f, 0.8f, 0.8f));
    MakeShape(MeshPrimitives::Plane(40.0f, 4), {0, 0, 0}, grey);
    MakeShape(MeshPrimitives::Box({2, 4, 2}), {-3, 2, 0}, grey);
    // A 2 x 2 texture: red at the bottom-left, blue at the bottom-right, green and white on top.
    auto texture = std::make_shared<Texture>("Checker", 2, 2);
    texture->SetPixel(0, 0, Color(1, 0, 0));
    texture->SetPixel(1, 0, Color(0, 0, 1));
    texture->SetPixel(0, 1, Color(0, 1, 0));
    texture->SetPixel(1, 1, Color(1, 1, 1));
    texture->filter = TextureFilter::Point;
    auto sign = std::make_shared<Material>("Sign", MaterialKind::Unlit);
    sign->mainTexture = texture;
    auto& board = MakeShape(MeshPrimitives::Quad(2.0f), {4, 2, 0}, sign);
    board.castShadows = false;

    Camera& camera = *Camera::main();
    const auto pixel = [&](const Picture& aPicture, Vector3 aPoint) {
        const Vector3 screen = camera.WorldToScreenPoint(aPoint);
        return aPicture.At(static_cast<int>(screen.x), 359 - static_cast<int>(screen.y));
    };
    // The sun shines from the east (+x) at 60 degrees: the 4 m box shades 2.3 m of ground west of it.
    const Vector3 shaded(-5, 0, 0);
    const Vector3 open(-3, 0, -3.0f);
    const Picture fantastic = Shoot("shadows");
    const float litGround = 0.8f * (0.2f + std::sin(60.0f * Math::Deg2Rad));
    EXPECT_TRUE(Near(pixel(fantastic, open), {litGround, litGround, litGround}, 0.03f));
    EXPECT_TRUE(Near(pixel(fantastic, shaded), {0.16f, 0.16f, 0.16f}, 0.03f));  // ambient light only
    EXPECT_TRUE(Near(pixel(fantastic, {3.5f, 1.5f, 0}), {1, 0, 0}));
    EXPECT_TRUE(Near(pixel(fantastic, {4.5f, 1.5f, 0}), {0, 0, 1}));
    EXPECT_TRUE(Near(pixel(fantastic, {3.5f, 2.5f, 0}), {0, 1, 0}));
    EXPECT_TRUE(Near(pixel(fantastic, {4.5f, 2.5f, 0}), {1, 1, 1}));

    QualitySettings::SetQualityLevel(QualitySettings::IndexOf("Fastest"));
    const Picture fastest = Shoot("no-shadows");
    EXPECT_TRUE(Near(pixel(fastest, shaded), {litGround, litGround, litGround}, 0.03f));
    // Half strength lets half of the sunlight through.
    QualitySettings::SetQualityLevel(QualitySettings::IndexOf("Fantastic"));
    light.shadowStrength = 0.5f;
    const Picture half = Shoot("half-shadows");
    const float between = 0.8f * (0.2f + 0.5f * std::sin(60.0f * Math::Deg2Rad));
    EXPECT_TRUE(Near(pixel(half, shaded), {between, between, between}, 0.03f));
}

// Moves its object along +x each frame.
class Slide : public Component {
    void Update() override { transform().Translate({Time::deltaTime() * 20.0f, 0, 0}, Space::World); }
};

TEST_F(ScreenshotTest, ParticlesTrailsAndLines) {
    Camera& camera = MakeCamera({0, 0, -10});
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = Color(0, 0, 0);
    SceneObject& object = SceneObject::Create("Sparks", {-2, 0, 0});
    auto& sparks = object.AddComponent<ParticleSystem>();
    sparks.playOnAwake = false;  // added by code: switched off in the same call
    sparks.startSpeed = 0.0f;
    sparks.startSize = 0.6f;
    sparks.startLifetime = 10.0f;
    sparks.shape = ParticleShape::Sphere;
    sparks.shapeRadius = 1.0f;
    sparks.startColor = Color(1.0f, 0.5f, 0.1f, 1.0f);
    sparks.SetMaterial(std::make_shared<Material>("Spark", MaterialKind::Additive));
    sparks.Emit(300);
    // A second, transparent system to the right, half see-through.
    SceneObject& smokeObject = SceneObject::Create("Smoke", {3, 0, 0});
    auto& smoke = smokeObject.AddComponent<ParticleSystem>();
    smoke.playOnAwake = false;
    smoke.startSpeed = 0.0f;
    smoke.startSize = 1.5f;
    smoke.startLifetime = 10.0f;
    smoke.shapeRadius = 0.0f;
    smoke.startColor = Color(1, 1, 1, 0.5f);
    smoke.Emit(1);
    // A cyan line across the bottom and a magenta trail left by an object sliding along the top.
    auto& line = SceneObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-6, -2.5f, 0}, {6, -2.5f, 0}});
    line.startWidth = line.endWidth = 0.4f;
    line.startColor = line.endColor = Color(0, 1, 1);
    SceneObject& rocket = SceneObject::Create("Rocket", {-6, 2.5f, 0});
    rocket.AddComponent<Slide>();
    auto& trail = rocket.AddComponent<TrailRenderer>();
    trail.time = 10.0f;
    trail.startWidth = trail.endWidth = 0.4f;
    trail.startColor = trail.endColor = Color(1, 0, 1);

    const Picture picture = Shoot("particles");
    ASSERT_EQ(picture.width, 640);
    EXPECT_EQ(sparks.particleCount(), 300);
    const Vector3 centre = camera.WorldToScreenPoint({-2, 0, 0});
    const Color hot = picture.At(static_cast<int>(centre.x), 359 - static_cast<int>(centre.y));
    EXPECT_GT(hot.r + hot.g + hot.b, 2.7f);  // many sparks add up to white
    // Towards the rim of the cloud a few sparks give their own orange.
    const int row = 359 - static_cast<int>(centre.y);
    int x = 0;
    while (x < 320 && picture.At(x, row).r < 0.2f) ++x;
    ASSERT_LT(x, 320);
    EXPECT_GT(picture.At(x, row).r, picture.At(x, row).b + 0.2f);
    EXPECT_TRUE(Near(picture.At(5, 5), {0, 0, 0}));
    EXPECT_TRUE(Near(picture.At(320, 355), {0, 0, 0}));
    const auto pixel = [&](Vector3 aPoint) {
        const Vector3 screen = camera.WorldToScreenPoint(aPoint);
        return picture.At(static_cast<int>(screen.x), 359 - static_cast<int>(screen.y));
    };
    EXPECT_TRUE(Near(pixel({3, 0, 0}), {0.5f, 0.5f, 0.5f}));  // half see-through white on black
    EXPECT_TRUE(Near(pixel({0, -2.5f, 0}), {0, 1, 1}));
    EXPECT_TRUE(Near(pixel({0, -3.0f, 0}), {0, 0, 0}));
    // The trail runs from where the rocket started to where it is (moving 1/3 m a frame at 60 fps).
    const float head = rocket.transform().position().x;
    EXPECT_GT(head, -6.0f);
    EXPECT_TRUE(Near(pixel({(head - 6.0f) * 0.5f, 2.5f, 0}), {1, 0, 1}));
    EXPECT_TRUE(Near(pixel({head + 1.0f, 2.5f, 0}), {0, 0, 0}));
}

}  // namespace
