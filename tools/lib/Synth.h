#pragma once
// The synthesizer of the sound effects and of the music's instruments. A sound is a sum of
// layers; each layer is an oscillator or a noise source with its pitch sweep, unison detune,
// frequency and amplitude modulation, envelope, filter sweep and saturation. Rendering is a pure
// function of the recipe and the seed, so the same recipe always gives the same samples.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Pulse, Noise, Crackle };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct Envelope {
    double attack = 0.002;  // seconds to full level
    double hold = 0.0;      // seconds at full level
    double decay = 0.0;     // time constant of the fall towards sustain; 0: no fall
    double sustain = 0.0;   // level the decay falls to
    double release = 0.01;  // seconds of the fade at the layer's end
};

struct Note {
    double time = 0.0;  // seconds from the start of the sound
    double frequency = 0.0;
    double duration = 0.0;  // seconds until the release starts
    double velocity = 1.0;
};

struct Layer {
    Wave wave = Wave::Sine;
    double frequency = 220.0;    // start of the pitch
    double frequencyTo = -1.0;   // end of the sweep (< 0: no sweep)
    double sweepTime = -1.0;     // seconds of the sweep (< 0: the layer's duration)
    double ratio = 1.0;          // a note's pitch times this when the layer plays notes
    bool fixedPitch = false;     // drums in an instrument: ignore the note's pitch
    double duty = 0.5;           // of the pulse wave
    std::vector<double> detune;  // cents of each unison voice (empty: one voice)
    double amRate = 0.0, amDepth = 0.0;
    bool amPulse = false;  // chopped instead of smooth amplitude modulation (rotor thumps)
    double vibratoRate = 0.0, vibratoDepth = 0.0;  // depth in semitones
    double fmRatio = 0.0, fmIndex = 0.0, fmIndexTo = -1.0;
    double crackleRate = 40.0;  // clicks per second of the crackle source
    bool hasEnvelope = false;
    Envelope envelope;
    FilterType filter = FilterType::None;
    double cutoff = 1000.0, cutoffTo = -1.0, resonance = 0.7;
    double drive = 0.0;
    double gain = 1.0;
    double start = 0.0;
    double duration = -1.0;   // < 0: to the end of the sound
    std::vector<Note> notes;  // when not empty, the layer sounds once per note
};

struct Echo {
    double delay = 0.0;  // seconds; 0: no echo
    double feedback = 0.0;
    double mix = 0.0;
};

struct SoundRecipe {
    std::string name;
    double length = 1.0;
    bool loop = false;  // the last sample runs on into the first
    double peakDb = -3.0;
    std::vector<Layer> layers;
    Echo echo;
    int variants = 0;   // 0: one sound of the name; n: the name followed by 1..n
    double vary = 0.0;  // pitch spread of the variants (fraction)
};

// A small deterministic noise generator (xorshift64*).
class Noise {
public:
    explicit Noise(std::uint64_t aSeed) : pState(aSeed | 1u) {}
    double Next();  // -1..1
    double Uniform() { return 0.5 * (Next() + 1.0); }

private:
    std::uint64_t pState;
};

// Mono samples of the recipe, peak-normalised to its peakDb. A loop is rendered twice through
// and the second pass kept, so filters and echoes have settled and the end joins the start.
std::vector<float> RenderSound(const SoundRecipe& aRecipe, std::uint64_t aSeed, double aPitch = 1.0);

// Adds one layer into aOut (mono, from sample 0 = time 0). Used by the music too.
void RenderLayer(const Layer& aLayer, double aLength, bool aLoop, std::uint64_t aSeed, double aPitch,
                 std::vector<float>& aOut);

double DbToGain(double aDb);
double GainToDb(double aGain);
void Normalize(std::vector<float>& aSamples, double aPeakDb);

}  // namespace tools
