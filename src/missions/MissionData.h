#pragma once
// A mission record: its configuration from the "Missions" set, the running attempt, and the
// best results kept in the progress list.
#include <cstdint>
#include <string>
#include <vector>

#include "data/RecordFields.h"

class MissionData {
public:
    std::int32_t mission = 1;
    bool mainContentBuilt = false;
    bool completed = false;
    std::string target = "Default";
    std::int32_t targetAmount = 1;
    std::int32_t targetsLeft = 1;
    std::int32_t time = 0;
    std::int32_t targetTime = 999999;
    std::int32_t totalTime = 0;
    std::int32_t score = 0;
    std::int32_t targetScore = 0;
    std::int32_t totalScore = 0;
    bool hiddenPackage = false;
    std::string spawnLocation = "Default";
    std::vector<std::string> enemySet;
    std::vector<std::string> rewards;
    std::string ambientStyle = "Level1";

    static const RecordFields<MissionData>& Fields();
};
