/*
 * Fills the shared report from two sources: Update samples the mission in progress each frame, and
 * the mission events supply the final figures when it ends. Begin comes before the run, and Finish
 * after it turns the collected frame times into the median and the worst. The report and the frame
 * times are static, while the state for spotting a new attempt belongs to the component.
 */
#include "autoplay/RunWatch.h"

#include "data/GameData.h"
#include "economy/MedalsManager.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/core/Memory.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

void RunWatch::Begin(std::uint64_t aSeed) {
    report = RunReport{};
    report.seed = aSeed;
    pFrameSeconds.clear();
    // Room for 65,536 frames, about 18 minutes at 60 frames a second, so the list does not
    // reallocate during that stretch of measuring.
    pFrameSeconds.reserve(1 << 16);
}

void RunWatch::Finish() { report.SetFrameTimes(pFrameSeconds); }

// Sets both figures, so they agree even if no frame is ever updated.
void RunWatch::OnCreate() { report.cashBefore = report.cashAfter = GameData::cash; }

void RunWatch::OnEnable() {
    // The listeners hold this reference and test it, so a call that comes after the component is
    // gone changes nothing.
    const platform::Ref<RunWatch> self(this);
    const auto ended = [self](const char* aResult) {
        return [self, aResult](const MissionData& aMission) {
            if (!self) return;
            // The event brings the figures at the end of the mission, which Update no longer
            // samples once the mission is not in progress.
            report.result = aResult;
            report.mission = aMission.mission;
            report.time = aMission.time / 1000.0;
            report.score = aMission.score;
            report.kills = MissionManager::targetProgress;
        };
    };
    pCompleted = MissionManager::onMissionCompleted.AddListener(ended(RunReport::kCompleted));
    pFailed = MissionManager::onMissionFailed.AddListener(ended(RunReport::kFailed));
    if (MedalsBaseManager* medals = Scripts::medalsManager.get())
        pMedal = medals->onMedalObtained.AddListener([self](int aMedal) {
            if (self) report.medals.push_back(aMedal);
        });
}

void RunWatch::OnDisable() {
    MissionManager::onMissionCompleted.RemoveListener(pCompleted);
    MissionManager::onMissionFailed.RemoveListener(pFailed);
    if (MedalsBaseManager* medals = Scripts::medalsManager.get())
        medals->onMedalObtained.RemoveListener(pMedal);
}

void RunWatch::Update() {
    // The frames of play only: a scene's loading is not a frame's simulation.
    const bool inProgress = MissionManager::missionInProgress;
    const auto now = std::chrono::steady_clock::now();
    // An interval counts only if play was on at both of its ends. Of four updates where the first
    // is before the mission and three are in it, two intervals are kept.
    if (pLastFrame && inProgress && pWasInProgress)
        pFrameSeconds.push_back(std::chrono::duration<double>(now - *pLastFrame).count());
    pLastFrame = now;
    report.frames = platform::Time::frameCount();
    report.cashAfter = GameData::cash;

    const MissionData* mission = MissionManager::missionData.get();
    // A new attempt shows as play starting or, when a retry leaves no gap, as a different mission
    // record.
    if (inProgress && (!pWasInProgress || mission != pMission)) {
        // The count before the increment is the number of attempts already over: when the sixth
        // starts, done is 5 and the heap is stored under 5.
        const int done = report.attempts++;
        if (done == 5 || done == 10 || done == 20 || done == 50 || done == 100)
            report.heapAfterAttempts[done] = platform::HeapInUse();
        // Back to running, so that a result still running when play stops means that no end event
        // came.
        report.result = RunReport::kRunning;
    }
    if (inProgress && mission) {
        report.mission = mission->mission;
        report.time = mission->time / 1000.0;
        report.score = mission->score;
        report.kills = MissionManager::targetProgress;
    } else if (pWasInProgress && report.result == RunReport::kRunning) {
        // Ended with neither event: the player quit from the pause screen.
        report.result = RunReport::kAborted;
    }
    // Must stay last, since the tests above compare with the previous frame. The record's address
    // is kept for comparison only and is not dereferenced.
    pWasInProgress = inProgress;
    pMission = mission;
}
