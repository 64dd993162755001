#include "app/LevelScript.h"

#include "app/InputManager.h"
#include "app/Scripts.h"
#include "data/Data.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/resources/SceneManager.h"

using platform::Log;

void LevelScript::OnCreate() {
    if (!platform::SceneObject::Find("StartUp")) {
        Log::Warning("[LevelScript] Switching to StartUp scene!");
        sceneObject().SetActive(false);
        platform::SceneManager::LoadScene("StartUp");
        return;
    }
    Scripts::levelScript = this;
    pRegistered = true;
}

void LevelScript::Update() {
    if (acceptUserInput && Scripts::inputManager) Scripts::inputManager->Update();
}

void LevelScript::OnDestroy() {
    platform::Time::SetTimeScale(1.0f);
    if (pRegistered && Scripts::levelScript.Get() == this) Scripts::levelScript = nullptr;
}

void LevelScript::PauseGame() {
    Log::Info("[LevelScript] Game paused");
    pTimeScale = platform::Time::timeScale();
    platform::Time::SetTimeScale(0.0f);
    Data::pause = true;
}

void LevelScript::UnPauseGame() {
    platform::Time::SetTimeScale(pTimeScale);
    Data::pause = false;
}

void LevelScript::RetryGame() {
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
    LoadApplicationLevel("Loading");
}

void LevelScript::LoadApplicationLevel(std::string_view aScene) { platform::SceneManager::LoadScene(aScene); }
