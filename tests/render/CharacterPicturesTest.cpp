// Pictures of the fight on foot through the GL renderer, in a small arena with the shipped records
// and the generated characters: the hero with each weapon, a firefight with three enemies, a
// rocket's explosion and limp bodies. Each scenario is played headless first (fixed frames), then
// drawn at 640 x 360 and checked for the colours of what it shows. They run under Xvfb (scripts/test)
// and on SDL's offscreen driver without a display; TOLVEK_KEEP_SCREENSHOTS=DIR keeps the pictures.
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
#include "characters/Enemy.h"
#include "characters/Tolvek.h"
#include "characters/WeaponManager.h"
#include "combat/AreaDamageManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileManager.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "data/TextLoader.h"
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
#include "platform/render/ParticleSystem.h"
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
using WEAPONS = WeaponManager::WEAPONS;

// Builds a fresh arena for each test, plays it without a window, then opens one just to take a
// picture and measures pixels in it. SetUp fills process-wide state (loaders, records, managers,
// render settings) and TearDown puts the shared settings back, while the world and its physics
// belong to the fixture. A test spawns the hero before it plays, steps the fight with Play, places
// a camera with Eye and calls Shoot. The same camera then projects world points into the picture,
// so it must not move between Shoot and the pixel counts.
class CharacterPictures : public ::testing::Test {
protected:
    // The physics world is built on this world, so the world has to be declared first: members are
    // constructed in this order and destroyed in reverse.
    World world;
    PhysicsWorld physics{world};
    AnimationWorld animation;
    test::TempDir folder;
    Tolvek* hero = nullptr;

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // An empty DISPLAY counts as no display. The 1 overwrites a driver already set in the
        // environment, and this has to happen before Shoot opens a window.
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
        // A new dictionary for each test, so records changed by an earlier test do not carry over.
        // It must exist before LoadText, which fills it through the reference.
        Data::Shared = std::make_shared<DataDictionary>();
        TextLoader::LoadText(text.str(), *Data::Shared);
        // The same seed before every test gives the random draws the same starting point, which
        // the fixed frame counts and pixel thresholds below lean on.
        Random::Seed(5);
        Time::SetTimeScale(1.0f);
        RenderSettings::Reset();
        QualitySettings::SetQualityLevel(QualitySettings::IndexOf("Fantastic"));
        PoolManager::Initialize();
        ProjectileManager::Initialize();
        ExplosionManager::Initialize();
        ImpactManager::Initialize();
        AreaDamageManager::Initialize();
        WeaponManager::Initialize();
        CharacterManager::Initialize();

        // Collision and looks are separate objects. This box is 1 high and centred at -0.5, so its
        // top is at y = 0; the drawn floor is 0.1 high and centred at -0.05, which puts its top at
        // 0 too. Change one and the other must follow, or feet sink or hover in the pictures.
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

    // These settings are static and outlive the fixture, so they are put back by hand: time scale
    // 1, a fixed step of 0.02 s, no frame rate target and no running in the background, the last
    // two changed by Shoot.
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
        // The spawn is turned a quarter further than aYaw: an aYaw of 0 gives a spawn at 90
        // degrees. The tests pass 0 and put their walls and enemies along +z.
        SceneObject& spawn = SceneObject::Create("TolvekSpawn", aAt, Quaternion::Euler(0, aYaw + 90.0f, 0));
        CharacterManager::AddCharacter("Tolvek", CharacterManager::CONTROLLER::User, spawn);
        hero = Scripts::tolvek.Get();
        // Throws instead of using ASSERT, since gtest's fatal assertions only compile in functions
        // that return void. The exception fails the test before a null hero is dereferenced.
        if (hero == nullptr) throw std::runtime_error("no hero");
        hero->AllowInput(true);
        return *hero;
    }
    // AddCharacter only reports success, so the new enemy is found as the last child of the
    // character holder. That holds as long as new characters are appended there and nothing else
    // is added in between.
    Enemy& Soldier(const char* aType, Vector3 aAt) {
        SpawnData spawn;
        spawn.position = aAt;
        if (!CharacterManager::AddCharacter(aType, CharacterManager::CONTROLLER::AI, spawn))
            throw std::runtime_error("no enemy");
        SceneObject* holder = CharacterManager::characterHolder.Get();
        if (holder == nullptr) throw std::runtime_error("no holder");
        SceneObject* last = holder->GetChild(holder->childCount() - 1);
        Enemy* enemy = last ? last->GetComponent<Enemy>() : nullptr;
        if (enemy == nullptr) throw std::runtime_error("no enemy component");
        return *enemy;
    }
    // aAt is the centre of the box, not its foot: a wall 4 high needs y = 2 to stand on the
    // ground. Collider and mesh share aSize, so what is hit is what is drawn.
    SceneObject& Wall(Vector3 aAt, Vector3 aSize, Color aColor) {
        SceneObject& wall = SceneObject::Create("Wall", aAt);
        wall.SetLayer(Layer::Buildings);
        wall.AddComponent<BoxCollider>().SetSize(aSize);
        wall.AddComponent<MeshFilter>(MeshPrimitives::Box(aSize));
        wall.AddComponent<MeshRenderer>().SetMaterial(
            std::make_shared<Material>("Wall", MaterialKind::Lit, aColor));
        return wall;
    }
    // Fixed frames of the game without drawing.
    void Play(int aFrames) {
        // No render system is set, so this needs no window. The loop is new on each call but the
        // world, physics and animation are the fixture's, so Play(5) followed by Play(70) carries
        // on the same fight. Each frame is told it lasted 1/60 s, whatever the machine's speed: 60
        // frames are one second of play.
        FrameSystems systems;
        systems.physics = &physics;
        systems.animation = &animation;
        FrameLoop loop(world, systems);
        for (int i = 0; i < aFrames; ++i) loop.RunFrame(1.0 / 60.0);
    }
    // The weapon shown without the flash of its last shot.
    static void ClearFlash(Tolvek& aHero) {
        SceneObject* muzzle = aHero.weapon().muzzleObject.Get();
        if (muzzle == nullptr) return;
        for (SceneObject* effect : muzzle->children()) effect->SetActive(false);
    }
    static Camera& Eye(Vector3 aAt, Vector3 aLookAt) {
        SceneObject& eye = SceneObject::Create("PictureCamera", aAt);
        eye.transform().LookAt(aLookAt);
        eye.SetTag("MainCamera");
        Camera& camera = eye.AddComponent<Camera>();
        camera.fieldOfView = 50.0f;
        camera.farClipPlane = 1000.0f;
        return camera;
    }
    // Runs a second loop over the same world with only the renderer in it, so physics and
    // animation are not stepped here. The window lives for this one call, and the picture is read
    // back from the file that the screenshot settings name.
    Picture Shoot(const std::string& aName) {
        Window::Settings settings;
        settings.title = aName;
        settings.width = 640;
        settings.height = 360;
        settings.resizable = false;
        settings.vsync = false;
        settings.screenshots.afterFrames = 1;
        settings.screenshots.afterFile = folder.Path() / (aName + ".png");
        std::unique_ptr<Window> window = Window::Open(settings);
        // An empty picture stands for a window that would not open. The tests check the width for
        // 640 before they sample a pixel.
        if (!window) return {};
        FrameSystems systems;
        systems.render = &window->renderer();
        FrameLoop loop(world, systems);  // drawn as it stands: nothing moves while the picture is taken
        // The high target keeps frame pacing from slowing the shot, and running in the background
        // lets it be drawn without the window having focus.
        Application::SetTargetFrameRate(1000);
        Application::SetRunInBackground(true);
        RealtimeDriver driver(window.get());
        driver.Run(loop);
        return test::ReadScreenshot(settings.screenshots.afterFile);
    }
    // How many pixels of the picture's area around aPoint are far from every one of aBackground.
    static int Drawn(const Picture& aPicture, const Camera& aCamera, Vector3 aPoint, int aRadius,
                     std::vector<Color> aBackground) {
        // The square has a side of 2 * aRadius + 1 pixels, so radius 12 looks at 25 x 25 = 625.
        // The thresholds in the tests are shares of that number and have to change with the
        // radius.
        const Vector3 screen = aCamera.WorldToScreenPoint(aPoint);
        int count = 0;
        for (int y = -aRadius; y <= aRadius; ++y)
            for (int x = -aRadius; x <= aRadius; ++x) {
                const int px = static_cast<int>(screen.x) + x;
                // Screen points count y from the bottom and picture rows count from the top. In a
                // picture 360 high, screen y 100 becomes row 360 - 1 - 100 = 259.
                const int py = aPicture.height - 1 - static_cast<int>(screen.y) + y;
                // Pixels beyond the edge are left out, so a point near the border gives a smaller
                // count rather than a failed read.
                if (px < 0 || py < 0 || px >= aPicture.width || py >= aPicture.height) continue;
                const Color c = aPicture.At(px, py);
                bool background = false;
                // The distance is the sum of the three channel differences. A pixel 0.03 off in
                // each channel sums to 0.09 and is background; 0.05 off in each sums to 0.15 and
                // counts as drawn. Being near one background colour is enough to drop it.
                for (const Color& b : aBackground)
                    background = background ||
                                 (std::abs(c.r - b.r) + std::abs(c.g - b.g) + std::abs(c.b - b.b) < 0.12f);
                count += background ? 0 : 1;
            }
        return count;
    }
};

TEST_F(CharacterPictures, TheHeroWithEachWeapon) {
    Tolvek& tolvek = Hero({0, 0, 0}, 0.0f);
    Wall({0, 2, 30}, {20, 4, 1}, Color(0.55f, 0.5f, 0.42f));
    Camera& camera = Eye({2.8f, 1.7f, 1.6f}, {0, 1.25f, 0.45f});
    // The button is never released, so it stays held through all four weapons; that is why the
    // flash is cleared before each picture.
    world.inputQueue().PressButton("Fire1");
    const WEAPONS kinds[] = {WEAPONS::DesertEagle, WEAPONS::Remington, WEAPONS::AK47, WEAPONS::Rpg};
    for (WEAPONS kind : kinds) {
        if (kind != WEAPONS::DesertEagle) tolvek.AddWeapon(kind);
        // The first weapon is the one the hero spawns with, and he gets a full second to settle.
        // Each later one gets a third of a second after AddWeapon, which is also expected to make
        // it the current weapon.
        Play(kind == WEAPONS::DesertEagle ? 60 : 20);
        EXPECT_EQ(tolvek.currentWeapon, kind);
        ClearFlash(tolvek);
        const Picture picture = Shoot("hero-" + std::string(WeaponManager::Name(kind)));
        ASSERT_EQ(picture.width, 640) << "no window";
        // The backgrounds are sampled from the picture itself, near its bottom and top edges, so
        // the check does not depend on how the light shades the floor.
        const Color floor = picture.At(320, 350);
        const Color sky = picture.At(320, 5);
        EXPECT_GT(
            Drawn(picture, camera, tolvek.transform().position() + Vector3{0, 1.2f, 0}, 12, {floor, sky}),
            200)
            << "the hero stands there";
    }
}

TEST_F(CharacterPictures, TheHeroWithTheMagnum) {
    GameData::boughtShopItems = {"ShopItem12"};
    // SetUp has already initialised the weapons without this purchase, so it is done again now
    // that the item is in the list, and before the hero spawns. No AddWeapon follows: the Magnum
    // must be his weapon from the start.
    WeaponManager::Initialize();
    Tolvek& tolvek = Hero({0, 0, 0}, 0.0f);
    Wall({0, 2, 30}, {20, 4, 1}, Color(0.55f, 0.5f, 0.42f));
    Camera& camera = Eye({2.8f, 1.7f, 1.6f}, {0, 1.25f, 0.45f});
    world.inputQueue().PressButton("Fire1");
    Play(60);
    EXPECT_EQ(tolvek.currentWeapon, WEAPONS::Magnum);
    ClearFlash(tolvek);
    const Picture picture = Shoot("hero-Magnum");
    ASSERT_EQ(picture.width, 640) << "no window";
    EXPECT_GT(Drawn(picture, camera, tolvek.transform().position() + Vector3{0, 1.2f, 0}, 12,
                    {picture.At(320, 350), picture.At(320, 5)}),
              200);
}

TEST_F(CharacterPictures, AFirefightWithThreeEnemies) {
    Tolvek& tolvek = Hero({0, 0, 0}, 0.0f);
    // Keeps the hero up while three enemies fire at him for 110 frames, nearly two seconds.
    tolvek.characterData.godMode = true;
    tolvek.AddWeapon(WEAPONS::AK47);
    Soldier("EnemySoldier", {-4, 0, 16});
    Soldier("EnemySwat", {1, 0, 9});
    Soldier("EnemySuit", {5, 0, 14});
    Wall({0, 1.5f, 26}, {24, 3, 1}, Color(0.5f, 0.52f, 0.56f));
    world.inputQueue().PressButton("Fire1");
    Play(110);  // the soldiers' first bursts come after their weapons' whole pause
    Camera& camera = Eye({-1.6f, 2.4f, -4.5f}, {1.0f, 1.0f, 12.0f});
    const Picture picture = Shoot("firefight");
    ASSERT_EQ(picture.width, 640) << "no window";
    // The point is where the EnemySwat was placed, at chest height. It relies on him still being
    // near there after the fight; over 100 of the 441 pixels must be his.
    EXPECT_GT(Drawn(picture, camera, {1, 1.2f, 9}, 10, {picture.At(320, 355), picture.At(320, 5)}), 100)
        << "the nearest soldier";
}

TEST_F(CharacterPictures, ARocketsExplosion) {
    Tolvek& tolvek = Hero({0, 0, 0}, 0.0f);
    tolvek.AddWeapon(WEAPONS::Rpg);
    Wall({0, 2, 14}, {12, 4, 1}, Color(0.55f, 0.5f, 0.42f));
    world.inputQueue().PressButton("Fire1");
    const int before = ExplosionManager::explosionCounter;
    // Plays one frame at a time and stops on the frame that raises the counter, so the picture is
    // timed from the blast and not from the shot. Without a blast it gives up after 120 frames,
    // two seconds.
    for (int i = 0; i < 120 && ExplosionManager::explosionCounter == before; ++i) Play(1);
    // Released before the game plays on, so the held trigger does not send another rocket into the
    // picture.
    world.inputQueue().ReleaseButton("Fire1");
    ASSERT_GT(ExplosionManager::explosionCounter, before) << "the rocket hit the wall";
    // A tenth of a second for the fire ball to grow before it is drawn.
    Play(6);
    Vector3 blast;
    // The effect is found by name among the holder's children; if several match, the last one
    // wins. If none does, blast keeps its default and the check on z stops the test. The wall's
    // near face is at z = 13.5, so 8 leaves room for the effect to sit in front of it.
    if (SceneObject* blasts = ExplosionManager::explosionHolder.Get())
        for (SceneObject* effect : blasts->children())
            if (effect->name() == "ExplosionDefault_Prefab") blast = effect->transform().position();
    ASSERT_GT(blast.z, 8.0f) << "the blast is at the wall";
    Camera& camera = Eye({-8.0f, 2.5f, 3.0f}, blast);
    const Picture picture = Shoot("explosion");
    ASSERT_EQ(picture.width, 640) << "no window";
    // The blast is bright: warm pixels where it is.
    const Vector3 screen = camera.WorldToScreenPoint(blast);
    int bright = 0;
    for (int y = -80; y <= 80; ++y)
        for (int x = -80; x <= 80; ++x) {
            // No bounds check is needed while the camera looks straight at the blast: it projects
            // to about (320, 180), so the 161 x 161 square stays well inside 640 x 360. Aim the
            // camera elsewhere and this could read outside the picture.
            const Color c = picture.At(static_cast<int>(screen.x) + x, 359 - static_cast<int>(screen.y) + y);
            bright += c.r > 0.7f && c.g > 0.3f && c.b < 0.3f ? 1 : 0;
        }
    EXPECT_GT(bright, 800) << "the fire ball";
}

TEST_F(CharacterPictures, LimpBodiesAfterABlast) {
    // The hero is needed in the world but stands 17 m behind the blast point, out of the soldiers'
    // way.
    Hero({0, 0, -20}, 0.0f);
    std::vector<Enemy*> soldiers = {&Soldier("EnemySoldier", {-2, 0, 0}), &Soldier("EnemyArmored", {0, 0, 1}),
                                    &Soldier("EnemySuit", {2, 0, 0})};
    Play(5);
    for (Enemy* soldier : soldiers) {
        ProjectileData blast;
        blast.damage = 1000.0f;
        blast.strength = 8.0f;
        blast.position = {0, 0, -3};
        // Each soldier is pushed away from the same point, so the bodies spread. One still at (-2,
        // 0, 0) is 2 left of and 3 beyond the blast, which gives about (-0.55, 0, 0.83).
        blast.direction = (soldier->transform().position() - blast.position).Normalized();
        soldier->DamageCharacter(blast, HitData{});
    }
    Play(70);  // about a second and a quarter: down, and not yet taken away
    Vector3 middle;
    int bodies = 0;
    for (SceneObject* pelvis : world.Objects())
        if (pelvis->name().ends_with(" Pelvis") && pelvis->activeInHierarchy()) {
            middle += pelvis->transform().position();
            ++bodies;
        }
    // The sum above takes in every active pelvis, the hero's too. The count has to be exactly 4,
    // or the subtraction and the division by 3 below give a wrong middle.
    ASSERT_EQ(bodies, 4) << "three soldiers and the hero";
    middle = (middle - Vector3{0, 0.95f, -20}) / 3.0f;  // the hero's pelvis stands at (0, 0.95, -20)
    // About 12 m from the middle of the bodies and on the hero's side of them, but well in front
    // of him, so he stays behind the camera and out of the count.
    Camera& camera = Eye(middle + Vector3{7.0f, 4.0f, -9.0f}, middle);
    const Picture picture = Shoot("ragdolls");
    ASSERT_EQ(picture.width, 640) << "no window";
    // The bodies lie scattered around the middle, so the square is large, 121 x 121 pixels, and
    // only about 2 in 100 of them have to differ from floor and sky.
    EXPECT_GT(Drawn(picture, camera, middle, 60, {picture.At(320, 355), picture.At(320, 5)}), 300)
        << "the bodies lie there";
}

}  // namespace
