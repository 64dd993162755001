#pragma once
// Sets up, runs and ends missions, and keeps the progress of every mission ever played.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "missions/MissionData.h"

class MissionManager {
public:
    MissionManager() = delete;

    // The record of the running (or last) mission.
    static inline std::shared_ptr<MissionData> missionData;
    // One entry per mission ever stored, in the order first stored. An entry stored during play
    // is the running mission's record itself.
    static inline std::vector<std::shared_ptr<MissionData>> missionProgress;
    static inline std::map<std::string, int> targetProgress;
    static inline bool missionInProgress = false;
    // The fields of a progress entry that are written out, in this order.
    static inline const std::vector<std::string> missionSaveList = {"completed", "totalTime", "totalScore",
                                                                    "hiddenPackage"};

    // Merges the outcome of one attempt into the progress list; a stored entry keeps the best of
    // both and never loses "completed" or the hidden package.
    static void StoreMissionProgress(const std::shared_ptr<MissionData>& aMissionData);
    static void StoreMissionProgress(const std::shared_ptr<MissionData>& aMissionData, bool aTolvekDead);
    // Writes the progress list into GameData.missionProgress and saves the user save.
    static void SaveMissionProgress();
    // Appends the entries of a progress text. A text that cannot be read is kept under
    // "SaveBackup" and loads nothing; entries that cannot be read are skipped with a warning.
    static void LoadMissionProgress(std::string_view aString);
    static int GetMissionIndex(const MissionData& aMissionData);
    // Forgets the running mission and the progress list (part of the run state's reset).
    static void ClearRunState() {
        missionData.reset();
        missionProgress.clear();
        targetProgress.clear();
        missionInProgress = false;
    }

    // The progress text of the current list (compact JSON with every "," written as ".").
    static std::string MissionProgressText();
};
