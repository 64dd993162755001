/*
 * Keeps one game scene running: it registers itself in the registry, steps the shared managers
 * each frame and handles pause, resume and scene changes. Pausing touches state that outlives the
 * scene, namely the time scale, the sound levels and Data::pause, so retry, quit and next level
 * resume first and then load. Player input stays off until StartLevel has set up the mission.
 */
#include "app/LevelScript.h"

#include "app/InputManager.h"
#include "app/InterfaceScript.h"
#include "app/RunState.h"
#include "audio/AudioManager.h"
#include "cameras/CameraManager.h"
#include "data/Data.h"
#include "data/DataError.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/resources/SceneManager.h"

using platform::Log;

namespace {

// A music volume of the shared data's "Misc" set; a missing one is logged and leaves it unchanged.
float MiscVolume(std::string_view aKey) {
    const DicEntry* misc = Data::Shared->Find("Misc");
    // Both the set and the value are checked for type as well as presence, so a number stored as
    // anything but FLOAT also takes the fallback below.
    const DicEntry* volume = misc && misc->type() == EntryType::DICT ? misc->d().Find(aKey) : nullptr;
    if (!volume || volume->type() != EntryType::FLOAT) {
        Log::Error("[LevelScript] " + std::string(Data::sharedDocumentName) + ": Misc has no FLOAT " +
                   std::string(aKey));
        return Data::musicVolume;
    }
    return volume->f();
}

}  // namespace

void LevelScript::OnCreate() {
    if (!platform::SceneObject::Find("StartUp")) {
        Log::Warning("[LevelScript] Switching to StartUp scene!");
        sceneObject().SetActive(false);
        platform::SceneManager::LoadScene("StartUp");
        return;
    }
    Scripts::levelScript = this;
    // Stays false after the early return above, so OnDestroy knows this instance never took the
    // registry entry.
    pRegistered = true;
    try {
        CameraManager::Initialize();
        CameraManager::AddCamera();
    } catch (const DataError& error) {
        Log::Error(std::string("[LevelScript] The game camera: ") + error.what());
    }
}

void LevelScript::Update() { RunState::StepManagers(acceptUserInput); }

void LevelScript::OnDestroy() {
    platform::Time::SetTimeScale(1.0f);
    if (Data::music) platform::AudioListener::SetVolume(1.0f);
    // The entry is cleared only if it still points here; a newer level script that has registered
    // meanwhile keeps its place.
    if (pRegistered && Scripts::levelScript.Get() == this) Scripts::levelScript = nullptr;
}

void LevelScript::StartLevel() {
    Log::Info("[LevelScript] StartLevel: mission " + std::to_string(GameData::mission));
    MissionManager::SetupMission(GameData::mission);
    // Set last, so no input step runs before the mission is set up.
    acceptUserInput = true;
}

void LevelScript::PauseGame() {
    Log::Info("[LevelScript] Game paused");
    // The current scale must be read before it is zeroed, since UnPauseGame restores this value: a
    // game running at 0.5 resumes at 0.5, not 1. A second pause without a resume would save 0.
    pTimeScale = platform::Time::timeScale();
    platform::Time::SetTimeScale(0.0f);
    if (AudioManager* audio = Scripts::audioManager.get()) {
        if (Data::sfx && !Data::muteAllSound) audio->MuteSFX(true);
        audio->SetAllMusicVolume(MiscVolume("MusicPauseVolume"));
    }
    if (InterfaceScript* interface = Scripts::interfaceScript.Get()) interface->PauseGame();
    Data::pause = true;
}

void LevelScript::UnPauseGame() {
    platform::Time::SetTimeScale(pTimeScale);
    if (AudioManager* audio = Scripts::audioManager.get()) {
        if (Data::sfx && !Data::muteAllSound) audio->MuteSFX(false);
        // The player's music volume (the menu's level is for the menu's own music).
        audio->SetAllMusicVolume(Data::musicVolume);
    }
    if (InterfaceScript* interface = Scripts::interfaceScript.Get()) interface->UnPauseGame();
    Data::pause = false;
}

void LevelScript::RetryGame() {
    // Data::pause is static and would still be true in the reloaded scene, so the pause is undone
    // before loading.
    if (Data::pause) UnPauseGame();
    Log::Info("Attempt to retry Level");
    LoadApplicationLevel("Game");
}

void LevelScript::QuitGame() {
    if (Data::pause) UnPauseGame();
    Log::Info("Attempt to quit Level");
    LoadApplicationLevel("Game");
}

void LevelScript::NextLevel() {
    if (Data::pause) UnPauseGame();
    Log::Info("Attempt to go to next Level");
    // Goes by way of the loading scene, whose script then loads "Game"; retry and quit load "Game"
    // directly.
    LoadApplicationLevel("Loading");
}

void LevelScript::LoadApplicationLevel(std::string_view aScene) {
    if (Scripts::audioManager) Scripts::audioManager->StopAllAudio();
    platform::SceneManager::LoadScene(aScene);
}
