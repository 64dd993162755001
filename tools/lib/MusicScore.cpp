/*
 * Renders a score document into one stereo loop whose end runs into its start. Chords and
 * instruments are read first, because the parts look them up while their step patterns or melodies
 * are expanded into timed notes. A part's notes go through the layers of its instrument into a
 * mono voice, which is folded to the loop length, panned and added to the dry mix and the reverb
 * sends. The reverb is added after the last part, and the sum is then scaled to the wanted peak. A
 * random seed runs on from part to part, so their order affects the result.
 */
#include "MusicScore.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

#include "SoundRecipes.h"

namespace tools {
namespace {

// The root can leave 0..11: Cb gives -1 and B# gives 12, which puts the note in the neighbouring
// octave as written. The intervals ascend and hold at least two entries, so picking the last one
// is valid.
struct Chord {
    int root = 0;                // semitone above C
    std::vector<int> intervals;  // from the root
};

// Splits the name into a capital letter, an optional # or b, and a quality that must match the
// table exactly. Bb7 starts at 11, drops to 10 for the flat and leaves "7", giving 0, 4, 7, 10.
// The code after a failed check relies on Fail not returning.
Chord ReadChord(const Node& aNode) {
    static const std::map<char, int> kRoots = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                               {'G', 7}, {'A', 9}, {'B', 11}};
    const std::string& text = aNode.String();
    if (text.empty() || !kRoots.contains(text[0]))
        aNode.Fail("\"" + text + "\" is not a chord like Am, F, G7 or Cmaj7");
    Chord chord;
    chord.root = kRoots.at(text[0]);
    std::size_t at = 1;
    if (at < text.size() && text[at] == '#') chord.root += 1, ++at;
    else if (at < text.size() && text[at] == 'b') chord.root -= 1, ++at;
    const std::string quality = text.substr(at);
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},     {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"sus4", {0, 5, 7}},     {"sus2", {0, 2, 7}},      {"dim", {0, 3, 6}},
        {"5", {0, 7}},           {"add9", {0, 4, 7, 14}}, {"m9", {0, 3, 7, 10, 14}}};
    const auto found = kQualities.find(quality);
    if (found == kQualities.end()) aNode.Fail("\"" + text + "\": unknown chord quality \"" + quality + "\"");
    chord.intervals = found->second;
    return chord;
}

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles the frequency, so 81 gives 880
// Hz.
double Midi(int aNote) { return 440.0 * std::pow(2.0, (aNote - 69) / 12.0); }

// Gain and pan shape both the dry sound and the reverb send. Reverb is the share of the panned
// signal that is sent, added on top of the dry sound rather than replacing part of it.
struct Instrument {
    std::vector<Layer> layers;
    double gain = 1.0;
    double pan = 0.0;
    double reverb = 0.2;
};

Instrument ReadInstrument(const Node& aNode) {
    Instrument instrument;
    // The final branch takes whatever key is left as the reverb, so a name added to this list
    // needs its own branch before it.
    for (const auto& [key, value] : aNode.Members({"layers", "gain", "pan", "reverb"})) {
        if (key == "layers")
            for (const Node& layer : value.Elements()) instrument.layers.push_back(ReadLayer(layer));
        else if (key == "gain") instrument.gain = value.Number(0.0, 10.0);
        else if (key == "pan") instrument.pan = value.Number(-1.0, 1.0);
        else instrument.reverb = value.Number(0.0, 1.0);
    }
    if (instrument.layers.empty()) aNode.Fail("an instrument needs at least one layer");
    return instrument;
}

// A small stereo reverb (parallel combs into series all-passes, as in the classic designs).
class Reverb {
public:
    // The spread lengthens the delay lines, so two instances with different spreads answer the
    // same input with different echoes.
    explicit Reverb(int aSpread) {
        for (const int length : {1116, 1188, 1277, 1356, 1422, 1491})
            pCombs.push_back({std::vector<float>(static_cast<std::size_t>(length + aSpread)), 0, 0.0f});
        for (const int length : {556, 441, 341})
            pAllpasses.push_back({std::vector<float>(static_cast<std::size_t>(length + aSpread)), 0, 0.0f});
    }
    // Takes one sample per call and returns only the wet signal; the delay lines carry over
    // between calls, so samples must come in order. With no spread the output stays silent for the
    // first 1116 calls, until the shortest comb returns its first input.
    float Process(float aInput) {
        float sum = 0.0f;
        for (Line& comb : pCombs) {
            float& slot = comb.buffer[comb.at];
            // The old value is copied before the slot is overwritten, since it is both the output
            // and the source of the feedback.
            const float out = slot;
            comb.state = out * 0.75f + comb.state * 0.25f;  // damping
            // The damping filter never amplifies, so a round trip keeps at most 0.82 of the level
            // and the echoes die away. A factor of 1 or more could make them grow without end.
            slot = aInput + comb.state * 0.82f;
            comb.at = (comb.at + 1) % comb.buffer.size();
            sum += out;
        }
        // Averaging keeps the level independent of how many combs there are.
        float out = sum / static_cast<float>(pCombs.size());
        for (Line& allpass : pAllpasses) {
            float& slot = allpass.buffer[allpass.at];
            const float delayed = slot;
            slot = out + delayed * 0.5f;
            out = delayed - out * 0.5f;
            allpass.at = (allpass.at + 1) % allpass.buffer.size();
        }
        return out;
    }

private:
    // One circular delay line; at is the oldest sample, read and then replaced. Only the combs use
    // state, for their damping.
    struct Line {
        std::vector<float> buffer;
        std::size_t at;
        float state;
    };
    std::vector<Line> pCombs;
    std::vector<Line> pAllpasses;
};

}  // namespace

StereoTrack RenderScore(const SourceDocument& aDocument) {
    const Node root = aDocument.Root();
    root.Members({"name", "tempo", "bars", "beatsPerBar", "chords", "instruments", "parts", "peak"});
    StereoTrack track;
    track.name = root.Get("name").String();
    const double tempo = root.Get("tempo").Number(40.0, 240.0);
    const int bars = root.Get("bars").Integer(1, 128);
    const int beatsPerBar = root.Has("beatsPerBar") ? root.Get("beatsPerBar").Integer(2, 7) : 4;
    // At tempo 120 a step lasts 60 / 120 / 4 = 0.125 s, so a bar of four beats has 16 steps and
    // lasts 2 s.
    const double stepSeconds = 60.0 / tempo / 4.0;  // sixteenth notes
    const int stepsPerBar = beatsPerBar * 4;
    const double length = bars * stepsPerBar * stepSeconds;
    const std::size_t frames = static_cast<std::size_t>(std::llround(length * kSampleRate));
    std::vector<Chord> chords;
    for (const Node& chord : root.Get("chords").Elements()) chords.push_back(ReadChord(chord));
    // Chords are picked modulo their count, so an empty list would divide by zero. A score of
    // drums alone needs one too.
    if (chords.empty()) root.Get("chords").Fail("at least one chord");
    std::map<std::string, Instrument> instruments;
    for (const auto& [name, value] : root.Get("instruments").Members())
        instruments.emplace(name, ReadInstrument(value));

    std::vector<float> left(frames), right(frames), sendLeft(frames), sendRight(frames);
    const double tail = 4.0;
    // Seeds derive from the track name and a counter that advances per rendered layer. Renaming
    // the track, or inserting a part or layer, changes the seeds of what follows.
    std::uint64_t partSeed = StableHash(track.name);
    for (const Node& part : root.Get("parts").Elements()) {
        part.Members({"instrument", "steps", "chordSteps", "melody", "octave", "bars", "velocity", "gate"});
        const Node instrumentName = part.Get("instrument");
        const auto found = instruments.find(instrumentName.String());
        if (found == instruments.end())
            instrumentName.Fail("no instrument \"" + instrumentName.String() + "\"");
        const Instrument& instrument = found->second;
        // Bars count from 0 and the end is exclusive: [2, 4] plays bars 2 and 3, and equal ends
        // play nothing.
        int fromBar = 0, toBar = bars;
        if (part.Has("bars")) {
            const Node range = part.Get("bars");
            fromBar = range.Element(0).Integer(0, bars);
            toBar = range.Element(1).Integer(fromBar, bars);
        }
        const int octave = part.Has("octave") ? part.Get("octave").Integer(0, 8) : 4;
        const double velocity = part.Has("velocity") ? part.Get("velocity").Number(0.0, 2.0) : 1.0;
        const double gate = part.Has("gate") ? part.Get("gate").Number(0.05, 1.0) : 0.9;
        std::vector<Note> notes;
        // One chord per bar, counted from the start of the track and not of the part: with four
        // chords, bar 5 uses chord 1.
        const auto chordAt = [&](int aBar) -> const Chord& {
            return chords[static_cast<std::size_t>(aBar) % chords.size()];
        };
        if (part.Has("steps") || part.Has("chordSteps")) {
            const bool drums = part.Has("steps");
            const Node patternNode = part.Get(drums ? "steps" : "chordSteps");
            std::string pattern;
            for (const char c : patternNode.String())
                if (c != ' ' && c != '|') pattern += c;
            // Whole bars are required so that a repeating pattern stays aligned with the bar
            // lines; in four beats that means 16, 32 or more steps.
            if (pattern.empty() || pattern.size() % static_cast<std::size_t>(stepsPerBar) != 0)
                patternNode.Fail("a pattern has " + std::to_string(stepsPerBar) +
                                 " steps per bar (blanks and | are ignored)");
            for (int bar = fromBar; bar < toBar; ++bar) {
                for (int step = 0; step < stepsPerBar; ++step) {
                    // The pattern starts afresh at the part's first bar, unlike the chords. A
                    // 32-step pattern starting at bar 2 is at index 16 when bar 3 begins.
                    const std::size_t at =
                        (static_cast<std::size_t>((bar - fromBar) * stepsPerBar + step)) % pattern.size();
                    const char symbol = pattern[at];
                    if (symbol == '.' || symbol == '-') continue;
                    int held = 1;
                    // Counts the dashes after the symbol, wrapping to the pattern's start, so
                    // leading dashes prolong its last note. The wrap ends at the symbol itself at
                    // the latest, and 64 steps is the limit. "1---" holds 4 steps: 0.45 s at 0.125
                    // s per step and gate 0.9.
                    while (pattern[(at + static_cast<std::size_t>(held)) % pattern.size()] == '-' &&
                           held < 64)
                        ++held;
                    const double time = ((bar * stepsPerBar) + step) * stepSeconds;
                    const double duration = held * stepSeconds * gate;
                    if (drums) {
                        if (symbol != 'x' && symbol != 'X' && symbol != 'o')
                            patternNode.Fail(
                                std::string("a drum step is x, X (accent), o (soft), . or -; found ") +
                                symbol);
                        const double accent = symbol == 'X' ? 1.0 : symbol == 'x' ? 0.75 : 0.45;
                        // Drum steps name no pitch, so the notes carry a fixed 440 Hz. At velocity
                        // 0.8, X gives 0.8, x gives 0.6 and o gives 0.36.
                        notes.push_back({time, 440.0, duration, accent * velocity});
                        continue;
                    }
                    const Chord& chord = chordAt(bar);
                    // Octave 4 with root A gives 12 * 5 + 9 = 69, which is 440 Hz.
                    const int base = 12 * (octave + 1) + chord.root;
                    std::vector<int> pitches;
                    const auto tone = [&](std::size_t aIndex) {
                        // Short chords fall back to their last interval: in A5, with intervals 0
                        // and 7, the steps 3 and 5 both sound 7 semitones up.
                        const std::size_t i = std::min(aIndex, chord.intervals.size() - 1);
                        return base + chord.intervals[i];
                    };
                    switch (symbol) {
                        case '1': pitches = {tone(0)}; break;
                        case '3': pitches = {tone(1)}; break;
                        case '5': pitches = {tone(2)}; break;
                        // Uses the chord's fourth interval if it has one, else 10 semitones above
                        // the root: 11 for Cmaj7, 10 for plain C.
                        case '7': pitches = {chord.intervals.size() > 3 ? tone(3) : base + 10}; break;
                        case '8': pitches = {base + 12}; break;
                        case '9': pitches = {base + 14}; break;
                        case '0': pitches = {base - 12}; break;
                        case 'c':
                            for (std::size_t i = 0; i < chord.intervals.size(); ++i)
                                pitches.push_back(tone(i));
                            break;
                        default:
                            patternNode.Fail(
                                std::string("a chord step is 1, 3, 5, 7, 8, 9, 0 (an octave down), "
                                            "c (the chord), . or -; found ") +
                                symbol);
                    }
                    for (const int pitch : pitches) notes.push_back({time, Midi(pitch), duration, velocity});
                }
            }
        } else if (part.Has("melody")) {
            // "E5 4, D5 2, r 2": a pitch (or r for a rest) and its length in steps; repeats over the bars.
            const Node melodyNode = part.Get("melody");
            std::vector<std::pair<double, int>> melody;  // frequency (0: rest), steps
            std::stringstream list(melodyNode.String());
            std::string item;
            int total = 0;
            while (std::getline(list, item, ',')) {
                std::stringstream fields(item);
                std::string pitch;
                int steps = 0;
                // A length below 1 must be refused, because the loop that lays out the melody
                // would not advance past it.
                if (!(fields >> pitch >> steps) || steps < 1)
                    melodyNode.Fail("\"" + item + "\" is not \"NOTE STEPS\"");
                melody.emplace_back(pitch == "r" ? 0.0 : NoteFrequency(pitch, melodyNode), steps);
                total += steps;
            }
            if (melody.empty()) melodyNode.Fail("an empty melody");
            int step = fromBar * stepsPerBar;
            const int end = toBar * stepsPerBar;
            // The melody repeats by its own length, which need not fit the bars. A note that
            // begins before the end keeps its full length, even past the last bar.
            for (std::size_t i = 0; step < end; i = (i + 1) % melody.size()) {
                const auto [frequency, steps] = melody[i];
                if (frequency > 0.0)
                    notes.push_back({step * stepSeconds, frequency, steps * stepSeconds * gate, velocity});
                step += steps;
            }
            (void)total;
        } else {
            part.Fail("a part needs \"steps\", \"chordSteps\" or \"melody\"");
        }
        if (notes.empty()) continue;
        // The extra seconds catch notes still ringing at the end. They are folded back modulo the
        // loop length, so a loop shorter than the tail receives several wraps.
        std::vector<float> voice(frames + static_cast<std::size_t>(tail * kSampleRate));
        for (std::size_t i = 0; i < instrument.layers.size(); ++i) {
            // A copy, because parts can share an instrument while their notes differ.
            Layer layer = instrument.layers[i];
            layer.notes = notes;
            RenderLayer(layer, length + tail, false, ++partSeed * 104729u + i, 1.0, voice);
        }
        // What rings past the end sounds again at the start: the loop joins seamlessly.
        for (std::size_t n = frames; n < voice.size(); ++n) voice[n % frames] += voice[n];
        // Constant-power panning: -1 is fully left, 1 fully right, and 0 gives both sides about
        // 0.707, so the squared gains add up to the same total at any position.
        const double angle = (instrument.pan + 1.0) * std::numbers::pi / 4.0;
        const float gainLeft = static_cast<float>(std::cos(angle) * instrument.gain);
        const float gainRight = static_cast<float>(std::sin(angle) * instrument.gain);
        const float send = static_cast<float>(instrument.reverb);
        for (std::size_t n = 0; n < frames; ++n) {
            left[n] += voice[n] * gainLeft;
            right[n] += voice[n] * gainRight;
            sendLeft[n] += voice[n] * gainLeft * send;
            sendRight[n] += voice[n] * gainRight * send;
        }
    }
    // The reverb runs over the loop twice and keeps the second pass, so its tail wraps too.
    Reverb reverbLeft(0), reverbRight(23);
    // The first pass only fills the delay lines with the echoes of the loop's end, as they would
    // be when the loop repeats.
    for (std::size_t n = 0; n < 2 * frames; ++n) {
        const float wetLeft = reverbLeft.Process(sendLeft[n % frames]);
        const float wetRight = reverbRight.Process(sendRight[n % frames]);
        if (n >= frames) {
            left[n - frames] += wetLeft;
            right[n - frames] += wetRight;
        }
    }
    float peak = 0.0f;
    // One peak for both channels keeps the stereo balance; the reverb is already in, so it counts
    // too.
    for (std::size_t n = 0; n < frames; ++n) peak = std::max({peak, std::abs(left[n]), std::abs(right[n])});
    const double peakDb = root.Has("peak") ? root.Get("peak").Number(-20.0, -1.0) : -1.5;
    // A silent mix stays at zero instead of dividing by zero. Otherwise a peak of 2.0 and a target
    // of 0.84 scale by 0.42, and quiet mixes are raised in the same way.
    if (peak > 0.0f) {
        const float gain = static_cast<float>(DbToGain(peakDb) / peak);
        for (std::size_t n = 0; n < frames; ++n) {
            left[n] *= gain;
            right[n] *= gain;
        }
    }
    track.left = std::move(left);
    track.right = std::move(right);
    return track;
}

}  // namespace tools
