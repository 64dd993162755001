#include "app/StartUpCode.h"

#include "ads/AdvertisingSample.h"
#include "app/LevelScript.h"
#include "autoplay/AutoplayPlayer.h"
#include "autoplay/RunWatch.h"
#include "data/Data.h"
#include "data/DataError.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "economy/ShopItemManager.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/QualitySettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "platform/storage/KeyValueStore.h"

using platform::Log;

namespace {

// A document the game cannot start without: the error ends the run with exit status 1.
void Fail(const std::string& aMessage) {
    Log::Error(aMessage);
    platform::Application::Quit(1);
}

}  // namespace

void StartUpCode::OnCreate() {
    Log::Info("[StartUpCode] Awake() called.");
    if (pRanOnce) {
        platform::Destroy(sceneObject());
        return;
    }
    pRanOnce = true;
    sceneObject().MarkPersistent();
    const auto globals = platform::Resources::LoadText(globalsText);
    const auto shared = platform::Resources::LoadText(sharedText);
    if (!globals || !shared) {
        Fail("[StartUpCode] The game data is missing: " + (globals ? sharedText : globalsText) + ".txt");
        return;
    }
    try {
        Data::Initialize(globals->text, shared->text);
    } catch (const DataError& error) {
        Fail(error.what());
        return;
    }
    pReadDocuments = true;
    platform::Application::SetTargetFrameRate(Data::targetFrameRate);
}

void StartUpCode::Update() {
    if (pInitialized || !pReadDocuments) return;
    // Every scene is local here: the first three are there as soon as their documents are, and a
    // missing one never comes, so it ends the run instead of holding start-up forever.
    for (int scene = 0; scene < 3; ++scene) {
        if (platform::SceneManager::CanLoadScene(scene)) continue;
        const std::string name = platform::SceneManager::SceneNameAt(scene);
        Fail(name.empty()
                 ? "[StartUpCode] The build list (Scenes/BuildList.json) names fewer than three scenes"
                 : "[StartUpCode] The scene document Scenes/" + name + ".json is missing");
        pReadDocuments = false;
        return;
    }
    Initialize();
}

// On the first start the quality level suits the renderer found; from then on the saved choice
// (the player's, once changed in the settings) is used.
void StartUpCode::ChooseFirstQuality() {
    const int level = platform::QualitySettings::RecommendedLevel();
    if (level < 0) return;
    Data::quality = platform::QualitySettings::levels()[static_cast<std::size_t>(level)].name;
    Log::Info("[StartUpCode] First start on " + platform::QualitySettings::rendererName() + ": quality " +
              Data::quality + ".");
    UserData::Save();
}

void StartUpCode::Initialize() {
    Log::Info("[StartUpCode] Initialize() called.");
    if (pInitialized) return;
    pInitialized = true;
    try {
        if (Data::loadUserData) {
            const bool firstStart =
                platform::KeyValueStore::GetString(std::string(UserData::saveKey), "").empty();
            UserData::Load();
            if (firstStart) ChooseFirstQuality();
            MissionManager::LoadMissionProgress(GameData::missionProgress);
            // A loan still out (the game was closed during its mission) goes back now.
            ShopItemManager::TemporaryItemRemove();
        }
        if (startMission) {
            GameData::mission = *startMission;
            Data::scene = "Level";
        }
        Scripts::Initialize();
        GameData::Start();
        // The command line's run report and autoplay player watch every scene from here.
        if (RunWatch::requested) sceneObject().AddComponent<RunWatch>();
        if (AutoplayPlayer::requested) sceneObject().AddComponent<AutoplayPlayer>();
    } catch (const DataError& error) {
        Fail(error.what());
    }
}

void StartUpCode::OnApplicationFocus(bool aFocused) {
    (void)aFocused;  // gained or lost alike
    LevelScript* level = Scripts::levelScript.Get();
    if (level && Data::pausingAllowed && !Data::pause && Data::scene == "Level" &&
        MissionManager::missionInProgress)
        level->PauseGame();
}

void StartUpCode::OnApplicationPause(bool aPaused) {
    if (avoidStartUpPause) {
        avoidStartUpPause = false;
        return;
    }
    if (aPaused) return;
    if (AdvertisingSample* advertising = Scripts::advertising.Get()) advertising->ShowInterstitial();
}
