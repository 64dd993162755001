// Pictures of the hero's kit through the GL renderer, in a small arena with the shipped records and
// the generated hero: flying with the jetpack, and pulled up a building on the rope. Each scenario
// is played headless first (fixed frames), then drawn at 640 x 360 and checked for what it shows.
// They run under Xvfb (scripts/test) and on SDL's offscreen driver without a display;
// TOLVEK_KEEP_SCREENSHOTS=DIR keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameKinds.h"
#include "app/RunState.h"
#include "characters/CharacterManager.h"
#include "characters/Jetpack.h"
#include "characters/RopeRaycast.h"
#include "characters/Tolvek.h"
#include "characters/WeaponManager.h"
#include "combat/ProjectileManager.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "data/TextLoader.h"
#include "economy/ShopItemManager.h"
#include "game/Scripts.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/app/RealtimeDriver.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "pools/PoolManager.h"
#include "services/Loader.h"
#include "support/ScreenshotPicture.h"
#include "support/TempDir.h"

namespace {

using test::Picture;

using namespace platform;

// Plays one piece of the hero's kit at a time in a bare arena and freezes it in mid-action for a
// picture. SetUp loads the records and starts the managers, and a test then adds the hero and a
// building, steps the world with Play and checks the kit's own state before it draws. Shoot holds
// the game still while a window takes the picture. Count then projects world points through the
// camera that was used and tests the colours around them, so state is checked first and pixels
// last.
class KitPictures : public ::testing::Test {
protected:
    // Declared before the physics world, which is constructed from it and has to be destroyed
    // first.
    World world;
    PhysicsWorld physics{world};
    AnimationWorld animation;
    test::TempDir folder;
    Tolvek* hero = nullptr;

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // Chosen anew for each test, replacing a value from the environment. It only takes effect
        // if it is set before the window is opened.
        setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 1);
        Log::SetTerminalEnabled(false);
        RegisterGameKinds();
        Loader::InstallEngineLoaders();
        Resources::SetRoot(TOLVEK_TEST_ASSETS);
        Resources::SetGeneratedRoot(TOLVEK_TEST_GENERATED_ASSETS);
        std::ifstream file(std::filesystem::path(TOLVEK_TEST_ASSETS) / "Data/SharedData.txt",
                           std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        // The records go into a fresh dictionary, created before the loader writes into it and
        // before the managers below are initialised.
        Data::Shared = std::make_shared<DataDictionary>();
        TextLoader::LoadText(text.str(), *Data::Shared);
        Random::Seed(5);
        Time::SetTimeScale(1.0f);
        RenderSettings::Reset();
        QualitySettings::SetQualityLevel(QualitySettings::IndexOf("Fantastic"));
        PoolManager::Initialize();
        ProjectileManager::Initialize();
        WeaponManager::Initialize();
        CharacterManager::Initialize();

        // Only this box collides and only the floor below is drawn. Both tops lie at y = 0, so
        // heights in the tests, such as at.y, can be read as metres above the ground.
        SceneObject& ground = SceneObject::Create("Ground", {0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({400, 1, 400});
        SceneObject& floor = SceneObject::Create("Floor", {0, -0.05f, 0});
        floor.AddComponent<MeshFilter>(MeshPrimitives::Box({400, 0.1f, 400}));
        floor.AddComponent<MeshRenderer>().SetMaterial(
            std::make_shared<Material>("Ground", MaterialKind::Lit, Color(0.45f, 0.46f, 0.48f)));
        SceneObject& sun = SceneObject::Create("SunLight", {0, 100, 0}, Quaternion::Euler(50, 330, 0));
        sun.AddComponent<Light>();
        RenderSettings::ambientLight = {0.42f, 0.44f, 0.48f, 1};
    }

    // Puts back static settings that would otherwise reach the next test, among them the time
    // scale that Shoot sets to 0 and the frame rate it raises to 1000.
    void TearDown() override {
        RunState::Reset();
        RenderSettings::Reset();
        Screen::Reset();
        Time::SetTimeScale(1.0f);
        Time::SetFixedDeltaTime(0.02f);
        Application::SetTargetFrameRate(-1);
        Application::SetRunInBackground(false);
        Resources::SetRoot(std::filesystem::path());
    }

    Tolvek& Hero(Vector3 aAt, float aYaw) {
        // The extra 90 degrees belong to the spawn point, not to the caller's yaw. Both tests pass
        // 0 and build along +z.
        SceneObject& spawn = SceneObject::Create("TolvekSpawn", aAt, Quaternion::Euler(0, aYaw + 90.0f, 0));
        CharacterManager::AddCharacter("Tolvek", CharacterManager::CONTROLLER::User, spawn);
        hero = Scripts::tolvek.Get();
        // A helper that returns a reference cannot use gtest's ASSERT macros, so a missing hero
        // ends the test with an exception.
        if (hero == nullptr) throw std::runtime_error("no hero");
        hero->AllowInput(true);
        return *hero;
    }
    // Placed by its centre: {0, 15, 40} with size {24, 30, 4} stands on the ground, reaches y = 30
    // and turns its near face to the hero at z = 38.
    SceneObject& Building(Vector3 aAt, Vector3 aSize, Color aColor) {
        SceneObject& block = SceneObject::Create("BuildingOffice_001", aAt);
        block.SetLayer(Layer::Buildings);
        block.SetTag("Building");
        block.AddComponent<BoxCollider>().SetSize(aSize);
        block.AddComponent<MeshFilter>(MeshPrimitives::Box(aSize));
        block.AddComponent<MeshRenderer>().SetMaterial(
            std::make_shared<Material>("Building", MaterialKind::Lit, aColor));
        return block;
    }
    void Play(int aFrames) {
        // Physics and animation run but nothing is drawn. Since the state lives in the fixture, a
        // button pressed between two calls acts on the same world, one sixtieth of a second per
        // frame.
        FrameSystems systems;
        systems.physics = &physics;
        systems.animation = &animation;
        FrameLoop loop(world, systems);
        for (int i = 0; i < aFrames; ++i) loop.RunFrame(1.0 / 60.0);
    }
    // Takes a name because the rope test has two cameras. Both get the MainCamera tag, so the one
    // not wanted must be switched off before a picture is taken.
    static Camera& Eye(const char* aName, Vector3 aAt, Vector3 aLookAt) {
        SceneObject& eye = SceneObject::Create(aName, aAt);
        eye.transform().LookAt(aLookAt);
        eye.SetTag("MainCamera");
        Camera& camera = eye.AddComponent<Camera>();
        camera.fieldOfView = 50.0f;
        camera.farClipPlane = 1000.0f;
        return camera;
    }
    // The picture of the world as it stands: paused and at time scale 0, so the pull, the flight and
    // the flame hold still however long the window takes to open.
    Picture Shoot(const std::string& aName) {
        Data::pause = true;
        Time::SetTimeScale(0.0f);
        Window::Settings settings;
        settings.title = aName;
        settings.width = 640;
        settings.height = 360;
        settings.resizable = false;
        settings.vsync = false;
        settings.screenshots.afterFrames = 1;
        settings.screenshots.afterFile = folder.Path() / (aName + ".png");
        std::unique_ptr<Window> window = Window::Open(settings);
        // The caller sees a failed window as a picture whose width is not 640, and checks that
        // before it reads any colour.
        if (!window) return {};
        FrameSystems systems;
        systems.render = &window->renderer();
        FrameLoop loop(world, systems);  // drawn as it stands
        Application::SetTargetFrameRate(1000);
        Application::SetRunInBackground(true);
        RealtimeDriver driver(window.get());
        driver.Run(loop);
        Data::pause = false;
        Time::SetTimeScale(1.0f);
        return test::ReadScreenshot(settings.screenshots.afterFile);
    }
    // Pixels of the square of half-size aRadius around aPoint that pass aTest.
    template <class Test>
    static int Count(const Picture& aPicture, const Camera& aCamera, Vector3 aPoint, int aRadius,
                     Test aTest) {
        // Like a brush of side 2 * aRadius + 1 around the projected point: radius 3 tests 49
        // pixels, radius 14 tests 841. What counts is left to aTest, so the same walk serves for
        // the sky, the flame and the rope.
        const Vector3 screen = aCamera.WorldToScreenPoint(aPoint);
        int count = 0;
        for (int y = -aRadius; y <= aRadius; ++y)
            for (int x = -aRadius; x <= aRadius; ++x) {
                const int px = static_cast<int>(screen.x) + x;
                // Turns the screen's y, counted from the bottom, into a row counted from the top:
                // y 0 is row 359 of 360. Positions outside the picture are skipped and never reach
                // aTest.
                const int py = aPicture.height - 1 - static_cast<int>(screen.y) + y;
                if (px < 0 || py < 0 || px >= aPicture.width || py >= aPicture.height) continue;
                count += aTest(aPicture.At(px, py)) ? 1 : 0;
            }
        return count;
    }
    // Adds up the differences of the three channels, so 0.04 in each is about the limit at which
    // two colours stop being the same.
    static bool Differs(Color a, Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) >= 0.12f;
    }
};

TEST_F(KitPictures, TheHeroFliesWithTheJetpack) {
    // The order matters: the item is listed as bought, the hero is spawned, and the shop items are
    // initialised with him in the world. Only then is the Jetpack looked up on him, and a null one
    // stops the test.
    GameData::boughtShopItems = {"ShopItem1"};
    Tolvek& tolvek = Hero({0, 0, 0}, 0.0f);
    Building({-9, 10, 14}, {10, 20, 10}, Color(0.58f, 0.55f, 0.5f));
    ShopItemManager::InitializeShopItems();
    Jetpack* pack = tolvek.GetComponent<Jetpack>();
    ASSERT_NE(pack, nullptr);
    Play(2);
    // Jump stays held through the picture, so the pack is still thrusting when it is drawn.
    // Releasing it before Shoot would risk losing the flame that the last check looks for.
    world.inputQueue().PressButton("Jump");
    Play(50);
    ASSERT_TRUE(pack->jetpackState) << "in flight";
    const Vector3 at = tolvek.transform().position();
    // Fifty frames are 0.83 s, so he has to climb at more than 7 m/s on average; a plain hop would
    // not pass.
    EXPECT_GT(at.y, 6.0f);
    // The pistol shown without its flash.
    if (SceneObject* muzzle = tolvek.weapon().muzzleObject.Get())
        for (SceneObject* effect : muzzle->children()) effect->SetActive(false);
    // Level with him, to the side and behind, about 5.3 m away. It is placed from his position
    // after the flight, so he stays in the middle of the picture however high he got.
    Camera& camera = Eye("PictureCamera", at + Vector3{4.0f, 0.2f, -3.5f}, at + Vector3{0, 0.9f, 0});
    const Picture picture = Shoot("jetpack");
    ASSERT_EQ(picture.width, 640) << "no window";
    // Taken from the top right corner, away from the hero in the middle.
    const Color sky = picture.At(620, 5);
    EXPECT_GT(
        Count(picture, camera, at + Vector3{0, 1.2f, 0}, 14, [sky](Color c) { return Differs(c, sky); }), 250)
        << "the hero up in the air";
    // The thrust's flame below the pack: bright warm particles.
    EXPECT_GT(Count(picture, camera, at + Vector3{0, 0.6f, -0.3f}, 40,
                    [](Color c) { return c.r > 0.75f && c.g > 0.4f && c.b < 0.5f; }),
              20)
        << "the thrust";
}

TEST_F(KitPictures, TheRopePullsTheHeroUpABuilding) {
    Tolvek& tolvek = Hero({0, 0, 0}, 0.0f);
    Building({0, 15, 40}, {24, 30, 4}, Color(0.58f, 0.55f, 0.5f));
    // The game camera the rope aims with: behind the hero, looking up the building's face.
    Camera& aim = Eye("Camera1", {1.0f, 2.5f, -6.0f}, {0.0f, 14.0f, 38.0f});
    // A few frames before the rope is asked for, so that the hero and the aiming camera have been
    // updated at least once.
    Play(3);
    RopeRaycast* rope = RopeRaycast::instance.Get();
    ASSERT_NE(rope, nullptr);
    ASSERT_TRUE(rope->canUseRope);
    // Fires the rope directly instead of through a button, and the return value tells whether it
    // was shot. The camera above must exist by then, as it gives the aim: it looks at (0, 14, 38),
    // a point on the building's near face.
    ASSERT_TRUE(rope->TryShootTheRope());
    Play(60);  // the rope out and the first half second of the pull
    // The pull must still be going on: had he arrived already, there would be no rope left to
    // photograph. A change to the rope's speed or to the building's distance means choosing the 60
    // frames again.
    ASSERT_TRUE(rope->moving);
    // Chest height above the spawn point, not his present position; the line to the target is
    // measured from here.
    const Vector3 start{0, 1.5f, 0};
    const Vector3 target = rope->targetPosition;
    const Vector3 at = tolvek.transform().position();
    EXPECT_GT(at.y, 3.0f) << "on his way up";
    // Looked at from the side, the rope runs from where he stood to the wall.
    aim.sceneObject().SetActive(false);
    if (SceneObject* muzzle = tolvek.weapon().muzzleObject.Get())
        for (SceneObject* effect : muzzle->children()) effect->SetActive(false);
    // The aiming camera was switched off above, which leaves this as the only active one with the
    // MainCamera tag. It stands off to the left, so the rope crosses the picture instead of
    // running away from the viewer.
    Camera& camera = Eye("PictureCamera", at + Vector3{-8.0f, 1.0f, -6.0f}, at + Vector3{0.0f, -0.5f, -1.0f});
    const Picture picture = Shoot("rope");
    ASSERT_EQ(picture.width, 640) << "no window";
    int line = 0;
    // Nine points from 0.1 to 0.9 of the way; the limit of 0.95 lies between two steps, so
    // rounding in t cannot add or drop one. With the target at (0, 14, 38), t = 0.5 is (0, 7.75,
    // 19). A pixel counts if red exceeds blue by 0.15 and green does by 0.05: the building's own
    // colour, 0.58 against 0.5, falls short, and so does the bluish floor.
    for (float t = 0.1f; t < 0.95f; t += 0.1f)
        line += Count(picture, camera, start + (target - start) * t, 3,
                      [](Color c) { return c.r > c.b + 0.15f && c.g > c.b + 0.05f; });
    // Deliberately low, 6 of at most 441 pixels, since the rope is thin and covers only a small
    // part of each 7 x 7 square.
    EXPECT_GT(line, 5) << "the rope";
    const Color sky = picture.At(5, 5);
    // The sky comes from the top left corner here. The square around his chest has 17 x 17 = 289
    // pixels, and more than 20 of them must differ from it.
    EXPECT_GT(Count(picture, camera, at + Vector3{0, 1.0f, 0}, 8, [sky](Color c) { return Differs(c, sky); }),
              20)
        << "the hero on the rope";
}

}  // namespace
