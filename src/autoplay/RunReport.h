#pragma once
// What one run of the game came to, written as JSON by `--report FILE`: the mission and its
// outcome, the score, the kills by kind, the cash before and after, the medals obtained, and how
// long the frames took to simulate. Everything but the frame times follows from the seed and the
// input alone, so two runs with the same seed and the same input give the same report (the
// comparison `SameOutcome` leaves the frame times out).
//
//   {
//     "mission": 1, "seed": 7, "result": "completed", "attempts": 1,
//     "time": 41.25, "score": 2300,
//     "kills": {"EnemySoldier": 12},
//     "cashBefore": 0, "cashAfter": 1000,
//     "medals": [1, 4],
//     "frames": 3120,
//     "simulationMs": {"median": 0.41, "worst": 3.2},
//     "extra": {"transformHash": "9f0c..."}
//   }
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct RunReport {
    // The outcome of the last attempt: "completed", "failed", "aborted", or "running" when the run
    // stopped while a mission was still being played (or before any started).
    static constexpr const char* kCompleted = "completed";
    static constexpr const char* kFailed = "failed";
    static constexpr const char* kAborted = "aborted";
    static constexpr const char* kRunning = "running";

    int mission = 0;  // the mission of the last attempt (0: none was set up)
    std::uint64_t seed = 0;
    std::string result = kRunning;
    int attempts = 0;                  // missions set up in the run (a retry is one more)
    double time = 0.0;                 // seconds on the mission clock of the last attempt
    std::int64_t score = 0;            // the score of the last attempt
    std::map<std::string, int> kills;  // reports of the last attempt, by target kind
    std::int64_t cashBefore = 0;
    std::int64_t cashAfter = 0;
    std::vector<int> medals;  // medals obtained during the run, in order
    std::int64_t frames = 0;
    double medianFrameMs = 0.0;  // wall time of one frame while a mission is played
    double worstFrameMs = 0.0;
    // Heap in use (bytes) once this many attempts were over, for soak runs; not compared, and
    // written ("heapAfterAttempts": {"5": ..., "50": ...}) only when there are figures.
    std::map<int, std::uint64_t> heapAfterAttempts;
    // Further figures of other tools (a replay's transform hash), written as strings in "extra".
    std::map<std::string, std::string> extra;

    // Sets the frame figures from the simulation time of every frame, in seconds.
    void SetFrameTimes(std::vector<double> aSeconds);
    // Everything the seed and the input decide is equal (the frame times are not compared).
    [[nodiscard]] bool SameOutcome(const RunReport& aOther) const;
    [[nodiscard]] std::string ToJson() const;
    // Writes ToJson() to aFile (created or replaced); false with aError naming the file otherwise.
    [[nodiscard]] bool WriteTo(const std::filesystem::path& aFile, std::string& aError) const;
};
