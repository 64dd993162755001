/*
 * Turns a recipe into mono samples by summing layers in one buffer. RenderSound sizes the buffer,
 * lets RenderLayer add each layer to it, then applies the echo, cuts or fades the result and
 * normalises it last, so the peak is that of the samples returned. RenderLayer expands a layer
 * into voices and runs each sample through source, amplitude modulation, filter, drive and level,
 * in that order. The voices of a layer draw from one noise generator, so changing the order or
 * number of draws changes the samples that a seed gives.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Topology-preserving state-variable filter: stable for every cutoff below half the rate.
class StateVariableFilter {
public:
    float Process(float aInput, double aCutoff, double aResonance, FilterType aType) {
        // The upper bound is 19845 Hz at 44100 samples per second. It keeps the tangent below well
        // short of its pole at half the rate.
        const double cutoff = std::clamp(aCutoff, 10.0, kSampleRate * 0.45);
        // The coefficient follows a sweeping cutoff in steps of 0.2 %, far below what is heard.
        if (std::abs(cutoff - pCutoff) > 0.002 * pCutoff) {
            pCutoff = cutoff;
            pG = std::tan(std::numbers::pi * cutoff / kSampleRate);
        }
        const double g = pG;
        const double k = 1.0 / std::max(0.1, aResonance);
        // The band and low outputs both depend on this sample's hp, so the equation hp = input - k
        // * bp - lp is solved for hp here instead of using outputs one sample old.
        const double hp = (aInput - (k + g) * pS1 - pS2) / (1.0 + k * g + g * g);
        const double bp = g * hp + pS1;
        const double lp = g * bp + pS2;
        // Both states advance only after the three outputs are known, since the outputs need the
        // states of the previous sample.
        pS1 = g * hp + bp;
        pS2 = g * bp + lp;
        switch (aType) {
            case FilterType::Lowpass: return static_cast<float>(lp);
            case FilterType::Highpass: return static_cast<float>(hp);
            // The band output peaks at 1 / k, so the factor k brings its centre to unity gain
            // whatever the resonance.
            case FilterType::Bandpass: return static_cast<float>(bp * k);
            case FilterType::None: break;
        }
        return aInput;
    }

private:
    double pS1 = 0.0;
    double pS2 = 0.0;
    // Negative, so the first call always finds a changed cutoff and computes pG before using it.
    double pCutoff = -1.0;
    double pG = 0.0;
};

double Oscillator(Wave aWave, double aPhase, double aDuty) {
    // Wraps the phase into 0..1, also when frequency modulation has pushed it below zero.
    const double p = aPhase - std::floor(aPhase);
    switch (aWave) {
        case Wave::Sine: return std::sin(kTau * p);
        case Wave::Triangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        case Wave::Square: return p < 0.5 ? 1.0 : -1.0;
        case Wave::Saw: return 2.0 * p - 1.0;
        case Wave::Pulse: return p < aDuty ? 1.0 : -1.0;
        default: return 0.0;
    }
}

// Frequencies of a loop are moved to whole cycles per loop, so that the loop repeats exactly.
double Periodic(double aFrequency, double aLength) {
    if (aFrequency <= 0.0) return 0.0;
    // At least one cycle is kept. With a length of 2 s, 100.3 Hz gives 200.6 cycles, rounded to
    // 201, hence 100.5 Hz; 0.1 Hz becomes 0.5 Hz.
    return std::max(1.0, std::round(aFrequency * aLength)) / aLength;
}

// Moves by equal ratios in equal times: from 880 to 220, half the span gives 440. A target of zero
// or less means no sweep, which still holds after a negative default is multiplied by the pitch.
// aFrom must be above zero.
double Sweep(double aFrom, double aTo, double aTime, double aSpan) {
    if (aTo <= 0.0 || aSpan <= 0.0) return aFrom;
    const double t = std::clamp(aTime / aSpan, 0.0, 1.0);
    return aFrom * std::pow(aTo / aFrom, t);
}

double EnvelopeLevel(const Envelope& aEnvelope, double aTime, double aDuration) {
    if (aTime < 0.0) return 0.0;
    double level = 1.0;
    if (aTime < aEnvelope.attack) {
        level = aTime / aEnvelope.attack;
    } else if (aEnvelope.decay > 0.0 && aTime > aEnvelope.attack + aEnvelope.hold) {
        const double t = aTime - aEnvelope.attack - aEnvelope.hold;
        // With a sustain of 0.2, one time constant after the hold the level is 0.2 + 0.8 * 0.368,
        // about 0.49.
        level = aEnvelope.sustain + (1.0 - aEnvelope.sustain) * std::exp(-t / aEnvelope.decay);
    }
    const double releaseStart = aDuration - aEnvelope.release;
    // The release scales whatever level has been reached, so it begins without a jump even during
    // the attack or decay. For a duration of 1 s and a release of 0.2 s, the factor at 0.9 s is
    // 0.5.
    if (aTime > releaseStart) level *= std::max(0.0, (aDuration - aTime) / std::max(1e-6, aEnvelope.release));
    return level;
}

struct Voice {
    double frequency;
    double duration;
    double start;
    double velocity;
};

}  // namespace

double Noise::Next() {
    pState ^= pState >> 12;
    pState ^= pState << 25;
    pState ^= pState >> 27;
    const std::uint64_t value = pState * 2685821657736338717ull;
    // The top 53 bits divided by 2^52 give 0 up to just under 2, so the result includes -1 but
    // never reaches 1.
    return static_cast<double>(value >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

double DbToGain(double aDb) { return std::pow(10.0, aDb / 20.0); }

double GainToDb(double aGain) { return aGain > 0.0 ? 20.0 * std::log10(aGain) : -200.0; }

void Normalize(std::vector<float>& aSamples, double aPeakDb) {
    float peak = 0.0f;
    for (const float s : aSamples) peak = std::max(peak, std::abs(s));
    // Silence stays as it is; there is no peak to divide by.
    if (peak <= 0.0f) return;
    const float gain = static_cast<float>(DbToGain(aPeakDb) / peak);
    for (float& s : aSamples) s *= gain;
}

void RenderLayer(const Layer& aLayer, double aLength, bool aLoop, std::uint64_t aSeed, double aPitch,
                 std::vector<float>& aOut) {
    std::vector<Voice> voices;
    const double layerDuration = aLayer.duration < 0.0 ? aLength - aLayer.start : aLayer.duration;
    if (aLayer.notes.empty()) {
        voices.push_back({aLayer.frequency, layerDuration, aLayer.start, 1.0});
    } else {
        for (const Note& note : aLayer.notes) {
            const double frequency = aLayer.fixedPitch ? aLayer.frequency : note.frequency * aLayer.ratio;
            // A duration set on the layer overrides that of every note, so long and short notes
            // then sound equally long.
            const double duration = aLayer.duration >= 0.0 ? aLayer.duration : note.duration;
            voices.push_back({frequency, duration, aLayer.start + note.time, note.velocity});
        }
    }
    const std::size_t total = aOut.size();
    // Rounded as in RenderSound, so the noise table is exactly as long as one pass of the buffer.
    const std::size_t period = static_cast<std::size_t>(std::llround(aLength * kSampleRate));
    Noise noise(aSeed);
    // A loop reads its noise from a table one loop long, so the noise repeats with the loop.
    std::vector<float> noiseTable;
    if (aLoop && (aLayer.wave == Wave::Noise || aLayer.wave == Wave::Crackle)) {
        noiseTable.resize(period);
        for (float& v : noiseTable) v = static_cast<float>(noise.Next());
    }
    const std::vector<double> detune = aLayer.detune.empty() ? std::vector<double>{0.0} : aLayer.detune;
    // Voices with unrelated phases add in power rather than amplitude, so four voices are scaled
    // by 0.5, not 0.25.
    const double unisonGain = 1.0 / std::sqrt(static_cast<double>(detune.size()));
    std::vector<double> detuneRatios;
    for (const double cents : detune) detuneRatios.push_back(std::pow(2.0, cents / 1200.0));
    for (const Voice& voice : voices) {
        StateVariableFilter filter;
        std::vector<double> phases(detune.size());
        // Unison voices and notes start at random phases so that they do not line up. A single
        // voice without notes starts at zero.
        for (double& phase : phases)
            phase = aLayer.notes.empty() && detune.size() == 1 ? 0.0 : noise.Uniform();
        double fmPhase = 0.0;
        const double release = aLayer.hasEnvelope ? aLayer.envelope.release : 0.0;
        // A note's duration ends where its release starts, so the release is added: 0.5 s with a
        // release of 0.1 s sounds for 0.6 s. Without notes the release lies inside the duration.
        const double sounding = voice.duration + (aLayer.notes.empty() ? 0.0 : release);
        const std::size_t first = static_cast<std::size_t>(std::max(0.0, voice.start * kSampleRate));
        std::size_t count = static_cast<std::size_t>(sounding * kSampleRate);
        if (aLoop) count = total;  // a loop's layer sounds all the way through both passes
        double crackle = 0.0;
        for (std::size_t n = 0; n < count; ++n) {
            std::size_t index = first + n;
            if (!aLoop && index >= total) break;
            if (aLoop) index %= total;
            const double t = static_cast<double>(n) / kSampleRate;
            double frequency = voice.frequency * aPitch;
            // A sweep would not come back to its start, so a loop holds a steady pitch instead;
            // the filter sweep and the envelope are left out below for the same reason.
            if (!aLoop)
                frequency = Sweep(frequency, aLayer.frequencyTo * aPitch, t,
                                  aLayer.sweepTime < 0.0 ? voice.duration : aLayer.sweepTime);
            else frequency = Periodic(frequency, aLength);
            if (aLayer.vibratoDepth > 0.0) {
                const double rate = aLoop ? Periodic(aLayer.vibratoRate, aLength) : aLayer.vibratoRate;
                frequency *= std::pow(2.0, aLayer.vibratoDepth * std::sin(kTau * rate * t) / 12.0);
            }
            double value = 0.0;
            if (aLayer.wave == Wave::Noise) {
                value = aLoop ? noiseTable[n % period] : noise.Next();
            } else if (aLayer.wave == Wave::Crackle) {
                const double r = aLoop ? 0.5 * (noiseTable[n % period] + 1.0) : noise.Uniform();
                // The chance per sample is the click rate over the sample rate: 40 clicks per
                // second give about 0.0009.
                if (r < aLayer.crackleRate / kSampleRate) crackle = 1.0;
                // In a loop the click reads the table at another stride, because the entry that
                // triggered it is always close to -1. The index still repeats with the period.
                value = crackle * (aLoop ? noiseTable[(n * 7) % period] : noise.Next());
                crackle *= 0.92;
            } else {
                double fm = 0.0;
                if (aLayer.fmRatio > 0.0) {
                    const double modulation =
                        Sweep(std::max(1e-6, aLayer.fmIndex), aLayer.fmIndexTo, t, voice.duration);
                    fm = modulation * std::sin(kTau * fmPhase);
                    const double modulator = frequency * aLayer.fmRatio;
                    fmPhase += (aLoop ? Periodic(modulator, aLength) : modulator) / kSampleRate;
                }
                for (std::size_t v = 0; v < detune.size(); ++v) {
                    // The modulation is in radians and the phase in cycles, hence the division.
                    value += Oscillator(aLayer.wave, phases[v] + fm / kTau, aLayer.duty);
                    const double voiceFrequency = frequency * detuneRatios[v];
                    phases[v] += (aLoop ? Periodic(voiceFrequency, aLength) : voiceFrequency) / kSampleRate;
                    if (aLoop) phases[v] -= std::floor(phases[v]);
                }
                value *= unisonGain;
            }
            if (aLayer.amDepth > 0.0) {
                const double rate = aLoop ? Periodic(aLayer.amRate, aLength) : aLayer.amRate;
                const double phase = rate * t - std::floor(rate * t);
                const double shape =
                    aLayer.amPulse ? std::exp(-phase * 9.0) : 0.5 + 0.5 * std::cos(kTau * phase);
                // The shape is 1 at the start of each modulation cycle, so modulation only lowers
                // the level, at most down to 1 - amDepth.
                value *= 1.0 - aLayer.amDepth * (1.0 - shape);
            }
            if (aLayer.filter != FilterType::None) {
                const double cutoff =
                    aLoop ? aLayer.cutoff * aPitch
                          : Sweep(aLayer.cutoff * aPitch, aLayer.cutoffTo * aPitch, t, voice.duration);
                value = filter.Process(static_cast<float>(value), cutoff, aLayer.resonance, aLayer.filter);
            }
            // Dividing by the curve's value at 1 keeps an input of 1 at 1, so more drive adds
            // saturation without raising full scale.
            if (aLayer.drive > 0.0) value = std::tanh(value * aLayer.drive) / std::tanh(aLayer.drive);
            double level = aLayer.gain * voice.velocity;
            if (aLayer.hasEnvelope && !aLoop) level *= EnvelopeLevel(aLayer.envelope, t, sounding);
            aOut[index] += static_cast<float>(value * level);
        }
    }
}

std::vector<float> RenderSound(const SoundRecipe& aRecipe, std::uint64_t aSeed, double aPitch) {
    const std::size_t period = static_cast<std::size_t>(std::llround(aRecipe.length * kSampleRate));
    const std::size_t total = aRecipe.loop ? 2 * period : period;
    std::vector<float> mix(total, 0.0f);
    // Each layer gets its own seed, so two noise layers in a recipe do not play the same noise.
    for (std::size_t i = 0; i < aRecipe.layers.size(); ++i)
        RenderLayer(aRecipe.layers[i], aRecipe.length, aRecipe.loop, aSeed + 7919u * (i + 1), aPitch, mix);
    if (aRecipe.echo.delay > 0.0) {
        const std::size_t delay = static_cast<std::size_t>(aRecipe.echo.delay * kSampleRate);
        std::vector<float> wet(total, 0.0f);
        // Runs forwards because each sample reads the wet signal one delay earlier, repeats
        // included. With a feedback of 0.5 the repeats come at 0.5, 0.25 and so on.
        for (std::size_t n = 0; n < total; ++n)
            wet[n] =
                mix[n] + (n >= delay ? static_cast<float>(aRecipe.echo.feedback) * wet[n - delay] : 0.0f);
        // The dry sound plus mix times its repeats.
        for (std::size_t n = 0; n < total; ++n)
            mix[n] += static_cast<float>(aRecipe.echo.mix) * (wet[n] - mix[n]);
    }
    std::vector<float> out;
    if (aRecipe.loop) {
        out.assign(mix.begin() + static_cast<std::ptrdiff_t>(period), mix.end());
    } else {
        out = std::move(mix);
        // Fades the last 441 samples, or the whole sound if it is shorter, and ends on exactly
        // zero to avoid a click.
        const std::size_t fade = std::min<std::size_t>(out.size(), kSampleRate / 100);
        for (std::size_t n = 0; n < fade; ++n) out[out.size() - 1 - n] *= static_cast<float>(n) / fade;
    }
    Normalize(out, aRecipe.peakDb);
    return out;
}

}  // namespace tools
