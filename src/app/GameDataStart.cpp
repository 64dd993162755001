// GameData::Start belongs to the start-up sequence: it runs once the save is loaded and starts
// the services that read it.
#include "ambient/Options.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "economy/MedalsManager.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "platform/core/Log.h"
#include "platform/resources/SceneManager.h"

void GameData::Start() {
    medalProgression = Data::GetGlobals().At("MedalProgression").dShared();
    Scripts::medalsManager = std::make_shared<MedalsManager>();
    platform::Log::Info("[GameData] Start: medals manager registered.");
    Options::SetVisuals();
    Options::ApplyScreen();
    Languages::Init();
    platform::SceneManager::LoadSceneAsync("Loading");
}
