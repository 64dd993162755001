// Pictures of the map and the minimap in play, through the GL renderer. First the Game scene as the
// build generates it, the hero at his spawn point with enemies, pick-ups and a far parking sign
// around him, the HUD shown: the map camera draws its corner of the screen, and the picture is
// checked for the icons' colours there (TOLVEK_KEEP_SCREENSHOTS=DIR keeps it). Then the shipped
// game played from the menu's play button at the quality a software renderer starts with: the
// HUD's minimap holds the city's map (written to $TOLVEK_PICTURES, or the temporary folder, as
// minimap-in-play-1280x720.png).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameKinds.h"
#include "app/RunState.h"
#include "cameras/CameraManager.h"
#include "characters/CharacterManager.h"
#include "characters/Tolvek.h"
#include "characters/WeaponManager.h"
#include "combat/AreaDamageManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileManager.h"
#include "content/MenusFixture.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "economy/PickUpManager.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/app/RealtimeDriver.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/GlCanvasRenderer.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"
#include "pools/PoolManager.h"
#include "services/AtlasManager.h"
#include "services/GenericFunctionsScript.h"
#include "services/Loader.h"
#include "support/ScreenshotPicture.h"
#include "support/TempDir.h"
#include "ui/GamePanel.h"
#include "ui/Map.h"
#include "ui/Minimap.h"

namespace {

using test::Picture;

using namespace platform;

// Two routes to a picture of the map. MapPictures builds the game state by hand through
// process-wide statics, steps the world without drawing it (Play), then opens a window on the same
// world just for the shot (Shoot). MinimapPictures opens its window in SetUp and keeps it, so the
// game is stepped and drawn frame by frame from the menu onwards. Either way the shot is read back
// from its PNG and the tests count pixels by colour, allowing a margin rather than comparing with
// a stored image.
class MapPictures : public ::testing::Test {
protected:
    // The world comes first because physics takes a reference to it while being constructed;
    // members are built in this order and destroyed in reverse.
    World world;
    PhysicsWorld physics{world};
    AnimationWorld animation;
    test::TempDir folder;

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // SDL reads this variable when its video starts, so it has to be set before Shoot opens a
        // window. The last argument replaces a value already in the environment. Without a display
        // the offscreen driver is chosen, so this fixture does not skip.
        setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 1);
        Log::SetTerminalEnabled(false);
        RegisterGameKinds();
        Loader::InstallEngineLoaders();
        Resources::SetRoot(TOLVEK_TEST_ASSETS);
        Resources::SetGeneratedRoot(TOLVEK_TEST_GENERATED_ASSETS);
        VLocalization::SetLanguage("English (US)");
        SceneManager::Reset();
        Application::ResetQuit();
        // Both texts are looked up under the roots set above. A failed assertion here ends SetUp
        // and the test body is not run, but TearDown still is.
        const auto globals = Resources::LoadText("Data/Globals");
        const auto shared = Resources::LoadText("Data/SharedData");
        ASSERT_TRUE(globals && shared);
        ASSERT_NO_THROW(Data::Initialize(globals->text, shared->text));
        SceneObject::Create("StartUp").MarkPersistent();
        KeyValueStore::OpenInMemory();
        // A fixed seed gives the same sequence of random numbers on each run.
        Random::Seed(5);
        Time::SetTimeScale(1.0f);
        QualitySettings::SetQualityLevel(QualitySettings::IndexOf("Fantastic"));
        AtlasManager::Initialize();
        ASSERT_TRUE(SceneManager::LoadSceneNow("Game"));
        PoolManager::Initialize();
        ProjectileManager::Initialize();
        ExplosionManager::Initialize();
        ImpactManager::Initialize();
        AreaDamageManager::Initialize();
        WeaponManager::Initialize();
        CharacterManager::Initialize();
        PickUpManager::Initialize();
    }

    // The statics outlive the fixture, so whatever this leaves changed would carry over into the
    // next test of the process. That includes the frame rate and background setting which Shoot
    // changes.
    void TearDown() override {
        RunState::Reset();
        KeyValueStore::Close();
        CameraManager::Reset();
        VLocalization::Reset();
        SceneManager::Reset();
        RenderSettings::Reset();
        Screen::Reset();
        Time::SetTimeScale(1.0f);
        Time::SetFixedDeltaTime(0.02f);
        Application::SetTargetFrameRate(-1);
        Application::SetRunInBackground(false);
        Application::ResetQuit();
        Resources::SetRoot(std::filesystem::path());
    }

    // Steps physics and animation with no render or input system. The frame time is a fixed 1/60
    // s, so the game time that passes does not depend on the machine's speed: 30 frames are half a
    // second.
    void Play(int aFrames) {
        FrameSystems systems;
        systems.physics = &physics;
        systems.animation = &animation;
        FrameLoop loop(world, systems);
        for (int i = 0; i < aFrames; ++i) loop.RunFrame(1.0 / 60.0);
    }

    // Draws the world as Play left it: this loop has a render system but neither physics nor
    // animation. When no window opens the result is an empty Picture, which the caller's width
    // check catches.
    Picture Shoot(const std::string& aName) {
        Window::Settings settings;
        settings.title = aName;
        settings.width = 1280;
        settings.height = 720;
        settings.resizable = false;
        settings.vsync = false;
        settings.screenshots.afterFrames = 3;
        settings.screenshots.afterFile = folder.Path() / (aName + ".png");
        std::unique_ptr<Window> window = Window::Open(settings);
        if (!window) return {};
        GlCanvasRenderer canvas;
        // The render keeps pointers to the window's renderer and to the canvas, and the loop and
        // the driver are built on top. As locals they are destroyed in reverse, each before what
        // it points to.
        InterfaceRender render(&window->renderer(), &canvas);
        FrameSystems systems;
        systems.render = &render;
        FrameLoop loop(world, systems);
        // Both settings are process-wide, not part of the window; TearDown puts them back to -1
        // and false.
        Application::SetTargetFrameRate(1000);
        Application::SetRunInBackground(true);
        RealtimeDriver driver(window.get());
        driver.Run(loop);
        return test::ReadScreenshot(settings.screenshots.afterFile);
    }
};

TEST_F(MapPictures, TheMapAndTheMinimapInPlay) {
    SceneObject* spawn = SceneObject::Find("TolvekSpawnDefault");
    ASSERT_NE(spawn, nullptr);
    CharacterManager::AddCharacter("Tolvek", CharacterManager::CONTROLLER::User, *spawn);
    Tolvek* hero = Scripts::tolvek.Get();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(Scripts::map.Get(), nullptr);
    // Copies of the hero's place and axes at spawn. What follows is laid out from these, so it
    // keeps its layout even if he moves later.
    const Vector3 at = hero->transform().position();
    const Vector3 forward = hero->transform().forward();
    const Vector3 right = hero->transform().right();

    // The HUD in play, with its minimap (at once, without its opening).
    GameData::skipGetReady = true;
    SceneObject* panel = GenericFunctionsScript::FindChild(SceneObject::Find("Interface"), "GamePanel");
    ASSERT_NE(panel, nullptr);
    // The panel is told apart by pointer and the event system by name; the remaining children are
    // switched off so that they do not cover the HUD in the picture.
    for (SceneObject* screen : SceneObject::Find("Interface")->children())
        screen->SetActive(screen == panel || screen->name() == "EventSystem");
    if (SceneObject* rewards = SceneObject::Find("DailyRewards")) rewards->SetActive(false);

    // Enemies ahead, pick-ups around, and a parking sign far behind: its pointer sits on the edge.
    for (int i = 0; i < 3; ++i) {
        SpawnData enemy;
        // The offsets spread the enemies in a slanting line: i = 0 stands 25 ahead and 6 to the
        // left, i = 1 stands 33 ahead in the middle, i = 2 stands 41 ahead and 6 to the right.
        enemy.position = at + forward * (25.0f + 8.0f * static_cast<float>(i)) + right * (6.0f * (i - 1));
        CharacterManager::AddCharacter("EnemySoldier", CharacterManager::CONTROLLER::AI, enemy);
    }
    CharacterManager::AllowInputEnemies(false);
    PickUpManager::AddPickUp("HealthSmall", at + right * 12.0f);
    PickUpManager::AddPickUp("Weapon", at - right * 15.0f + forward * 10.0f);
    PickUpManager::AddPickUp("HealthBig", at - forward * 20.0f);
    // About 323 units from the hero (300 back, 120 right), while the farthest enemy is about 41
    // away.
    SceneObject& sign = SceneObject::Create("ParkingSign", at - forward * 300.0f + right * 120.0f);
    Scripts::map->CreateMapIcon(sign, "ParkingSign");

    // The player's view from behind the hero.
    SceneObject& eye = SceneObject::Create("PictureCamera", at - forward * 6.0f + Vector3(0, 3.0f, 0));
    // From 3 up and 6 behind to a point 1 up and 10 ahead: the view drops 2 over 16 units, about 7
    // degrees down.
    eye.transform().LookAt(at + forward * 10.0f + Vector3(0, 1.0f, 0));
    eye.SetTag("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.farClipPlane = 1500.0f;
    // Sets every layer bit but the map's, so this camera leaves out objects on that layer;
    // otherwise they could show in the street view as well.
    camera.cullingMask = ~(1u << Layer::Map);
    // Runs after everything is placed, so the world has half a second of updates with the full
    // scene before it is drawn.
    Play(30);

    const Picture picture = Shoot("map-minimap");
    ASSERT_EQ(picture.width, 1280) << "no window";
    // The map's corner holds the enemies' dark red icons ahead of the hero (above its centre).
    int red = 0;
    // A block of 220 by 200 pixels near the top right corner, rows counted from the top. The 20
    // red pixels asked for below are a tiny part of its 44000.
    for (int y = 40; y < 240; ++y)
        for (int x = 1030; x < 1250; ++x) {
            const Color c = picture.At(x, y);
            // Channels run from 0 to 1. A dark red such as (0.5, 0.1, 0.1) counts; a grey cannot,
            // since its equal channels would have to be above 0.3 and below 0.2 at once.
            red += (c.r > 0.3f && c.g < 0.2f && c.b < 0.2f) ? 1 : 0;
        }
    EXPECT_GT(red, 20) << "enemy icons on the map";
}

// Plays the game from its menu in one window that lasts the whole test. The systems are held by
// pointer, so SetUp builds the loop after the parts it is given, and TearDown takes things apart
// from the loop back to the window.
class MinimapPictures : public content::MenusFixture {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display";
        content::MenusFixture::SetUp();
        Window::Settings settings;
        settings.width = 1280;
        settings.height = 720;
        settings.resizable = false;
        settings.vsync = false;
        window = Window::Open(settings);
        ASSERT_NE(window, nullptr);
        physics = std::make_unique<PhysicsWorld>(world);
        canvas = std::make_unique<GlCanvasRenderer>();
        render = std::make_unique<InterfaceRender>(&window->renderer(), canvas.get());
        // The loop is inherited from the menus fixture and gets its new value here, once the
        // systems it points to exist.
        loop = std::make_unique<FrameLoop>(world, FrameSystems{.input = interfaceInput.get(),
                                                               .physics = physics.get(),
                                                               .animation = &animation,
                                                               .render = render.get(),
                                                               .scenes = &SceneManager::FrameSystem()});
        const char* folder = std::getenv("TOLVEK_PICTURES");
        out = folder && *folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path();
        // Kept because the test lowers the quality level, which is process-wide; TearDown sets it
        // back.
        quality = QualitySettings::GetQualityLevel();
    }
    void TearDown() override {
        // When SetUp skips, it leaves before the base SetUp has run, so the base TearDown must not
        // run either.
        if (!window) return;
        QualitySettings::SetQualityLevel(quality);
        content::MenusFixture::TearDown();
        // The loop goes first because it points to the render and physics; the render goes before
        // the canvas and the window whose renderer it uses.
        loop.reset();
        render.reset();
        canvas.reset();
        physics.reset();
        window.reset();
    }
    void Draw() {
        Frames(1);
        window->Present();
    }
    // A request needs a frame to capture, so one is drawn after it and only then is the file read.
    Picture Shoot(const std::string& aName) {
        const std::filesystem::path file = out / (aName + "-1280x720.png");
        Draw();
        window->RequestScreenshot(file);
        Draw();
        return test::ReadScreenshot(file);
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<PhysicsWorld> physics;
    AnimationWorld animation;
    std::unique_ptr<GlCanvasRenderer> canvas;
    std::unique_ptr<InterfaceRender> render;
    std::filesystem::path out;
    int quality = 0;
};

TEST_F(MinimapPictures, TheHudsMinimapShowsTheCityMapInPlayFromTheMenu) {
    // An assertion inside the helper only leaves the helper; this wrapper makes the test stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(StartToMenu());
    // Set after start-up, where the saved screen size is applied. The row arithmetic below relies
    // on a height of 720.
    Screen::SetResolution(1280, 720, false);
    // What the first start picks on a software renderer: a shorter draw distance than the best.
    QualitySettings::SetQualityLevel(QualitySettings::IndexOf("Simple"));
    GameData::unlockedMissions = 1;
    GameData::godMode = true;
    Click("PlayButton");
    DeclineAnyOffer();
    ThroughTheOpening();
    for (int i = 0; i < 10; ++i) Draw();
    ASSERT_TRUE(Shown("GamePanel/Minimap"));
    const Minimap* minimap = GamePanel::Current()->minimapScript.Get();
    ASSERT_NE(minimap, nullptr);
    const Transform* view = minimap->transform().Find("MapView");
    ASSERT_NE(view, nullptr);
    const Rect rect = view->sceneObject().GetComponent<RectTransform>()->screenRect();
    const Picture picture = Shoot("minimap-in-play");
    ASSERT_EQ(picture.width, 1280) << "no picture";

    // The view's pixels (a few in from its edges, from the top left) are the city map's flat
    // colours: roads, pavements, grass, parks, buildings, towers, with at least two of them
    // each covering a good part of it; the street behind the HUD has none of them in bulk.
    static constexpr std::array<std::array<float, 3>, 6> kMapColours{
        {{88, 140, 70}, {62, 64, 70}, {178, 174, 166}, {70, 130, 62}, {150, 110, 90}, {96, 110, 130}}};
    std::array<int, kMapColours.size()> counts{};
    int samples = 0;
    const int x0 = static_cast<int>(rect.x) + 4;
    const int x1 = static_cast<int>(rect.x + rect.width) - 4;
    // The rect measures y from the bottom of the screen, the picture from the top, so the rect's
    // upper edge becomes the first row. With y = 500 and height = 200 the rows run from 24 up to
    // 216, 4 pixels inside either edge.
    const int y0 = 720 - static_cast<int>(rect.y + rect.height) + 4;
    const int y1 = 720 - static_cast<int>(rect.y) - 4;
    // Every second pixel both ways, a quarter of the view: an inset area of 192 by 192 gives 9216
    // samples.
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            ++samples;
            const Color c = picture.At(x, y);
            for (std::size_t k = 0; k < kMapColours.size(); ++k) {
                const auto& m = kMapColours[k];
                // Each channel must lie strictly within 10 of the table's value on the 0 to 255
                // scale: for 88, above 78 and below 98.
                if (std::abs(c.r * 255.0f - m[0]) < 10.0f && std::abs(c.g * 255.0f - m[1]) < 10.0f &&
                    std::abs(c.b * 255.0f - m[2]) < 10.0f)
                    ++counts[k];
            }
        }
    // Guards the shares below against a view that is empty or tiny on screen; 1000 samples stand
    // for roughly 64 by 64 pixels.
    ASSERT_GT(samples, 1000) << "the minimap's view on screen";
    int onTheMap = 0;
    int large = 0;
    for (const int count : counts) {
        onTheMap += count;
        // Whole-number form of "more than a tenth": of 9216 samples, 922 are enough and 921 are
        // not.
        large += count * 10 > samples ? 1 : 0;
    }
    // More than seven tenths, again without division: 6452 of 9216 samples pass.
    EXPECT_GT(onTheMap * 10, samples * 7) << "the city map's colours fill the minimap";
    EXPECT_GE(large, 2) << "more than one kind of ground: a map, not a flat colour";
}

}  // namespace
