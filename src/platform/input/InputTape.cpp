/*
 * Stores a run's input as JSON lines and plays it back. While recording, each frame's events are
 * appended to the tape and, given a stream, written out at once; Save writes the whole tape in the
 * same format. Load passes a file's text to Parse, which checks it line by line and throws at the
 * first fault, so a tape that comes back is complete. Replay moves through the tape with a cursor
 * that only goes forward, so frames must be taken in ascending order. Recorder and replay both
 * hash the world inside Take, which makes their hashes comparable.
 */
#include "platform/input/InputTape.h"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <ostream>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/core/WorldHash.h"
#include "platform/net/Json.h"

namespace platform {
namespace {

using Kind = InputEvent::Kind;

// Serves both directions of the lookup. The names are part of the file format, so renaming one
// makes existing recordings unreadable. The array size must match the entries: a surplus element
// would hold a null name, which KindFromName cannot compare.
constexpr std::array<std::pair<Kind, const char*>, 19> kKinds = {{
    {Kind::ButtonDown, "ButtonDown"},
    {Kind::ButtonUp, "ButtonUp"},
    {Kind::KeyDown, "KeyDown"},
    {Kind::KeyUp, "KeyUp"},
    {Kind::Axis, "Axis"},
    {Kind::PointerMove, "PointerMove"},
    {Kind::PointerDown, "PointerDown"},
    {Kind::PointerUp, "PointerUp"},
    {Kind::Text, "Text"},
    {Kind::Scroll, "Scroll"},
    {Kind::MouseMotion, "MouseMotion"},
    {Kind::TouchDown, "TouchDown"},
    {Kind::TouchMove, "TouchMove"},
    {Kind::TouchUp, "TouchUp"},
    {Kind::GamepadButtonDown, "GamepadButtonDown"},
    {Kind::GamepadButtonUp, "GamepadButtonUp"},
    {Kind::GamepadAxis, "GamepadAxis"},
    {Kind::ControllerConnected, "ControllerConnected"},
    {Kind::ControllerDisconnected, "ControllerDisconnected"},
}};

// Members left out here come back with the defaults of the event that LineReader::Event starts
// from.
JsonValue EventJson(const InputEvent& aEvent) {
    JsonValue event = JsonValue::MakeObject();
    event.Add("kind", InputTape::KindName(aEvent.kind));
    if (!aEvent.name.empty()) event.Add("name", aEvent.name);
    if (aEvent.code != 0) event.Add("code", aEvent.code);
    // Widening a float to double is exact, and Number narrows it again on reading.
    if (aEvent.value != 0.0f) event.Add("value", static_cast<double>(aEvent.value));
    if (aEvent.position != Vector2())
        event.Add("position", JsonValue::MakeArray({static_cast<double>(aEvent.position.x),
                                                    static_cast<double>(aEvent.position.y)}));
    return event;
}

// Reads one line; every fault throws with the line's place.
class LineReader {
public:
    LineReader(std::string_view aDocument, std::size_t aLine)
        : pPlace(std::string(aDocument) + ":" + std::to_string(aLine) + ": ") {}

    [[noreturn]] void Fail(const std::string& aWhat) const { throw InputTapeError(pPlace + aWhat); }

    JsonValue Parse(std::string_view aText) const {
        try {
            JsonValue value = ParseJson(aText);
            // The InputTapeError thrown here is not a JsonError, so it passes the handler below,
            // which only gives the parser's own errors the line's place.
            if (!value.IsObject()) Fail("a line holds one JSON object");
            return value;
        } catch (const JsonError& error) {
            Fail(error.what());
        }
    }
    // The reference points into aObject, which must outlive its use.
    const JsonValue& Member(const JsonValue& aObject, std::string_view aName) const {
        const JsonValue* member = aObject.Find(aName);
        if (!member) Fail("no \"" + std::string(aName) + "\"");
        return *member;
    }
    std::int64_t Integer(const JsonValue& aValue, std::string_view aName) const {
        if (!aValue.IsInteger()) Fail("\"" + std::string(aName) + "\" is not an integer");
        return aValue.AsInt();
    }
    float Number(const JsonValue& aValue, std::string_view aName) const {
        if (!aValue.IsNumber()) Fail("\"" + std::string(aName) + "\" is not a number");
        return static_cast<float>(aValue.AsFloat());
    }

    InputEvent Event(const JsonValue& aEvent) const {
        if (!aEvent.IsObject()) Fail("an event is a JSON object");
        InputEvent event{};
        const JsonValue& kind = Member(aEvent, "kind");
        // The type test comes first, so AsString is reached only for a string. KindFromName fills
        // in event.kind as a side effect of the check.
        if (!kind.IsString() || !InputTape::KindFromName(kind.AsString(), event.kind))
            Fail("unknown event kind" + (kind.IsString() ? " \"" + kind.AsString() + "\"" : std::string()));
        // Walks over the members present instead of looking up the known ones, so a misspelt
        // member is reported rather than silently losing input.
        for (const JsonMember& member : aEvent.AsObject()) {
            if (member.name == "kind") continue;
            if (member.name == "name") {
                if (!member.value.IsString()) Fail("\"name\" is not a string");
                event.name = member.value.AsString();
            } else if (member.name == "code") {
                const std::int64_t code = Integer(member.value, "code");
                // Checked while still 64 bits wide: after the cast, 4294967328 would pass for key
                // code 32.
                if (code < INT32_MIN || code > INT32_MAX) Fail("\"code\" is out of range");
                event.code = static_cast<int>(code);
            } else if (member.name == "value") {
                event.value = Number(member.value, "value");
            } else if (member.name == "position") {
                if (!member.value.IsArray() || member.value.Size() != 2) Fail("\"position\" is not [x, y]");
                event.position = {Number(member.value.At(0), "position"),
                                  Number(member.value.At(1), "position")};
            } else {
                Fail("unknown event member \"" + member.name + "\"");
            }
        }
        return event;
    }

private:
    std::string pPlace;
};

}  // namespace

const char* InputTape::KindName(InputEvent::Kind aKind) {
    for (const auto& [kind, name] : kKinds)
        if (kind == aKind) return name;
    // No table entry has this name, so a line written with it is refused when read back.
    return "?";
}

// Leaves aKind untouched when the name is unknown.
bool InputTape::KindFromName(std::string_view aName, InputEvent::Kind& aKind) {
    for (const auto& [kind, name] : kKinds)
        if (aName == name) {
            aKind = kind;
            return true;
        }
    return false;
}

InputTape InputTape::Parse(std::string_view aText, std::string_view aDocument) {
    // The shift turns bytes into the megabytes of the message: 64 << 20 bytes reads as 64.
    if (aText.size() > kMaximumBytes)
        throw InputTapeError(std::string(aDocument) + ": larger than " + std::to_string(kMaximumBytes >> 20) +
                             " MB, not an input recording");
    InputTape tape;
    std::size_t lineNumber = 0;
    bool header = false;
    while (!aText.empty()) {
        const std::size_t end = aText.find('\n');
        std::string_view line = aText.substr(0, end);
        // The last line may lack its line feed. Then end is npos, substr has taken the whole rest,
        // and everything is removed, which ends the loop.
        aText.remove_prefix(end == std::string_view::npos ? aText.size() : end + 1);
        // Counted before blank lines are skipped, so messages give the line number an editor
        // shows.
        ++lineNumber;
        // Accepts files whose lines end in a carriage return and a line feed.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const LineReader reader(aDocument, lineNumber);
        const JsonValue value = reader.Parse(line);
        // The first line that is not blank has to be the header; every later one is a frame.
        if (!header) {
            const JsonValue& format = reader.Member(value, "format");
            if (!format.IsString() || format.AsString() != "tolvek-input")
                reader.Fail("not an input recording (the first line names the format \"tolvek-input\")");
            if (reader.Integer(reader.Member(value, "version"), "version") != kVersion)
                reader.Fail("an input recording of another version (this game reads version " +
                            std::to_string(kVersion) + ")");
            const std::int64_t seed = reader.Integer(reader.Member(value, "seed"), "seed");
            // Refused before the cast, which would turn -1 into the largest unsigned seed.
            if (seed < 0) reader.Fail("\"seed\" is negative");
            tape.seed = static_cast<std::uint64_t>(seed);
            if (const JsonValue* frames = value.Find("frames")) {
                const std::int64_t count = reader.Integer(*frames, "frames");
                if (count < 0) reader.Fail("\"frames\" is negative");
                tape.length = count;
            }
            if (const JsonValue* mission = value.Find("mission")) {
                const std::int64_t number = reader.Integer(*mission, "mission");
                if (number < 1 || number > INT32_MAX) reader.Fail("\"mission\" is not a mission number");
                tape.mission = static_cast<int>(number);
            }
            if (const JsonValue* clock = value.Find("clock")) tape.clock = reader.Integer(*clock, "clock");
            header = true;
            continue;
        }
        TapeFrame frame;
        frame.frame = reader.Integer(reader.Member(value, "frame"), "frame");
        if (frame.frame < 0) reader.Fail("\"frame\" is negative");
        // Equal numbers are refused too. InputReplay relies on strictly ascending frames: its
        // cursor never goes back, and it plays one entry per frame.
        if (!tape.frames.empty() && frame.frame <= tape.frames.back().frame)
            reader.Fail("frame " + std::to_string(frame.frame) + " does not come after frame " +
                        std::to_string(tape.frames.back().frame));
        const JsonValue& events = reader.Member(value, "events");
        if (!events.IsArray()) reader.Fail("\"events\" is not a list");
        for (std::size_t index = 0; index < events.Size(); ++index)
            frame.events.push_back(reader.Event(events.At(index)));
        if (const JsonValue* hash = value.Find("hash")) {
            std::uint64_t number = 0;
            // A hash that is not a string becomes empty text and fails the length test below.
            const std::string text = hash->IsString() ? hash->AsString() : std::string();
            const auto [last, fault] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
            // The conversion alone is too lenient: it accepts short text and stops quietly at the
            // first character that is not a digit. The length test catches "8c1f", the end test
            // catches a "g" in the middle. Sixteen digits fill 64 bits exactly, so overflow cannot
            // occur.
            if (text.size() != 16 || fault != std::errc() || last != text.data() + text.size())
                reader.Fail("\"hash\" is not 16 hexadecimal digits");
            frame.hash = number;
        }
        tape.frames.push_back(std::move(frame));
    }
    // Reached without a header when the text is empty or holds only blank lines.
    if (!header) throw InputTapeError(std::string(aDocument) + ": empty, not an input recording");
    return tape;
}

InputTape InputTape::Load(const std::filesystem::path& aFile) {
    std::ifstream in(aFile, std::ios::binary);
    if (!in) throw InputTapeError(aFile.string() + ": cannot be read");
    std::string text;
    char buffer[65536];
    // The final, partly filled read fails but still delivers bytes, hence the second condition. A
    // file of 100000 bytes arrives as 65536, then 34464, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Stops just past the limit, so a huge file is never read whole; Parse then refuses the
        // text for its size.
        if (text.size() > kMaximumBytes) break;
    }
    return Parse(text, aFile.string());
}

// Reads the members as they are now: a header streamed before the run has a frame count only if
// length is already set.
std::string InputTape::HeaderText() const {
    JsonValue header = JsonValue::MakeObject();
    header.Add("format", "tolvek-input");
    header.Add("version", kVersion);
    header.Add("seed", seed);
    if (length) header.Add("frames", *length);
    if (mission) header.Add("mission", *mission);
    if (clock) header.Add("clock", *clock);
    return ToCompactJson(header) + "\n";
}

std::string InputTape::FrameText(const TapeFrame& aFrame) {
    JsonValue line = JsonValue::MakeObject();
    line.Add("frame", aFrame.frame);
    JsonValue events = JsonValue::MakeArray();
    for (const InputEvent& event : aFrame.events) events.Append(EventJson(event));
    line.Add("events", std::move(events));
    // Parse accepts exactly 16 digits, so the text must keep its leading zeros.
    if (aFrame.hash) line.Add("hash", HashText(*aFrame.hash));
    return ToCompactJson(line) + "\n";
}

std::string InputTape::Text() const {
    std::string text = HeaderText();
    for (const TapeFrame& frame : frames) text += FrameText(frame);
    return text;
}

bool InputTape::Save(const std::filesystem::path& aFile) const {
    std::ofstream out(aFile, std::ios::binary | std::ios::trunc);
    out << Text();
    // Closing writes out what is still buffered, so a full disk shows up in the test below.
    // Testing before the close would miss it.
    out.close();
    if (!out) {
        Log::Error("[InputTape] The input recording cannot be written: " + aFile.string());
        return false;
    }
    return true;
}

// Copies the events and leaves aEvents as it is, so the recorded frame still receives its input.
void InputRecorder::Take(std::int64_t aFrame, std::vector<InputEvent>& aEvents) {
    std::optional<std::uint64_t> hash;
    // Frame 0 is left out although it divides evenly; the first hash falls on frame 60, the next
    // on 120.
    if (aFrame > 0 && aFrame % kHashInterval == 0)
        if (const World* world = World::CurrentOrNull()) hash = HashTransforms(*world);
    // A quiet frame leaves no entry, but a frame with a hash is recorded even without events.
    if (aEvents.empty() && !hash) return;
    pTape.frames.push_back({aFrame, aEvents, hash});
    if (pStream) *pStream << InputTape::FrameText(pTape.frames.back()) << std::flush;
}

void InputReplay::Take(std::int64_t aFrame, std::vector<InputEvent>& aEvents) {
    // Done before any return, so device input is dropped also on frames the tape has nothing for.
    aEvents.clear();
    while (pNext < pTape.frames.size() && pTape.frames[pNext].frame < aFrame) ++pNext;  // a frame skipped
    // The entry at the cursor is now for this frame or a later one, and a later one waits. With
    // entries for 12 and 60, frame 13 gets no events and the cursor stays on 60.
    if (pNext >= pTape.frames.size() || pTape.frames[pNext].frame != aFrame) return;
    // Moves on at once, so taking the same frame again gives no events.
    const TapeFrame& recorded = pTape.frames[pNext++];
    aEvents = recorded.events;
    // Once the runs have parted, later hashes are not compared, which keeps the first differing
    // frame. Without a current world the hash goes unchecked.
    if (recorded.hash && !pPartedAt)
        if (const World* world = World::CurrentOrNull())
            if (const std::uint64_t hash = HashTransforms(*world); hash != *recorded.hash) {
                pPartedAt = aFrame;
                pPartedHash = hash;
                pRecordedHash = *recorded.hash;
            }
}

}  // namespace platform
