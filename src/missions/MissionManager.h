#pragma once
// Sets up, runs and ends missions, counts what the player destroys, and keeps the progress of
// every mission ever played.
//
// A mission is set up by the level script when play starts (SetupMission), started by the HUD's
// opening sequence (StartMission) and ended by the target count (CompleteMission), the hero's
// death (FailMission) or the player quitting from the pause screen (AbortMission). The interface
// controller sits above the missions: it learns of the end through onMissionCompleted and
// onMissionFailed and opens the results or game-over screen.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/PickUpManager.h"
#include "missions/MissionData.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class Mission;

class MissionManager {
public:
    MissionManager() = delete;

    // The level's scene object "Mission" and the Mission component on it.
    static inline platform::Ref<platform::SceneObject> missionHolder;
    static inline platform::Ref<Mission> missionScript;
    // The record of the running (or last) mission.
    static inline std::shared_ptr<MissionData> missionData;
    // One entry per mission ever stored, in the order first stored. An entry stored during play
    // is the running mission's record itself.
    static inline std::vector<std::shared_ptr<MissionData>> missionProgress;
    // Reports per type name in this attempt.
    static inline std::map<std::string, int> targetProgress;
    static inline bool missionInProgress = false;
    // The fields of a progress entry that are written out, in this order.
    static inline const std::vector<std::string> missionSaveList = {"completed", "totalTime", "totalScore",
                                                                    "hiddenPackage"};

    // Published once a mission has ended and its progress is saved (the results screen opens).
    static inline platform::Event<const MissionData&> onMissionCompleted;
    // Published once a mission has failed and its progress is saved (the game-over screen opens).
    static inline platform::Event<const MissionData&> onMissionFailed;
    // Published for every report counted while a mission runs (type, score): the HUD's score
    // pop-up. The pop-up's own share of the score (the report's score once more) is counted here.
    static inline platform::Event<std::string_view, int> onTargetProcessed;

    // ---- Lifecycle ----
    // Builds mission aMission: its record, the managers, the hero at his spawn point, the
    // mission's area switched on. A mission without a record sets up mission 1 instead.
    static void SetupMission(int aMission);
    static void ActivateMissionObject(int aMission);
    static void InitializeManagers();
    static void BuildUser();
    static void BuildMissionContent(int aMission);
    static void SetupDestructibles(int aMission);
    static void SetupUnits(int aMission);
    static void SetupTraffic(int aMission);
    // Switches the player's and the computer's input on, the clock starts.
    static void StartMission();
    static void MissionInput(bool aState);
    static void CompleteMission();
    static void FailMission();
    static void AbortMission();
    static void ResetManagers();
    static void NextMission();
    // Takes back the shop item lent for one mission ("TemporaryItem" in the key-value store).
    static void TemporaryItemRemove();

    // ---- Targets and scoring ----
    // One destroyed thing of type aTarget worth aScore; counted only while a mission runs.
    static void ProcessTarget(std::string_view aTarget, int aScore = 0);
    // The score of a kill-streak award (its "PickUps" record's value) for the running mission.
    static void AddAwardScore(std::string_view anAward);
    // A collected pick-up's score, and the hidden package found, for the running mission.
    static void PickUpCollected(const PickUpManager::PickUpCollected& aCollected);
    // The members of a target group ("Enemy", "Traffic", "Unit"); empty for any other name.
    static const std::vector<std::string_view>& GroupMembers(std::string_view aGroup);

    // ---- Secondary objectives of a progress entry or the running record ----
    static bool ScoreObjectiveMet(const MissionData& aMissionData);
    // Judged against twice the configured time of the mission (the time the HUD announces),
    // whether the entry was stored in this session or loaded from the save.
    static bool TimeObjectiveMet(const MissionData& aMissionData);
    static bool HiddenPackageObjectiveMet(const MissionData& aMissionData) {
        return aMissionData.hiddenPackage;
    }
    // Twice the configured targetTime of mission aMission (999999 ms without a record).
    static std::int32_t TimeToBeat(int aMission);

    // ---- Progress ----
    // Merges the outcome of one attempt into the progress list; a stored entry keeps the best of
    // both and never loses "completed" or the hidden package.
    static void StoreMissionProgress(const std::shared_ptr<MissionData>& aMissionData);
    static void StoreMissionProgress(const std::shared_ptr<MissionData>& aMissionData, bool aTolvekDead);
    // Writes the progress list into GameData.missionProgress and saves the user save (cash, the
    // unlocked missions and the progress are one document, written at once).
    static void SaveMissionProgress();
    // Appends the entries of a progress text. A text that cannot be read is kept under
    // "SaveBackup" and loads nothing; entries that cannot be read are skipped with a warning.
    static void LoadMissionProgress(std::string_view aString);
    static int GetMissionIndex(const MissionData& aMissionData);
    // The first progress entry of mission anID, or nullptr.
    static std::shared_ptr<MissionData> GetMissionByID(int anID);
    // Forgets the running mission and the progress list (part of the run state's reset).
    static void ClearRunState();

    // The progress text of the current list (compact JSON with every "," written as ".").
    static std::string MissionProgressText();
};
