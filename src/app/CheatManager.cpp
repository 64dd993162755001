/*
 * Listens for the cheat text in the menu scene and, once it has been entered, acts on single keys.
 * Update runs the unlocking first, then picks GameKeys or MenuKeys by whether the game panel is
 * shown. Typed characters gather in pCheatText over many frames until Enter compares them with the
 * configured text. The keys mostly change GameData or the mission data directly, and panels
 * already on screen are then refreshed by hand.
 */
#include "app/CheatManager.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "economy/MedalsManager.h"
#include "game/InterfaceController.h"
#include "game/Saturating.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodes.h"
#include "ui/AchievementsOverviewPanel.h"
#include "ui/GamePanel.h"
#include "ui/MissionSelectPanel.h"

using platform::Input;
using platform::Log;

namespace {

constexpr std::size_t kMostTypedInOneFrame = 14;

// Reacts to the release, so holding a key down does not repeat a toggle or a gift.
bool Released(char aLetter) { return Input::GetKeyUp(platform::Key::Letter(aLetter)); }

bool GamePanelShown() {
    InterfaceController* controller = Scripts::interfaceController();
    return controller && controller->IsShown("GamePanel");
}

// The component of a shown panel of the interface, or nullptr.
template <class T>
T* ShownPanel(std::string_view aPanel) {
    InterfaceController* controller = Scripts::interfaceController();
    // A hidden panel gives nullptr, so callers refresh only what the player can see.
    if (!controller || !controller->IsShown(aPanel)) return nullptr;
    platform::SceneObject* panel = platform::SceneObject::Find(aPanel);
    return panel ? panel->GetComponent<T>() : nullptr;
}

}  // namespace

void CheatManager::Update() {
    if (Data::scene == "Menu" && Input::anyKey()) Unlock();
    // Checked after Unlock, so the flag it sets counts from the same frame; nothing in this class
    // clears it again.
    if (!Data::cheats) return;
    if (Released('i')) {
        Log::Info("[CheatManager] I - Interface toggle");
        if (platform::SceneObject* canvas = platform::SceneObject::Find("Interface"))
            canvas->SetActive(!canvas->activeSelf());
    }
    if (GamePanelShown()) GameKeys();
    else MenuKeys();
}

void CheatManager::Unlock() {
    const std::string& typed = Input::inputString();
    // Enter can arrive as a key press or as a line break in the typed text; either one ends the
    // entry.
    bool enter = Input::GetKeyDown(platform::Key::Return) || Input::GetKeyDown(platform::Key::KeypadEnter);
    for (const char character : typed) {
        if (character == '\n' || character == '\r') enter = true;
        else pCheatText += character;
    }
    // More than 14 characters in one frame drop everything gathered so far. If Enter came in the
    // same frame, the comparison then sees an empty text, which cannot match.
    if (typed.size() > kMostTypedInOneFrame) pCheatText.clear();
    if (!enter) return;
    const std::string& configured = GameData::cheatText;
    // An empty text or "None" in the configuration turns the unlocking off altogether.
    if (!configured.empty() && configured != "None" && pCheatText == configured) {
        Data::cheats = true;
        // A configured text containing an "m" also turns the sound back on: the flags in Data hold
        // the setting, and the audio manager is told separately because it may not exist.
        if (configured.find('m') != std::string::npos) {
            Data::muteAllSound = false;
            Data::sfx = Data::music = true;
            if (Scripts::audioManager) {
                Scripts::audioManager->MuteMusic(false);
                Scripts::audioManager->MuteSFX(false);
            }
        }
        if (Scripts::audioManager) Scripts::audioManager->PlaySFX("Interface/StopTolvekTime");
        Log::Info("[CheatManager] Cheats ENABLED!");
    }
    // Cleared after each Enter, matched or not, so a mistyped text does not spoil the next try.
    pCheatText.clear();
}

void CheatManager::MenuKeys() {
    if (Released('t') && Scripts::medalsManager) {
        Log::Info("[Cheats] T - Nearly get all medals");
        Scripts::medalsManager->CheatNearlyGetAllMedals();
        if (auto* panel = ShownPanel<AchievementsOverviewPanel>("AchievementsPanel"))
            panel->ReBuildAchievements();
    }
    if (Released('u')) {
        Log::Info("[Cheats] U - Unlock 30 missions");
        // Sets the count to 30 rather than adding to it; the mission list is rebuilt because it is
        // already on screen.
        GameData::unlockedMissions = 30;
        if (auto* panel = ShownPanel<MissionSelectPanel>("MissionSelectPanel")) panel->ReBuildMissions();
    }
    if (Released('c')) {
        Log::Info("[Cheats] C - Give 100000 cash");
        // SaturatingAdd is used in place of a plain sum so that repeated presses do not overflow
        // the cash.
        GameData::cash = SaturatingAdd(GameData::cash, 100000);
    }
}

void CheatManager::GameKeys() {
    if (Released('g')) {
        Log::Info("[CheatManager] G - Godmode toggle");
        GameData::godMode = !GameData::godMode;
    }
    // Victory, defeat, the rate of fire, the hero's visibility and the pick-ups act on the
    // mission, the hero and the pick-ups, which join the game with their own features.
    if (Released('k')) Log::Info("[CheatManager] K - Killed it! Victory!");
    if (Released('l')) Log::Info("[CheatManager] L - Lose mission");
    if (Released('r')) Log::Info("[CheatManager] R - Double rate of fire");
    if (Released('o')) Log::Info("[CheatManager] O - Oh my! Where is the Tolvek?");
    // Adding score needs a mission in progress, while the time key below only needs mission data.
    if (Input::GetKeyUp(platform::Key::KeypadMultiply) && MissionManager::missionData &&
        MissionManager::missionInProgress) {
        // The score is the mission's; the HUD shows it as a score pop-up.
        MissionManager::missionData->score = SaturatingAdd(MissionManager::missionData->score, 10000);
        // Only announces the points; the score itself was already changed above.
        if (GamePanel* hud = GamePanel::Current()) hud->PickUp("Score", 10000);
    }
    if (Input::GetKeyUp(platform::Key::KeypadDivide) && MissionManager::missionData) {
        // Never below zero: a negative time would reach the best times.
        std::int32_t& time = MissionManager::missionData->time;
        // Takes off 10000 at most: 25000 becomes 15000, and 4000 becomes 0.
        time = std::max(0, time - 10000);
    }
}
