/*
 * Fills a page of mission tiles one after another and turns clicks into page changes or a chosen
 * mission. OnEnable picks the page of the current mission, ReBuildMissions restarts the fill
 * sequence, and BuildTile combines the mission's record with the player's progress. Each tile is
 * named after its mission number, and both the final selection and OnButton rely on that name. The
 * tiles take their numbers from currentPage, so it must be set before a rebuild.
 */
#include "ui/MissionSelectPanel.h"

#include <charconv>

#include "data/Data.h"
#include "data/DataError.h"
#include "data/GameData.h"
#include "game/InterfaceController.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/ObjectTree.h"
#include "platform/ui/Image.h"
#include "services/Atlas.h"
#include "services/AtlasManager.h"
#include "services/GenericFunctionsScript.h"
#include "ui/PanelParts.h"

using platform::Log;
using platform::SceneObject;

namespace {

std::string Flag(bool aValue) { return aValue ? "True" : "False"; }

// The mission record "Mission" + n of the shared data, or nothing when there is none (or it is broken).
std::unique_ptr<MissionData> ReadMission(int aMission) {
    const DicEntry* missions = Data::Shared->Find("Missions");
    if (!missions || missions->type() != EntryType::DICT) return nullptr;
    const DicEntry* record = missions->d().Find("Mission" + std::to_string(aMission));
    if (!record || record->type() != EntryType::DICT) return nullptr;
    auto data = std::make_unique<MissionData>();
    try {
        // A DataError can strike with some fields already filled; the half-read object is dropped
        // and the mission counts as having no record.
        GenericFunctionsScript::ParseDictionaryToClass(record->d(), *data);
    } catch (const DataError& error) {
        Log::Error(std::string("[MissionSelectPanel] ") + error.what());
        return nullptr;
    }
    return data;
}

}  // namespace

void MissionSelectPanel::OnCreate() {
    SceneObject& self = sceneObject();
    missionButtonTemplate = panel::Child(self, "MissionButtonTemplate");
    missionLockedButtonTemplate = panel::Child(self, "MissionLockedButtonTemplate");
    missionList = panel::Child(self, "MissionList");
    missionSelectBackButton = panel::Child(self, "MissionSelectBackButton");
    previousPageButton = panel::Child(self, "PreviousPageButton");
    nextPageButton = panel::Child(self, "NextPageButton");
    panel::Show(missionButtonTemplate.Get(), false);
    panel::Show(missionLockedButtonTemplate.Get(), false);
    missionData = std::make_unique<MissionData>();
    currentPage = 1;
    totalPages = 3;
}

void MissionSelectPanel::OnEnable() {
    if (pBuilt) return;
    pBuilt = true;
    // Missions 1 to 10 open page 1, 11 to 20 page 2, and 21 onward page 3.
    currentPage = GameData::mission > 20 ? 3 : GameData::mission > 10 ? 2 : 1;
    ReBuildMissions();
}

void MissionSelectPanel::ReBuildMissions() {
    // The running fill must end first, or two sequences would add tiles to the same list. An
    // inactive panel only stops.
    StopSequence(pSequence);
    if (sceneObject().activeInHierarchy()) pSequence = StartSequence(MissionSelectPanelSequence());
}

const MissionData* MissionSelectPanel::GetMissionByID(int aMission) {
    // Empty entries are skipped and the first match wins. The pointer belongs to missionProgress,
    // so it lasts no longer than the entry.
    for (const auto& entry : MissionManager::missionProgress)
        if (entry && entry->mission == aMission) return entry.get();
    return nullptr;
}

platform::Sequence MissionSelectPanel::MissionSelectPanelSequence() {
    Log::Info("MissionSelectPanelSequence started on page: " + std::to_string(currentPage));
    // Hidden until the page is full, so the paging buttons cannot be clicked in the middle of a
    // fill.
    panel::Show(nextPageButton.Get(), false);
    panel::Show(previousPageButton.Get(), false);
    panel::Show(missionSelectBackButton.Get(), false);
    if (SceneObject* list = missionList.Get())
        for (SceneObject* child : list->children()) platform::Destroy(*child);
    for (int i = 0; i < tilesPerPage; ++i) {
        BuildTile(i);
        panel::Sound("Interface/Toggle");
        co_await platform::WaitRealSeconds(0.1f);
    }
    panel::Show(nextPageButton.Get(), currentPage < totalPages);
    panel::Show(previousPageButton.Get(), currentPage != 1);
    panel::Show(missionSelectBackButton.Get(), true);
    SceneObject* selected =
        missionList ? panel::Child(*missionList, std::to_string(GameData::mission)) : nullptr;
    // A tile of the previous fill that is still being destroyed can carry the wanted name; the
    // back button is selected instead of it.
    if (selected && selected->isDestroying()) selected = nullptr;
    panel::Select(selected ? selected : missionSelectBackButton.Get());
    Log::Info("MissionSelectPanelSequence done!");
}

void MissionSelectPanel::BuildTile(int aIndex) {
    SceneObject* list = missionList.Get();
    if (!list || !missionButtonTemplate || !missionLockedButtonTemplate) return;
    // With ten tiles to a page, index 3 on page 2 is mission 10 + 3 + 1 = 14.
    const int n = (currentPage - 1) * tilesPerPage + aIndex + 1;
    const std::string number = std::to_string(n);
    std::unique_ptr<MissionData> record = ReadMission(n);
    // A mission the data does not have cannot be played: it shows locked, with no target.
    const bool locked = n > GameData::unlockedMissions || !record;
    SceneObject& tile = platform::Clone(locked ? *missionLockedButtonTemplate : *missionButtonTemplate, list);
    // The clone comes from a template that OnCreate hid.
    tile.SetActive(true);
    tile.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    // Two columns of five, filled downward: index 7 stands at x 190, y 150 - 83 * 2 = -16.
    const float x = aIndex < 5 ? -190.0f : 190.0f;
    const float y = 150.0f - 83.0f * static_cast<float>(aIndex % 5);
    tile.transform().SetLocalPosition({x, y, 0.0f});
    tile.SetName(number);
    panel::SetText(tile, "Number", number);
    panel::SetLocalized(tile, "Header", "Mission" + number + "HeaderText");
    panel::SetLocalized(
        tile, "Description",
        locked ? std::string("MissionLockedDescriptionText") : "Mission" + number + "DescriptionText");
    if (record) *missionData = *record;
    if (platform::Image* target = panel::ImageOf(tile, "Target")) {
        target->SetSprite(record && AtlasManager::tolvek2TargetsAtlas
                              ? AtlasManager::tolvek2TargetsAtlas->Get(record->target)
                              : nullptr);
        // Judged by the record, not by the lock: a locked mission that has a record still shows
        // its target.
        target->SetEnabled(record != nullptr);
    }
    for (const char* badge : {"New", "Check", "Trophy", "Timer", "HiddenPackage"})
        panel::Show(tile, badge, false);
    if (n == GameData::unlockedMissions) panel::Show(tile, "New", true);
    if (const MissionData* p = GetMissionByID(n)) {
        // Times are judged against twice the configured target, as play announces them.
        const std::int64_t targetTime =
            record ? 2 * std::int64_t{record->targetTime} : std::int64_t{p->targetTime};
        // Check and Trophy exclude each other: with a target score of 500, a completed mission
        // with 499 gets the check and one with 500 the trophy.
        panel::Show(tile, "Check", p->completed && p->totalScore < p->targetScore);
        panel::Show(tile, "Trophy", p->completed && p->totalScore >= p->targetScore);
        // A record time of 60 gives a limit of 120, so 120 earns the badge and 121 does not; a
        // total of 0 never does.
        panel::Show(tile, "Timer", p->completed && p->totalTime > 0 && p->totalTime <= targetTime);
        panel::Show(tile, "HiddenPackage", p->hiddenPackage);
        // Any progress entry, even an uncompleted one, takes the mark off the newest mission
        // again.
        panel::Show(tile, "New", false);
        Log::Info("Mission " + std::to_string(p->mission) + ": " + std::to_string(p->score) + " / " +
                  std::to_string(p->targetScore) + ", " + std::to_string(p->totalTime) + " / " +
                  std::to_string(p->targetTime) + ", " + Flag(p->hiddenPackage));
    }
}

void MissionSelectPanel::OnClick(SceneObject& aClickObject) { OnButton(aClickObject.name()); }

void MissionSelectPanel::OnButton(std::string_view aButtonName) {
    if (aButtonName == "NextPageButton") {
        currentPage = std::min(currentPage + 1, totalPages);
        ReBuildMissions();
        panel::Sound("Interface/Select");
        return;
    }
    if (aButtonName == "PreviousPageButton") {
        currentPage = std::max(currentPage - 1, 1);
        ReBuildMissions();
        panel::Sound("Interface/Select");
        return;
    }
    Log::Info("MissionSelectPanel OnButton cannot find button name!");
    if (aButtonName.find("Button") != std::string_view::npos) return;
    int mission = 0;
    const auto [end, error] =
        std::from_chars(aButtonName.data(), aButtonName.data() + aButtonName.size(), mission);
    // Parsing stops at the first character that is no digit, so the end is checked too: "12"
    // passes, while "12a", "0" and an empty name do not.
    if (error != std::errc() || end != aButtonName.data() + aButtonName.size() || mission < 1) return;
    // The same test that BuildTile uses for the lock, so a tile shown as locked is also refused
    // here.
    if (mission > GameData::unlockedMissions || !ReadMission(mission)) {
        Log::Warning("[MissionSelectPanel] Mission " + std::to_string(mission) + " is locked.");
        panel::Sound("Interface/Back");
        return;
    }
    // Set before the controller is called, so what it opens already finds the chosen mission.
    GameData::mission = mission;
    if (InterfaceController* controller = Scripts::interfaceController()) controller->OpenRewardedOffer("");
    panel::Sound("Interface/Select");
    panel::Sound("Interface/StartGame");
}
