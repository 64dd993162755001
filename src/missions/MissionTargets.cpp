// The targets half of MissionManager: counting what the player destroys, the score, the medals
// and the kill streak, and completing the mission at the target count.
#include <array>

#include "characters/Tolvek.h"
#include "data/DataError.h"
#include "data/DataFunctions.h"
#include "data/GameData.h"
#include "economy/MedalsManager.h"
#include "economy/PickUpData.h"
#include "game/Saturating.h"
#include "game/Scripts.h"
#include "missions/KillStreak.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "services/GenericFunctionsScript.h"

namespace {

// Group members are matched by their full names. The array sizes are written out: one name too
// many does not compile, and a size larger than the list leaves empty names at the end.
constexpr std::array<std::string_view, 5> kEnemy = {"EnemySuit", "EnemySwat", "EnemySoldier", "EnemyArmored",
                                                    "EnemyKatie"};
constexpr std::array<std::string_view, 12> kTraffic = {
    "TrafficBus",       "TrafficSchoolBus", "TrafficSedan",        "TrafficDeliveryTruck",
    "TrafficHatchback", "TrafficVan",       "TrafficPolice",       "TrafficTaxi",
    "TrafficSportsCar", "TrafficTruck",     "TrafficTruckTrailer", "TrafficTruckGasTrailer"};
constexpr std::array<std::string_view, 13> kUnit = {
    "Apache",      "ArmyTruck",     "ArmyTruckCloth", "F22",  "Helicopter", "Hind", "Limousine",
    "MammothTank", "MissileTurret", "SwatVan",        "Tank", "Turret",     "Van"};

// Passes on every report without asking whether the medal is already obtained, unlike ReportMedal
// in the progress half.
void AddToMedal(int aMedal) {
    if (MedalsManager* medals = Scripts::medalsManager.get()) medals->UpdateMedal(aMedal, 1);
}

// The gadgets are the hero's (his list of owned gadget names).
bool GadgetOwned(std::string_view aGadget) {
    const Tolvek* hero = Scripts::tolvek.Get();
    return hero != nullptr && hero->GadgetOwned(aGadget);
}

bool HeroInBulletTime() {
    const Tolvek* hero = Scripts::tolvek.Get();
    return hero != nullptr && hero->isInBulletTime;
}

}  // namespace

// The lists are built on the first call and live until the program ends, so callers may keep the
// reference. An empty result tells ProcessTarget that the mission's target is a single type and
// not a group.
const std::vector<std::string_view>& MissionManager::GroupMembers(std::string_view aGroup) {
    static const std::vector<std::string_view> enemy(kEnemy.begin(), kEnemy.end());
    static const std::vector<std::string_view> traffic(kTraffic.begin(), kTraffic.end());
    static const std::vector<std::string_view> unit(kUnit.begin(), kUnit.end());
    static const std::vector<std::string_view> none;
    if (aGroup == "Enemy") return enemy;
    if (aGroup == "Traffic") return traffic;
    if (aGroup == "Unit") return unit;
    return none;
}

// Adds the score first, then medals and streak, then the count for the type, and checks for
// completion last. Targets that do not belong to the mission still earn score and are counted.
void MissionManager::ProcessTarget(std::string_view aTarget, int aScore) {
    if (!missionInProgress || !missionData) return;
    // This reference is used until the end of the method, so handlers of onTargetProcessed must
    // not release the running record.
    MissionData& mission = *missionData;
    mission.score = SaturatingAdd(mission.score, aScore);
    // The score pop-up ("+" score) counts the score once more: a kill worth s is worth 2s. The
    // mission keeps every part of its score; the HUD only shows it.
    onTargetProcessed.Invoke(aTarget, aScore);
    // A report of 100 raises the score by 200. Handlers of the event run between the two additions
    // and see only the first 100.
    mission.score = SaturatingAdd(mission.score, aScore);
    // Matches any name that contains "Enemy", also one outside the group list, which then earns
    // cash and streak but does not count for an "Enemy" mission. Cash gets the plain score once,
    // not doubled.
    if (aTarget.find("Enemy") != std::string_view::npos) {
        if (GadgetOwned("CashForKills")) GameData::cash = SaturatingAdd(GameData::cash, aScore);
        KillStreak::AddKillStreakKill(HeroInBulletTime());
        AddToMedal(MedalsManager::THEBUTCHER);
    }
    if (aTarget.find("Building") != std::string_view::npos) AddToMedal(MedalsManager::DESTROYEROFWORLDS);
    // An exact comparison, so "MammothTank" does not count for this medal.
    if (aTarget == "Tank") AddToMedal(MedalsManager::TANKBUSTER);
    if (aTarget.find("RedBarrel") != std::string_view::npos) AddToMedal(MedalsManager::REDBARRELRAGE);
    // A type reported for the first time gets a new entry at 0, which the next line raises to 1.
    int& count = targetProgress[std::string(aTarget)];
    count = SaturatingAdd(count, 1);

    const std::vector<std::string_view>& members = GroupMembers(mission.target);
    bool complete = false;
    if (!members.empty()) {
        int sum = 0;
        bool member = false;
        for (std::string_view name : members) {
            if (name == aTarget) member = true;
            if (auto found = targetProgress.find(std::string(name)); found != targetProgress.end())
                sum = SaturatingAdd(sum, found->second);
        }
        if (member) --mission.targetsLeft;
        // Completion follows from the counts, not from targetsLeft. With target "Enemy" and amount
        // 3, two "EnemySuit" and one "EnemySwat" complete the mission. Each report adds one, so
        // the sum cannot jump past the amount.
        complete = sum == mission.targetAmount;
    } else {
        if (aTarget == mission.target) --mission.targetsLeft;
        const auto found = targetProgress.find(mission.target);
        complete = found != targetProgress.end() && found->second == mission.targetAmount;
    }
    // Comes last so that the final kill's score, medals and count are in place when the mission
    // ends.
    if (complete) CompleteMission();
}

void MissionManager::AddAwardScore(std::string_view anAward) {
    if (!missionInProgress || !missionData) return;
    try {
        // The award's value is added once and publishes no onTargetProcessed. If the record cannot
        // be read, the exception comes before the assignment and the score stays as it was.
        missionData->score = SaturatingAdd(missionData->score, PickUpData::FromRecord(anAward).value);
    } catch (const DataError& error) {
        platform::Log::Error(std::string("[MissionManager] ") + error.what() + "; the award adds no score.");
    }
}

void MissionManager::PickUpCollected(const PickUpManager::PickUpCollected& aCollected) {
    if (!missionInProgress || !missionData) return;
    missionData->score = SaturatingAdd(missionData->score, aCollected.score);
    // Only ever set to true, so a later ordinary pick-up does not take the found package away.
    if (aCollected.hiddenPackage) missionData->hiddenPackage = true;
}

// Compares totalScore, not the score that grows during play; reaching the target exactly is
// enough.
bool MissionManager::ScoreObjectiveMet(const MissionData& aMissionData) {
    return aMissionData.totalScore >= aMissionData.targetScore;
}

// Reads the configuration anew on each call. A targetTime of 60000 gives 120000, and the sum
// saturates instead of overflowing.
std::int32_t MissionManager::TimeToBeat(int aMission) {
    MissionData configured;
    try {
        configured = GenericFunctionsScript::ReadSharedRecord<MissionData>(
            "Missions", "Mission" + std::to_string(aMission));
    } catch (const DataError&) {
        // No record: the default time to beat.
    }
    return SaturatingAdd(configured.targetTime, configured.targetTime);
}

// A time equal to the limit still meets the objective: with 120000 to beat, 120000 passes and
// 120001 does not.
bool MissionManager::TimeObjectiveMet(const MissionData& aMissionData) {
    return TimeToBeat(aMissionData.mission) >= aMissionData.totalTime;
}
