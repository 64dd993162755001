#pragma once
// The input recording and replay of one run (--record FILE, --replay FILE). A replay reads its
// recording before anything starts and fixes what the recorded run had (seed, mission, length,
// start date); a recording is written as the run goes and whole at its end. Both make the run one
// that repeats exactly: offline, with a pinned date, every frame 1/60 s. After the run, a replay
// tells whether it parted from the recorded run.
#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <optional>

#include "cli/PlayCommand.h"
#include "platform/input/InputTape.h"

struct GameHostSettings;

namespace cli {

class RunRecording {
public:
    RunRecording() = default;
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    // Reads the recording to replay and fills in the options it fixes; opens the recording to
    // write. False, with the fault on aErr, when the run must not start.
    [[nodiscard]] bool Prepare(PlayOptions& aOptions, std::ostream& aErr);
    // The game host's input tap, and the settings of a run that must repeat.
    void Apply(GameHostSettings& aSettings);
    // After the run (aFrames long): the recording written whole. False, with the fault on aErr,
    // when it cannot be.
    [[nodiscard]] bool Finish(std::int64_t aFrames, std::ostream& aErr);
    // After the run's summary: a replay cut short by the game says so; one that parted from the
    // recorded run says at which frame and returns false.
    [[nodiscard]] bool Check(std::int64_t aFrames, bool aFramesGiven, std::ostream& aErr) const;

private:
    // The replay's tap first, then the recorder's: a replayed run can be recorded again.
    class Chain final : public platform::InputTap {
    public:
        explicit Chain(RunRecording& aOwner) : pOwner(aOwner) {}
        void Take(std::int64_t aFrame, std::vector<platform::InputEvent>& aEvents) override;

    private:
        RunRecording& pOwner;
    };

    std::filesystem::path pReplayFile;
    std::filesystem::path pRecordFile;
    platform::InputTape pReplayed;
    platform::InputTape pRecorded;
    std::optional<platform::InputReplay> pReplay;
    std::optional<platform::InputRecorder> pRecorder;
    std::ofstream pStream;
    std::optional<std::int64_t> pStarted;  // the pinned start date, ms since 1970
    bool pRepeatable = false;
    Chain pChain{*this};
};

}  // namespace cli
