#pragma once
// Watches one run of the game for its report (`--report FILE`): the missions set up and how each
// ended, the score and the kills by kind of the last attempt, the cash at the start and now, the
// medals obtained, and the wall time of every frame of play (headless, the simulation's time).
// It sits on the start-up's persistent object, so it sees every scene of the run; what it has
// seen so far is in `report`, which outlives the component (the caller writes it at the end).
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "autoplay/RunReport.h"
#include "platform/core/Component.h"

class RunWatch : public platform::Component {
public:
    // Asked for by the command line: the start-up adds the component once its managers are made.
    static inline bool requested = false;
    // The run so far (kept after the component is gone); `Begin` clears it.
    static inline RunReport report;

    static void Begin(std::uint64_t aSeed);
    // The frame figures of the run; call once the run has ended.
    static void Finish();
    static void ResetRun() {
        requested = false;
        report = RunReport{};
        pFrameSeconds.clear();
    }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool pWasInProgress = false;
    const void* pMission = nullptr;  // the record of the attempt being watched
    std::optional<std::chrono::steady_clock::time_point> pLastFrame;
    std::uint32_t pCompleted = 0;
    std::uint32_t pFailed = 0;
    std::uint32_t pMedal = 0;
    static inline std::vector<double> pFrameSeconds;
};
