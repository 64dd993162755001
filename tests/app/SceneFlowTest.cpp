// The three scenes in headless runs: start-up, loading (with and without the preloader), the game
// scene's level script with its pause, and the way back to the start when a later scene is opened
// first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GameKinds.h"
#include "app/InputManager.h"
#include "app/LevelScript.h"
#include "app/LoaderScript.h"
#include "app/RunState.h"
#include "app/StartUpCode.h"
#include "audio/AudioManager.h"
#include "cameras/CameraManager.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "missions/MissionManager.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/KeyCodes.h"
#include "platform/render/QualitySettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "support/GameDataFixture.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

namespace {

using platform::LogLevel;
using platform::SceneManager;
using platform::SceneObject;

// The game camera's sets, as few as the level script needs.
const std::string kCameraSets =
    "Cameras_Begin\r\nDefault [#state:Follow, #targetName:None, #mouseSettings:Default]\r\nCameras_End\r\n"
    "CameraMouseSettings_Begin\r\nDefault [#mouseLookX:false, "
    "#mouseLookY:false]\r\nCameraMouseSettings_End\r\n";

// Much of the state these tests touch is static: the scene manager, the key-value store, the
// resource root, the time scale. The constructor therefore sets up a fresh start and the
// destructor clears it again, so no test depends on the one before. The tests change documents
// with Write before loading a scene, then drive time with Frames or RunUntil.
struct SceneFlow : ::testing::Test {
    test::TempDir folder;
    platform::World world;
    // Built from world, so world must stay declared above it. Only the scene system is handed in;
    // the other systems keep their default values.
    platform::FrameLoop loop{world, platform::FrameSystems{.scenes = &SceneManager::FrameSystem()}};

    // Runs before each test body and loads no scene itself, so a test can still replace a
    // document, register a renderer or start a log capture before the first script wakes.
    SceneFlow() {
        RegisterGameKinds();
        RunState::Reset();
        SceneManager::Reset();
        // Wherever a scene is loaded after a Reset in these tests, this call stands between the
        // two.
        SceneManager::SetBackgroundLoading(false);
        platform::Application::ResetQuit();
        platform::KeyValueStore::OpenInMemory();
        platform::Resources::SetRoot(folder.Path());
        Write("Data/Globals.txt", test::kGlobalsText);
        // The camera sets are appended to the common shared text because the level script makes
        // the game camera, which the first test checks.
        Write("Data/SharedData.txt", test::kSharedText + kCameraSets);
        Write("Prefabs/Cameras/DefaultCameraLQ.json",
              R"({"name": "DefaultCameraLQ", "components": [{"kind": "Camera"}]})");
        // The first two texts are what the loading bar's label must show before and after loading.
        // The link is written without a scheme, so that the preloader test can see one being put
        // in front.
        Write("Localization/English (US).txt",
              "LoadingText = Loading\nLoadingDoneText = Ready\nBrandingURL = example.com/studio\n");
        // 80000 sample frames make ten seconds at the clips' rate of 8000 a second, far longer
        // than the few frames the pause test runs.
        Write("Audio/Music/GameMusic_MSC.wav", test::SilentWav(80000));
        Write("Audio/SFX/Weapons/M4Fire_SFX.wav", test::SilentWav(80000));
        Write("Scenes/BuildList.json", R"({"scenes": ["StartUp", "Loading", "Game"]})");
        // The object has the same name as its scene. The first test counts root objects by that
        // name to detect a second copy.
        Write("Scenes/StartUp.json",
              R"({"objects": [{"name": "StartUp", "components": [{"kind": "StartUpCode"}]}]})");
        // The names and nesting matter: the preloader test finds the panel, the bar's Fill and its
        // Text by path from Loader. Both fade objects start inactive.
        Write("Scenes/Loading.json",
              R"({"objects": [{"name": "Loader", "components": [{"kind": "LoaderScript"}],
            "children": [{"name": "PreloaderPanel", "children": [
              {"name": "LoadingBar", "children": [{"name": "Fill"},
                 {"name": "Text", "components": [{"kind": "RectTransform"}, {"kind": "Text"}]}]},
              {"name": "BrandingButton", "components": [{"kind": "RectTransform"}, {"kind": "Image"}, {"kind": "Button"}]},
              {"name": "FadeIn", "active": false}, {"name": "FadeOut", "active": false}]}]}]})");
        Write("Scenes/Game.json",
              R"({"objects": [{"name": "Level", "components": [{"kind": "LevelScript"}]}]})");
    }
    // The body runs before the members are destroyed, so the resets happen while the world and the
    // temporary folder still exist. It also runs when a fatal assertion leaves a test early, which
    // is why the time scale is put back here: the pause test may stop at 0.3 or 0.
    ~SceneFlow() override {
        SceneManager::Reset();
        platform::Resources::SetRoot({});
        platform::Application::ResetQuit();
        platform::Time::SetTimeScale(1.0f);
        RunState::Reset();
        platform::KeyValueStore::Close();
    }
    // Replaces a file that is already there, which lets a test swap one of the constructor's
    // documents. Binary mode keeps the \r\n line ends of the documents and the bytes of the clips
    // unchanged.
    void Write(const std::string& aPath, const std::string& aText) {
        const std::filesystem::path file = folder.Path() / aPath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << aText;
    }
    // Down and up within one frame: one tap.
    void TapKey(int aCode) {
        // Both events only enter the queue here; nothing reacts until the next frame is run.
        world.inputQueue().PressKey(aCode);
        world.inputQueue().ReleaseKey(aCode);
    }
    void TapButton(const std::string& aName) {
        world.inputQueue().PressButton(aName);
        world.inputQueue().ReleaseButton(aName);
    }
    // At the default step ten frames are one second, so Frames(20) passes two seconds of waiting.
    void Frames(int aCount, double aSeconds = 0.1) {
        for (int i = 0; i < aCount; ++i) loop.RunFrame(aSeconds);
    }
    // Loads the first scene and runs until aScene is active (at most aFrames frames).
    bool RunUntil(std::string_view aScene, int aFrames = 200) {
        // The caller must have loaded a scene first. The name is checked before each frame, so no
        // frame is run when aScene is active already, and the default limit of 200 frames gives up
        // after 20 seconds of game time.
        for (int i = 0; i < aFrames && SceneManager::activeSceneName() != aScene; ++i) loop.RunFrame(0.1);
        return SceneManager::activeSceneName() == aScene;
    }
};

TEST_F(SceneFlow, StartUpReadsTheDataLoadsTheSaveAndGoesThroughLoadingToTheGame) {
    // Must exist before the scene is loaded, because the start-up object logs its first lines
    // during LoadSceneNow.
    platform::LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("StartUp"));
    EXPECT_EQ(Data::versionNumber, "0.1.0") << "the documents are read when the start-up object is created";
    ASSERT_TRUE(RunUntil("Game"));
    EXPECT_TRUE(SceneObject::Find("StartUp")) << "the start-up object survives the scene changes";
    EXPECT_TRUE(Scripts::inputManager);
    EXPECT_TRUE(Scripts::medalsManager);
    EXPECT_TRUE(Scripts::levelScript);
    EXPECT_TRUE(CameraManager::activeCamera()) << "the level made the game camera";
    EXPECT_EQ(VLocalization::language(), "English (US)");
    EXPECT_TRUE(platform::KeyValueStore::HasKey("Save")) << "a first run writes a fresh save";
    for (const char* line :
         {"[StartUpCode] Awake() called.", "[StartUpCode] Initialize() called.", "[Scripts] Initialize()",
          "[LoaderScript] Awake called", "[LoaderScript] Start called"})
        EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Entering the start-up scene again makes a copy that removes itself at once.
    SceneManager::LoadScene("StartUp");
    // LoadScene only asks for the change, unlike LoadSceneNow, so frames must run before the copy
    // can appear and remove itself.
    Frames(2);
    int copies = 0;
    // The comparison adds 1 for a match and 0 otherwise. The surviving object is a root as well,
    // so the right total is 1, not 0.
    for (SceneObject* root : world.RootObjects()) copies += root->name() == "StartUp";
    EXPECT_EQ(copies, 1);
}

TEST_F(SceneFlow, ThePreloaderShowsItsBarAndTextsThenLoadsTheGame) {
    // 15 is the length of "Preloader false". If that text were not in the document, replace would
    // throw for a position past the end, so the test cannot go on with the preloader switched off.
    // The file must be written before StartUp loads, since that is when it is read.
    Write("Data/Globals.txt", std::string(test::kGlobalsText)
                                  .replace(test::kGlobalsText.find("Preloader false"), 15, "Preloader true"));
    ASSERT_TRUE(SceneManager::LoadSceneNow("StartUp"));
    ASSERT_TRUE(RunUntil("Loading"));
    Frames(2);
    const SceneObject* panel = SceneObject::Find("Loader/PreloaderPanel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->activeSelf());
    const auto* text =
        SceneObject::Find("Loader/PreloaderPanel/LoadingBar/Text")->GetComponent<platform::Text>();
    EXPECT_EQ(text->text(), "Loading");
    EXPECT_FLOAT_EQ(SceneObject::Find("Loader/PreloaderPanel/LoadingBar/Fill")->transform().localScale().x,
                    0.0f);
    Frames(20);  // the two waits of the fade in
    EXPECT_EQ(text->text(), "Ready");
    EXPECT_FLOAT_EQ(SceneObject::Find("Loader/PreloaderPanel/LoadingBar/Fill")->transform().localScale().x,
                    1.0f);
    // The full bar alone does not open the game: Loading stays active until the fade out is over.
    EXPECT_EQ(SceneManager::activeSceneName(), "Loading");
    // 30 frames are three seconds, one more than the fade out needs.
    EXPECT_TRUE(RunUntil("Game", 30)) << "two more seconds: the fade out, then the game";

    // The preloader's link: opened only when links are allowed, with its scheme.
    std::vector<std::string> opened;
    // Collects the addresses instead of opening them. The function holds a reference to the local
    // vector, so it has to be taken out again before the test ends.
    platform::Application::SetLinkOpener([&](const std::string& aUrl) {
        opened.push_back(aUrl);
        return true;
    });
    LoaderScript loader;  // not attached: only its link handling is used
    Data::clickLinks = false;
    // The argument is a key of the localization document, not an address. This call must add
    // nothing, which the comparison with a list of exactly one entry proves.
    loader.OpenURL("BrandingURL");
    Data::clickLinks = true;
    loader.OpenURL("BrandingURL");
    platform::Application::SetLinkOpener({});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/studio"}));
}

TEST_F(SceneFlow, ALaterSceneOpenedFirstGoesBackToTheStartUp) {
    platform::LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Game"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[LevelScript] Switching to StartUp scene!"));
    // The level script does not register itself when the start-up has not run, so nothing can use
    // a half-prepared level.
    EXPECT_FALSE(Scripts::levelScript);
    ASSERT_TRUE(RunUntil("StartUp", 3));
    ASSERT_TRUE(RunUntil("Game"));
    EXPECT_TRUE(Scripts::levelScript) << "the whole start-up ran, then the game scene";
    EXPECT_EQ(Data::versionNumber, "0.1.0");

    // From here the same process is put back to the state before any start-up, so that Loading can
    // be the scene opened first.
    SceneManager::Reset();
    SceneManager::SetBackgroundLoading(false);
    StartUpCode::ResetRun();
    world.DestroySceneObjects();
    // DestroySceneObjects spares persistent objects, and the start-up object survives scene
    // changes. The remaining roots are therefore destroyed one by one, or an earlier start-up
    // object would still be there.
    for (SceneObject* root : world.RootObjects()) platform::DestroyImmediate(*root);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Loading"));
    // The capture also holds the first half's messages, but the tag differs, so the level script's
    // warning cannot satisfy this check.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[LoaderScript] Switching to StartUp scene!"));
    EXPECT_TRUE(RunUntil("Game"));
}

TEST_F(SceneFlow, PauseKeepsTheTimeScaleAndTheKeysWorkOnlyWhenAllowed) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("StartUp"));
    ASSERT_TRUE(RunUntil("Game"));
    // Valid only until the game scene is loaded again; after RetryGame the test looks through a
    // Ref instead.
    LevelScript& level = *Scripts::levelScript;

    // Before a level starts the input manager is not stepped at all.
    TapKey('p');
    Frames(1);
    EXPECT_FALSE(Data::pause);

    level.acceptUserInput = true;
    AudioManager& audio = *Scripts::audioManager;
    // The loop count -1 keeps both sources playing, so they are still there to be checked after
    // each pause and resume.
    platform::AudioSource* music = audio.PlayMusic("GameMusic", 1.0f, -1);
    platform::AudioSource* shots = audio.PlaySFX("Weapons/M4Fire", 1.0f, -1);
    ASSERT_TRUE(music && shots);
    // A scale other than 1 tells restoring the earlier value apart from simply setting normal
    // speed.
    platform::Time::SetTimeScale(0.3f);  // slow motion
    TapKey('p');
    Frames(1);
    EXPECT_TRUE(Data::pause);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_TRUE(shots->mute);
    EXPECT_FLOAT_EQ(music->volume, 0.3f) << "the shared data's pause volume";
    // Time stands still at this point, so this also shows that input is handled on frames and does
    // not wait for scaled time. Either key resumes what the other paused.
    TapKey(platform::Key::Escape);
    Frames(1);
    EXPECT_FALSE(Data::pause);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.3f) << "resuming gives back the time scale of before";
    EXPECT_FALSE(shots->mute);
    EXPECT_FLOAT_EQ(music->volume, 0.7f) << "the player's music volume, not the menu's";

    // The same button is tapped twice, first with pausing forbidden and then allowed, so the flag
    // alone makes the difference.
    Data::pausingAllowed = false;
    TapButton("Joystick Pause");
    Frames(1);
    EXPECT_FALSE(Data::pause);
    Data::pausingAllowed = true;
    TapButton("Joystick Pause");
    Frames(1);
    EXPECT_TRUE(Data::pause);

    // Retry resumes first, then reloads the game scene; the new level script restores time.
    const platform::Ref<LevelScript> before = &level;
    level.RetryGame();
    EXPECT_FALSE(Data::pause);
    // The reload was only requested by RetryGame; the frames carry it out.
    Frames(2);
    EXPECT_FALSE(before) << "the game scene was loaded again";
    EXPECT_TRUE(audio.musicAudioSources.empty() && audio.effectsAudioSources.empty())
        << "every sound stopped";
    ASSERT_TRUE(Scripts::levelScript);
    // 1 and not 0.3: resuming had given back the slow motion, and the new level script then set
    // normal speed.
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(SceneFlow, LosingTheFocusPausesARunningMissionOnly) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("StartUp"));
    ASSERT_TRUE(RunUntil("Game"));
    // The scene name is set by hand because no real menu exists here. The focus call reaches the
    // scripts directly, so no frame is needed between it and the check.
    Data::scene = "Menu";
    world.BroadcastApplicationFocus(false);
    EXPECT_FALSE(Data::pause) << "in the menu";
    Data::scene = "Level";
    MissionManager::missionInProgress = true;
    world.BroadcastApplicationFocus(false);
    EXPECT_TRUE(Data::pause);
    world.BroadcastApplicationFocus(true);
    EXPECT_TRUE(Data::pause) << "already paused: the focus coming back does not pause twice or resume";
    Data::scene = "Menu";
}

TEST_F(SceneFlow, ABrokenDocumentEndsTheStartUpWithItsLine) {
    Write("Data/SharedData.txt", "Misc [#MusicVolume:0.5\r\n");
    platform::LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("StartUp"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Data] SharedData.txt line 1: "));
    // The request is only a flag with an exit status, so the test can go on and read both.
    EXPECT_TRUE(platform::Application::isQuitRequested());
    EXPECT_EQ(platform::Application::exitStatus(), 1);
    // Frames that still run after the failure must not carry the flow on to Loading.
    Frames(3);
    EXPECT_EQ(SceneManager::activeSceneName(), "StartUp");
}

}  // namespace

TEST_F(SceneFlow, AFirstStartChoosesTheQualityForTheRendererFoundAndLaterTheSaveWins) {
    using platform::QualitySettings;
    // The game's default is "Simple"; graphics hardware gets "Fantastic" on a first start.
    QualitySettings::SetRendererFound(QualitySettings::Renderer::Hardware, "Test GPU");
    ASSERT_TRUE(SceneManager::LoadSceneNow("StartUp"));
    ASSERT_TRUE(RunUntil("Game"));
    EXPECT_EQ(Data::quality, "Fantastic");
    EXPECT_EQ(QualitySettings::current().name, "Fantastic");
    EXPECT_NE(platform::KeyValueStore::GetString("Save", "").find("Quality Fantastic"), std::string::npos)
        << "the choice is saved";

    // The player chooses "Simple"; the next start (the save is there) keeps it.
    Data::quality = "Simple";
    // The save goes to the in-memory store, which stays open through the resets below. That is how
    // the second start finds it.
    ASSERT_TRUE(UserData::Save());
    // These steps stand in for ending and restarting the process. The renderer found stays
    // Hardware, so a start that ignored the save would choose "Fantastic" again and fail the
    // check.
    StartUpCode::ResetRun();
    Scripts::Clear();
    SceneManager::Reset();
    SceneManager::SetBackgroundLoading(false);
    for (SceneObject* root : world.RootObjects()) platform::DestroyImmediate(root);
    ASSERT_TRUE(SceneManager::LoadSceneNow("StartUp"));
    ASSERT_TRUE(RunUntil("Game"));
    EXPECT_EQ(Data::quality, "Simple");
    EXPECT_EQ(QualitySettings::current().name, "Simple");
    // The renderer found is static and the fixture does not reset it, so it is put back to the
    // headless value for the tests that follow.
    QualitySettings::SetRendererFound(QualitySettings::Renderer::None, "");
}

TEST(QualitySettings, SoftwareRasterizersAreKnownByName) {
    using platform::QualitySettings;
    // The names carry versions and differing capitals, so the check has to recognise the
    // rasterizer within a longer text.
    for (const char* name :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "SwiftShader"})
        EXPECT_TRUE(QualitySettings::IsSoftwareRendererName(name)) << name;
    EXPECT_FALSE(QualitySettings::IsSoftwareRendererName("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    // Turns the recommended index into its level. It may be called only while a renderer is set:
    // with none the index is -1, which the cast would turn into a huge position.
    const auto recommended = [] {
        return QualitySettings::levels()[static_cast<std::size_t>(QualitySettings::RecommendedLevel())];
    };
    QualitySettings::SetRendererFound(QualitySettings::Renderer::Hardware, "GPU");
    EXPECT_EQ(recommended().name, "Fantastic");
    QualitySettings::SetRendererFound(QualitySettings::Renderer::Software, "llvmpipe");
    // Software rendering is asserted by what it must avoid, anti-aliasing and soft shadows, and
    // not by a level's name.
    EXPECT_EQ(recommended().antiAliasing, 0);
    EXPECT_NE(recommended().shadows, platform::LightShadows::Soft);
    QualitySettings::SetRendererFound(QualitySettings::Renderer::None, "");
    EXPECT_EQ(QualitySettings::RecommendedLevel(), -1) << "headless keeps the game's default";
}
