#pragma once
// The component on the level's "Mission" object while a mission is set up: it counts the elapsed
// time of the running attempt, runs the kill streak's window, and hears the kills of the
// characters below (an enemy's death is reported as a target and opens its follow-up spawners;
// the hero's death fails the mission), the props and buildings destroyed (reported as targets,
// their follow-up spawners opened), the pick-ups collected (their score, the hidden package) and a
// boss's calls on the spawners under its markers.
#include <memory>
#include <vector>

#include "missions/MissionData.h"
#include "platform/core/Component.h"

class Mission : public platform::Component {
public:
    std::shared_ptr<MissionData> missionData;
    // Kept for the level's flow; nothing in the game sets nextMission (the next mission is reached
    // through the results screen).
    bool nextMission = false;
    float nextMissionCounter = 3.0f;

    void Initialize(const std::shared_ptr<MissionData>& aMissionData);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Milliseconds of this attempt, unrounded: the record holds the whole milliseconds.
    double pElapsed = 0.0;
    std::int32_t pWritten = 0;
    unsigned pKillListener = 0;
    unsigned pPickUpListener = 0;
    unsigned pDestructibleListener = 0;
    unsigned pBossListener = 0;
    bool pListening = false;
};
