#pragma once
// A recording of a run's input: every event the frames took from the input queue, by frame. A run
// recorded with its seed replays to the same run, frame by frame, because everything else a
// headless run does is fixed by the seed.
//
// The file is JSON lines (docs/content.md, "Input recordings"): a first line
//     {"format":"tolvek-input","version":1,"seed":7,"frames":900,"mission":1,"clock":1798761600000}
// ("frames", the length of the recorded run, "mission", the mission it went into at once, and
// "clock", the date and time it started at in milliseconds since 1970 UTC, are optional)
// then one line per frame that had events, frames ascending:
//     {"frame":12,"events":[{"kind":"KeyDown","code":32},{"kind":"Axis","name":"Horizontal","value":1}]}
// and, every 60 frames, the world's transform hash as the frame began (optional):
//     {"frame":60,"events":[],"hash":"8c1f0e2d9a7b3c45"}
// An event lists only its members that are not empty or zero: kind, name, code, value, position [x, y].
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/FrameSystems.h"
#include "platform/core/InputState.h"

namespace platform {

// A recording that cannot be read; the message names the document and line ("run.input:3: ...").
class InputTapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TapeFrame {
    TapeFrame() = default;
    TapeFrame(std::int64_t aFrame, std::vector<InputEvent> aEvents, std::optional<std::uint64_t> aHash = {})
        : frame(aFrame), events(std::move(aEvents)), hash(aHash) {}

    std::int64_t frame = 0;
    std::vector<InputEvent> events;
    // The world's transform hash as the frame began (every kHashInterval frames of a recording):
    // a replay checks it and knows the first frame at which it parted from the recorded run.
    std::optional<std::uint64_t> hash;
};

class InputTape {
public:
    static constexpr int kVersion = 1;
    // Recordings past this size are refused rather than read.
    static constexpr std::size_t kMaximumBytes = 64u << 20;

    std::uint64_t seed = 0;
    std::optional<std::int64_t> length;  // how many frames the recorded run lasted ("frames")
    std::optional<int> mission;          // the mission the run started at once (no menu)
    std::optional<std::int64_t> clock;   // when the run started: milliseconds since 1970 UTC
    std::vector<TapeFrame> frames;       // ascending, only frames with events

    [[nodiscard]] static InputTape Parse(std::string_view aText, std::string_view aDocument);
    [[nodiscard]] static InputTape Load(const std::filesystem::path& aFile);
    [[nodiscard]] std::string Text() const;
    // The first line, and one frame's line (each with its line feed).
    [[nodiscard]] std::string HeaderText() const;
    [[nodiscard]] static std::string FrameText(const TapeFrame& aFrame);
    // Writes the file; false (and a logged error naming it) when it cannot be written.
    [[nodiscard]] bool Save(const std::filesystem::path& aFile) const;

    // "KeyDown" for InputEvent::Kind::KeyDown; the reverse is false for an unknown name.
    static const char* KindName(InputEvent::Kind aKind);
    static bool KindFromName(std::string_view aName, InputEvent::Kind& aKind);
};

// Writes down every frame's events (the tap of a recorded run). With a stream, each frame's line is
// also written to it and flushed as the frame takes its events, so a run that ends badly still
// leaves its recording up to that frame (the header goes first: write it before the run).
class InputRecorder final : public InputTap {
public:
    explicit InputRecorder(InputTape& aTape, std::ostream* aStream = nullptr)
        : pTape(aTape), pStream(aStream) {}
    void Take(std::int64_t aFrame, std::vector<InputEvent>& aEvents) override;

    // Frames whose start the recording fingerprints (the current world's transform hash).
    static constexpr std::int64_t kHashInterval = 60;

private:
    InputTape& pTape;
    std::ostream* pStream;
};

// Gives every frame its recorded events instead of the devices' (the tap of a replayed run).
class InputReplay final : public InputTap {
public:
    explicit InputReplay(const InputTape& aTape) : pTape(aTape) {}
    void Take(std::int64_t aFrame, std::vector<InputEvent>& aEvents) override;
    // Every recorded frame has been played.
    bool finished() const { return pNext >= pTape.frames.size(); }
    // The first frame whose start did not have the recorded transform hash: from there on the
    // replay is another run (the game did not repeat itself). Nothing while it agrees.
    std::optional<std::int64_t> partedAt() const { return pPartedAt; }
    // The hash the replay had there, and the recorded one.
    std::uint64_t partedHash() const { return pPartedHash; }
    std::uint64_t recordedHash() const { return pRecordedHash; }

private:
    const InputTape& pTape;
    std::size_t pNext = 0;
    std::optional<std::int64_t> pPartedAt;
    std::uint64_t pPartedHash = 0;
    std::uint64_t pRecordedHash = 0;
};

}  // namespace platform
