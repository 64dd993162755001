#include "cli/RunRecording.h"

#include <chrono>
#include <ostream>
#include <random>
#include <string>

#include "app/GameHost.h"
#include "platform/core/WorldHash.h"

namespace cli {
namespace {

// A replay runs as the recorded run did: its seed, its mission and its length, unless the command
// line says otherwise; a seed or mission other than the recorded one would not replay the run.
bool TakeRecordedOptions(const platform::InputTape& aTape, PlayOptions& aOptions, std::ostream& aErr) {
    const std::string file = aOptions.replayFile.string();
    if (aOptions.seed && *aOptions.seed != aTape.seed) {
        aErr << "tolvek: --seed " << *aOptions.seed << ": the recording " << file << " was made with seed "
             << aTape.seed << " and replays only with it\n";
        return false;
    }
    if (aOptions.mission != aTape.mission) {
        if (aOptions.mission) {
            aErr << "tolvek: --mission " << *aOptions.mission << ": the recording " << file
                 << (aTape.mission ? " went into mission " + std::to_string(*aTape.mission)
                                   : std::string(" started from the menu"))
                 << " and replays only so\n";
            return false;
        }
        aOptions.mission = aTape.mission;
    }
    aOptions.seed = aTape.seed;
    // A recording that a crash cut short has no length: it plays to its last frame.
    if (!aOptions.frames && aTape.length) aOptions.frames = static_cast<long>(*aTape.length);
    else if (!aOptions.frames && !aTape.frames.empty())
        aOptions.frames = static_cast<long>(aTape.frames.back().frame);
    return true;
}

}  // namespace

void RunRecording::Chain::Take(std::int64_t aFrame, std::vector<platform::InputEvent>& aEvents) {
    if (pOwner.pReplay) pOwner.pReplay->Take(aFrame, aEvents);
    if (pOwner.pRecorder) pOwner.pRecorder->Take(aFrame, aEvents);
}

bool RunRecording::Prepare(PlayOptions& aOptions, std::ostream& aErr) {
    pReplayFile = aOptions.replayFile;
    pRecordFile = aOptions.recordFile;
    if (!pReplayFile.empty()) {
        try {
            pReplayed = platform::InputTape::Load(pReplayFile);
        } catch (const platform::InputTapeError& error) {
            aErr << "tolvek: --replay: " << error.what() << "\n";
            return false;
        }
        if (!TakeRecordedOptions(pReplayed, aOptions, aErr)) return false;
        pReplay.emplace(pReplayed);
    }
    // Runs that must repeat start at a fixed date: the recorded run's, else now.
    pRepeatable = aOptions.headless || !pReplayFile.empty() || !pRecordFile.empty();
    if (pRepeatable)
        pStarted = pReplayed.clock ? *pReplayed.clock
                                   : std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count();
    if (pRecordFile.empty()) return true;
    // The recording names its seed; a windowed run without one draws it here.
    if (!aOptions.seed && !aOptions.headless) aOptions.seed = std::random_device()();
    pRecorded.seed = aOptions.seed.value_or(0);
    pRecorded.mission = aOptions.mission;
    pRecorded.clock = pStarted;
    // Written as the run goes, so a run that ends badly leaves its recording up to there.
    pStream.open(pRecordFile, std::ios::binary | std::ios::trunc);
    pStream << pRecorded.HeaderText() << std::flush;
    if (!pStream) {
        aErr << "tolvek: --record: " << pRecordFile.string() << " cannot be written\n";
        return false;
    }
    pRecorder.emplace(pRecorded, &pStream);
    return true;
}

void RunRecording::Apply(GameHostSettings& aSettings) {
    if (pReplay || pRecorder) aSettings.inputTap = &pChain;
    // What the network answers, and when, would make two runs differ; so would the date.
    aSettings.offline = pRepeatable;
    aSettings.fixedFrames = pReplay || pRecorder;
    if (pStarted)
        aSettings.clock = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::milliseconds(*pStarted)));
}

bool RunRecording::Finish(std::int64_t aFrames, std::ostream& aErr) {
    if (!pRecorder) return true;
    pStream.close();
    pRecorded.length = aFrames;
    if (pRecorded.Save(pRecordFile)) return true;
    aErr << "tolvek: --record: the recording cannot be written to " << pRecordFile.string() << "\n";
    return false;
}

bool RunRecording::Check(std::int64_t aFrames, bool aFramesGiven, std::ostream& aErr) const {
    if (!pReplay) return true;
    if (!pReplay->finished() && !aFramesGiven)  // not cut short on purpose
        aErr << "tolvek: --replay: the run ended at frame " << aFrames << " before the recording "
             << pReplayFile.string() << " was played to its end\n";
    if (!pReplay->partedAt()) return true;
    // Not the recorded run: a fault of the game's determinism (or a save or build other than the
    // recording's), which must not pass for a replay.
    aErr << "tolvek: --replay: the run parted from the recording " << pReplayFile.string() << " at frame "
         << *pReplay->partedAt() << " (transform hash " << platform::HashText(pReplay->partedHash())
         << ", recorded " << platform::HashText(pReplay->recordedHash()) << ")\n";
    return false;
}

}  // namespace cli
