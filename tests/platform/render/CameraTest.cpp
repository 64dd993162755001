#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

// Compares each axis by itself against an absolute tolerance, so a failure names the axis that is
// off.
void ExpectNear(Vector3 aActual, Vector3 aExpected, float aTolerance = 1e-3f) {
    EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
    EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
    EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // A 16:9 screen with round halves: its centre is pixel (320, 180).
    void SetUp() override { Screen::SetResolution(640, 360, false); }
    void TearDown() override { Screen::Reset(); }

    Camera& MakeCamera(Vector3 aPosition, Quaternion aRotation = Quaternion::Identity()) {
        return SceneObject::Create("Camera", aPosition, aRotation).AddComponent<Camera>();
    }
    // Makes a unit box, so its faces lie 0.5 m from the position given. The distances in the
    // culling test keep well clear of that margin.
    MeshRenderer& MakeBox(Vector3 aPosition, int aLayer = 0) {
        SceneObject& box = SceneObject::Create("Box", aPosition);
        box.SetLayer(aLayer);
        box.AddComponent<MeshFilter>(MeshPrimitives::Box());
        return box.AddComponent<MeshRenderer>();
    }

    World world;
};

TEST_F(CameraTest, PerspectiveConversionsRoundTrip) {
    Camera& camera = MakeCamera({1, 2, 3}, Quaternion::Euler(20, 30, 0));
    camera.fieldOfView = 50.0f;
    const Vector3 points[] = {{1, 2, 13}, {4, -1, 20}, {-6, 5, 9}};
    for (const Vector3& point : points) {
        ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(point)), point);
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(point)), point);
    }
    // The point straight ahead is at the centre, at its distance.
    ExpectNear(
        camera.WorldToViewportPoint(camera.transform().position() + camera.transform().forward() * 7.0f),
        {0.5f, 0.5f, 7.0f});
    // The top edge of the view at 10 m lies tan(25 degrees) * 10 m above the axis.
    Camera& level = MakeCamera({0, 0, 0});
    level.fieldOfView = 50.0f;
    ExpectNear(level.WorldToViewportPoint({0, std::tan(25.0f * Math::Deg2Rad) * 10.0f, 10}),
               {0.5f, 1.0f, 10.0f});
    ExpectNear(level.WorldToScreenPoint({0, 0, 5}), {320, 180, 5});
    // Screen x grows to the right: a point to the right of the axis is right of the centre.
    EXPECT_GT(level.WorldToScreenPoint({1, 0, 5}).x, 320.0f);

    const Ray ray = level.ScreenPointToRay({640, 180, 0});
    ExpectNear(ray.origin, level.ViewportToWorldPoint({1.0f, 0.5f, level.nearClipPlane}));
    const float halfWidth = std::tan(25.0f * Math::Deg2Rad) * (640.0f / 360.0f);
    ExpectNear(ray.direction, Vector3(halfWidth, 0, 1).Normalized());
}

TEST_F(CameraTest, OrthographicViewWithAViewportRectangle) {
    Camera& map = MakeCamera({0, 100, 0}, Quaternion::Euler(90, 0, 0));
    map.orthographic = true;
    map.orthographicSize = 70.0f;
    // The rectangle is in fractions of the screen: x = 0.75 * 640 = 480, width 160, height 0.5 *
    // 360 = 180.
    map.rect = {0.75f, 0.0f, 0.25f, 0.5f};
    const ViewRect pixels = map.pixelRect();
    EXPECT_EQ(pixels, (ViewRect{480, 0, 160, 180}));
    // The aspect comes from the camera's own pixel rectangle, about 0.889, and not from the 1.778
    // of the screen.
    EXPECT_FLOAT_EQ(map.aspect(), 160.0f / 180.0f);
    // Looking down with the top of the view towards +z: +x is right, +z is up.
    ExpectNear(map.WorldToViewportPoint({0, 0, 70}), {0.5f, 1.0f, 100.0f});
    // The orthographic size is half the height of the view, so z = -70 is the bottom edge. The x
    // of 560 is the middle of the rectangle, 480 + 80; the depth is the camera's height of 100.
    ExpectNear(map.WorldToScreenPoint({0, 0, -70}), {560, 0, 100});
    // 70 * 0.889 = 62.2 m to the right reaches the right edge, pixel 640, at half the height.
    ExpectNear(map.WorldToScreenPoint({70 * map.aspect(), 0, 0}), {640, 90, 100});
    // The offset of the rectangle is taken off first: (520 - 480) / 160 = 0.25 and 45 / 180 =
    // 0.25.
    ExpectNear(map.ScreenToViewportPoint({520, 45, 0}), {0.25f, 0.25f, 0});
    // Rays of an orthographic camera run parallel along its forward axis.
    const Ray a = map.ViewportPointToRay({0.0f, 0.0f, 0.0f});
    const Ray b = map.ViewportPointToRay({1.0f, 1.0f, 0.0f});
    ExpectNear(a.direction, {0, -1, 0});
    ExpectNear(b.direction, {0, -1, 0});
    // From the bottom left to the top right corner the origins differ by the full view, 124.4 m
    // wide and 140 m high, the latter along world z.
    ExpectNear(b.origin - a.origin, {2 * 70 * map.aspect(), 0, 140});
    // A rectangle reaching past the screen is clipped to it.
    map.rect = {0.9f, -0.5f, 0.5f, 1.0f};
    // Unclipped it would span x 576 to 896 and y -180 to 180. Cut at 640 and at 0, that leaves 64
    // x 180.
    EXPECT_EQ(map.pixelRect(), (ViewRect{576, 0, 64, 180}));
}

TEST_F(CameraTest, CullingByMaskViewAndSphericalLayerDistances) {
    Camera& camera = MakeCamera({0, 0, 0});
    camera.farClipPlane = 1000.0f;
    // Layer 11 gets a limit of its own, much nearer than the far plane at 1000.
    camera.layerCullDistances[11] = 150.0f;
    camera.layerCullSpherical = true;
    MeshRenderer& ahead = MakeBox({0, 0, 50});
    MeshRenderer& behind = MakeBox({0, 0, -50});
    MeshRenderer& enemyNear = MakeBox({0, 0, 140}, 11);
    MeshRenderer& enemyFar = MakeBox({0, 0, 160}, 11);
    // Spherical: 120 ahead and 100 aside is 156 m away, beyond 150, though only 120 m deep.
    MeshRenderer& enemyAside = MakeBox({100, 0, 120}, 11);
    MeshRenderer& mapIcon = MakeBox({0, 0, 20}, 17);
    EXPECT_TRUE(camera.ShouldDraw(ahead));
    EXPECT_FALSE(camera.ShouldDraw(behind));
    EXPECT_TRUE(camera.ShouldDraw(enemyNear));
    EXPECT_FALSE(camera.ShouldDraw(enemyFar));
    EXPECT_FALSE(camera.ShouldDraw(enemyAside));
    camera.layerCullSpherical = false;
    // With the limit measured by depth, 120 is within 150. This also shows that the box is inside
    // the sides of the view, so the distance alone hid it before.
    EXPECT_TRUE(camera.ShouldDraw(enemyAside));
    EXPECT_TRUE(camera.ShouldDraw(mapIcon));
    // Clears bit 17 and leaves the other layers visible.
    camera.cullingMask &= ~(1u << 17);
    EXPECT_FALSE(camera.ShouldDraw(mapIcon));
    // Layers without their own distance go to the far plane times the draw distance.
    MeshRenderer& tower = MakeBox({0, 0, 600});
    EXPECT_TRUE(camera.ShouldDraw(tower, 1.0f));
    // The limit is 1000 times the level's draw distance, so the lowest level needs a factor below
    // about 0.6 to hide a box at 600.
    EXPECT_FALSE(camera.ShouldDraw(tower, QualitySettings::levels()[0].drawDistance));
    // Moving the object moves its bounds at once.
    tower.transform().SetPosition({0, 0, 400});
    // The limit is now 1000 * 0.5 = 500, which would still hide the old position at 600 but not
    // the new one at 400.
    EXPECT_TRUE(camera.ShouldDraw(tower, 0.5f));
}

TEST_F(CameraTest, DegenerateSettingsStillGiveFiniteViews) {
    Camera& camera = MakeCamera({0, 0, 0});
    camera.nearClipPlane = 0.0f;  // a near plane from 0 / 0 or min(0.25, h / 0)
    camera.farClipPlane = std::nanf("");
    camera.fieldOfView = 0.0f;
    for (float value : camera.projectionMatrix().m) EXPECT_TRUE(std::isfinite(value));
    // A comparison with NaN is false, so this also proves that neither of the planes in use is
    // NaN.
    EXPECT_GT(camera.drawnFarClipPlane(), camera.drawnNearClipPlane());
    const Vector3 point = camera.WorldToViewportPoint({0, 0, 10});
    EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
    camera.orthographic = true;
    // A view of zero height would put a division by zero into the orthographic matrix.
    camera.orthographicSize = 0.0f;
    for (float value : camera.projectionMatrix().m) EXPECT_TRUE(std::isfinite(value));
    // The usable planes are worked out when needed, and the field is not overwritten.
    EXPECT_EQ(camera.nearClipPlane, 0.0f);  // the field keeps what was set
}

TEST_F(CameraTest, MainCameraAndRenderingOrder) {
    Camera& sky = MakeCamera({0, 0, 0});
    sky.depth = -1.0f;
    Camera& minimap = MakeCamera({0, 0, 0});
    minimap.depth = 5.0f;
    Camera& game = MakeCamera({0, 0, 0});
    EXPECT_EQ(Camera::main(), nullptr);
    game.sceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &game);
    // Sorted by rising depth, not by creation: game was made last, and its default depth falls
    // between -1 and 5.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&sky, &game, &minimap}));
    // An inactive camera neither renders nor is the main one.
    game.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&sky, &minimap}));
}

TEST_F(CameraTest, ACameraIsDrawnBehindTheNextOnlyWhenThatHidesItWherePainted) {
    using Clear = CameraClearFlags;
    const ViewRect whole{0, 0, 1, 1};
    const ViewRect corner{0.5f, 0.5f, 0.5f, 0.5f};
    const struct {
        Clear back;
        ViewRect backRect;
        Clear front;
        ViewRect frontRect;
        bool behind;
    } cases[] = {
        {Clear::Skybox, whole, Clear::Depth, whole, true},       // the sky camera under the game view
        {Clear::Depth, whole, Clear::Depth, whole, true},        // keeps nothing of the cameras before
        {Clear::Skybox, corner, Clear::Depth, corner, true},     // the same rectangle anywhere
        {Clear::SolidColor, whole, Clear::Depth, whole, false},  // its colour would need a pass of its own
        {Clear::Nothing, whole, Clear::Depth, whole, false},     // it draws against earlier depth
        {Clear::Skybox, whole, Clear::Skybox, whole, false},     // the front one paints everything
        {Clear::Skybox, whole, Clear::SolidColor, whole, false},
        {Clear::Skybox, whole, Clear::Nothing, whole, false},  // the front one keeps the back's depth
        {Clear::Skybox, whole, Clear::Depth, corner, false},   // the front one covers part of it
        {Clear::Skybox, corner, Clear::Depth, whole, false},
        {Clear::Skybox, {2, 2, 1, 1}, Clear::Depth, {2, 2, 1, 1}, false},  // off the screen: nothing to draw
    };
    for (const auto& c : cases) {
        Camera& back = MakeCamera({0, 0, 0});
        Camera& front = MakeCamera({0, 0, 0});
        back.clearFlags = c.back;
        back.rect = c.backRect;
        front.clearFlags = c.front;
        front.rect = c.frontRect;
        EXPECT_EQ(DrawsBehind(back, front), c.behind)
            << static_cast<int>(c.back) << " under " << static_cast<int>(c.front) << " at " << c.backRect.x
            << "/" << c.frontRect.x;
        EXPECT_FALSE(DrawsBehind(front, front));
    }
}

// An enabled light on the object named SunLight wins, even over one created earlier. Without it
// another light stands in, and with no lights the sun is null.
TEST(Light, TheSunIsTheLightOfSunLight) {
    World world;
    EXPECT_EQ(Light::sun(), nullptr);
    Light& lamp = SceneObject::Create("MenuLamp").AddComponent<Light>();
    EXPECT_EQ(Light::sun(), &lamp);
    Light& sun = SceneObject::Create("SunLight", {}, Quaternion::Euler(90, 0, 0)).AddComponent<Light>();
    EXPECT_EQ(Light::sun(), &sun);
    // A light shines along its forward axis; a 90 degree turn about x swings that from +z to
    // straight down.
    EXPECT_NEAR(sun.direction().y, -1.0f, 1e-6f);
    sun.SetEnabled(false);
    EXPECT_EQ(Light::sun(), &lamp);
}

TEST(RenderSettings, FogSettingsPersistWhileFogIsOff) {
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 10.0f;
    RenderSettings::fogEndDistance = 110.0f;
    RenderSettings::fogColor = {0.8f, 0.7f, 0.6f, 1.0f};
    RenderSettings::fog = false;
    // With fog off the amount is 0 at a distance that gives 0.5 once it is on again; the other
    // fields keep their values meanwhile.
    EXPECT_EQ(RenderSettings::FogAmount(60.0f), 0.0f);
    RenderSettings::fog = true;
    EXPECT_EQ(RenderSettings::fogEndDistance, 110.0f);
    EXPECT_EQ(RenderSettings::fogColor, Color(0.8f, 0.7f, 0.6f, 1.0f));
    // Linear fog is the share of the way from start to end: (60 - 10) / (110 - 10) = 0.5. Outside
    // that range it is held at 0 and 1.
    EXPECT_NEAR(RenderSettings::FogAmount(60.0f), 0.5f, 1e-6f);
    EXPECT_EQ(RenderSettings::FogAmount(5.0f), 0.0f);
    EXPECT_EQ(RenderSettings::FogAmount(500.0f), 1.0f);
    // Start at or past the end: everything beyond the end is fog, nothing before it.
    RenderSettings::fogStartDistance = 110.0f;
    // Start and end are both 110 here, so the linear formula would divide by zero.
    EXPECT_EQ(RenderSettings::FogAmount(100.0f), 0.0f);
    EXPECT_EQ(RenderSettings::FogAmount(120.0f), 1.0f);
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.01f;
    // Density times distance is 0.01 * 100 = 1, so the amount is 1 - 1/e, about 0.63. Start and
    // end play no part in this mode.
    EXPECT_NEAR(RenderSettings::FogAmount(100.0f), 1.0f - std::exp(-1.0f), 1e-6f);
    RenderSettings::Reset();
}

TEST(QualitySettings, LevelsByNameAndIndex) {
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Fastest", "Simple", "Fantastic"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(QualitySettings::IndexOf("Fastest"));
    EXPECT_EQ(QualitySettings::current().shadows, LightShadows::None);
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::current().name, "Fastest");
    EXPECT_EQ(QualitySettings::IndexOf("WebGLFastest"), -1);
    QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(QualitySettings::current().antiAliasing, 4);
    // The web platform has its own names for the same levels.
    Application::SetPlatformKind(RuntimePlatform::WebGL);
    EXPECT_EQ(QualitySettings::names(),
              (std::vector<std::string>{"WebGLFastest", "WebGLSimple", "WebGLFantastic"}));
    EXPECT_EQ(QualitySettings::IndexOf("WebGLSimple"), 1);
    EXPECT_EQ(QualitySettings::IndexOf("Simple"), -1);
    Application::SetPlatformKind(RuntimePlatform::LinuxPlayer);
}

TEST(Screen, KeepsTheResolutionAndRefusesEmptySizes) {
    Screen::Reset();
    EXPECT_EQ(Screen::width(), 1280);
    Screen::SetResolution(1024, 768, true);
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_TRUE(Screen::fullScreen());
    // One empty dimension refuses the whole request: the full-screen flag stays as it was too.
    Screen::SetResolution(0, 768, false);
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_TRUE(Screen::fullScreen());
    // A window that can only reach a smaller size reports what it got.
    Screen::SetApplier([](Resolution, bool) { return Resolution{800, 600}; }, {{800, 600}});
    // The applier answers 800 x 600 whatever is asked, and its answer is what the screen reports.
    Screen::SetResolution(1920, 1080, false);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::resolutions(), (std::vector<Resolution>{{800, 600}}));
    Screen::Reset();
}

}  // namespace
