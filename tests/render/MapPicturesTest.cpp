// A picture of the map and the minimap in play, through the GL renderer: the Game scene as the build
// generates it, the hero at his spawn point with enemies, pick-ups and a far parking sign around
// him, the HUD shown. The map camera draws its corner of the screen; the picture is checked for the
// icons' colours there. TOLVEK_KEEP_SCREENSHOTS=DIR keeps it.
#include <gtest/gtest.h>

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
#include "pools/PoolManager.h"
#include "services/AtlasManager.h"
#include "services/GenericFunctionsScript.h"
#include "services/Loader.h"
#include "support/ScreenshotPicture.h"
#include "support/TempDir.h"
#include "ui/Map.h"

namespace {

using test::Picture;

using namespace platform;

class MapPictures : public ::testing::Test {
protected:
    World world;
    PhysicsWorld physics{world};
    AnimationWorld animation;
    test::TempDir folder;

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 1);
        Log::SetTerminalEnabled(false);
        RegisterGameKinds();
        Loader::InstallEngineLoaders();
        Resources::SetRoot(TOLVEK_TEST_ASSETS);
        Resources::SetGeneratedRoot(TOLVEK_TEST_GENERATED_ASSETS);
        VLocalization::SetLanguage("English (US)");
        SceneManager::Reset();
        Application::ResetQuit();
        const auto globals = Resources::LoadText("Data/Globals");
        const auto shared = Resources::LoadText("Data/SharedData");
        ASSERT_TRUE(globals && shared);
        ASSERT_NO_THROW(Data::Initialize(globals->text, shared->text));
        SceneObject::Create("StartUp").MarkPersistent();
        KeyValueStore::OpenInMemory();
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

    void Play(int aFrames) {
        FrameSystems systems;
        systems.physics = &physics;
        systems.animation = &animation;
        FrameLoop loop(world, systems);
        for (int i = 0; i < aFrames; ++i) loop.RunFrame(1.0 / 60.0);
    }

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
        InterfaceRender render(&window->renderer(), &canvas);
        FrameSystems systems;
        systems.render = &render;
        FrameLoop loop(world, systems);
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
    const Vector3 at = hero->transform().position();
    const Vector3 forward = hero->transform().forward();
    const Vector3 right = hero->transform().right();

    // The HUD in play, with its minimap (at once, without its opening).
    GameData::skipGetReady = true;
    SceneObject* panel = GenericFunctionsScript::FindChild(SceneObject::Find("Interface"), "GamePanel");
    ASSERT_NE(panel, nullptr);
    for (SceneObject* screen : SceneObject::Find("Interface")->children())
        screen->SetActive(screen == panel || screen->name() == "EventSystem");
    if (SceneObject* rewards = SceneObject::Find("DailyRewards")) rewards->SetActive(false);

    // Enemies ahead, pick-ups around, and a parking sign far behind: its pointer sits on the edge.
    for (int i = 0; i < 3; ++i) {
        SpawnData enemy;
        enemy.position = at + forward * (25.0f + 8.0f * static_cast<float>(i)) + right * (6.0f * (i - 1));
        CharacterManager::AddCharacter("EnemySoldier", CharacterManager::CONTROLLER::AI, enemy);
    }
    CharacterManager::AllowInputEnemies(false);
    PickUpManager::AddPickUp("HealthSmall", at + right * 12.0f);
    PickUpManager::AddPickUp("Weapon", at - right * 15.0f + forward * 10.0f);
    PickUpManager::AddPickUp("HealthBig", at - forward * 20.0f);
    SceneObject& sign = SceneObject::Create("ParkingSign", at - forward * 300.0f + right * 120.0f);
    Scripts::map->CreateMapIcon(sign, "ParkingSign");

    // The player's view from behind the hero.
    SceneObject& eye = SceneObject::Create("PictureCamera", at - forward * 6.0f + Vector3(0, 3.0f, 0));
    eye.transform().LookAt(at + forward * 10.0f + Vector3(0, 1.0f, 0));
    eye.SetTag("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.farClipPlane = 1500.0f;
    camera.cullingMask = ~(1u << Layer::Map);
    Play(30);

    const Picture picture = Shoot("map-minimap");
    ASSERT_EQ(picture.width, 1280) << "no window";
    // The map's corner holds the enemies' dark red icons ahead of the hero (above its centre).
    int red = 0;
    for (int y = 40; y < 240; ++y)
        for (int x = 1030; x < 1250; ++x) {
            const Color c = picture.At(x, y);
            red += (c.r > 0.3f && c.g < 0.2f && c.b < 0.2f) ? 1 : 0;
        }
    EXPECT_GT(red, 20) << "enemy icons on the map";
}

}  // namespace
