/*
 * Holds the playback state of sources and works out how loud each one is at a distance. Play and
 * SetTime touch no voice: they set the time, mark the source fresh and raise the play count for
 * the engine to act on. Stop takes effect at once and hands the voice back to the engine it came
 * from.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/KindFields.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

LiveSet<AudioSource>& LiveSources() {
    static LiveSet<AudioSource> live;
    return live;
}

}  // namespace

const LiveSet<AudioSource>& AudioSource::Live() { return LiveSources(); }

void AudioSource::OnEnable() {
    // The object may have moved while the source was off, and a position from before would give a
    // false Doppler shift.
    pHasLastPosition = false;
    LiveSources().Join(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    LiveSources().Leave(*this);
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("[AudioSource] " + clip->name() +
                     " cannot play on a disabled source or an inactive object.");
        return;
    }
    pPlaying = true;
    pFresh = true;
    pTime = 0.0;
    ++pPlayCount;
}

void AudioSource::Stop() {
    pPlaying = false;
    pTime = 0.0;
    // Comes before the two resets below, so the engine still sees which voice the source holds.
    if (pVoice >= 0 && pVoiceEngine) pVoiceEngine->ReleaseVoice(*this);
    pVoice = -1;
    pVoiceEngine = nullptr;
}

void AudioSource::SetTime(double aSeconds) {
    const double length = clip ? clip->length() : 0.0;
    // Without a clip the length is 0, so any time becomes 0. A stopped source stays stopped.
    pTime = std::clamp(aSeconds, 0.0, length);
    pFresh = true;
    ++pPlayCount;  // the voice starts again from here
}

float AudioSource::Attenuation(float aDistance) const {
    const float nearest = std::max(0.0f, minDistance);
    // A maximum below the minimum is raised to it, so farthest is never less than nearest below.
    const float farthest = std::max(nearest, maxDistance);
    if (aDistance <= nearest) return 1.0f;
    if (rolloffMode == AudioRolloffMode::Linear) {
        // With both distances equal there is no slope to divide by: full gain up to that distance,
        // silence past it.
        if (farthest <= nearest) return 0.0f;
        return std::clamp(1.0f - (aDistance - nearest) / (farthest - nearest), 0.0f, 1.0f);
    }
    // Logarithmic: min / distance, no quieter than at the maximum distance.
    if (nearest <= 0.0f) return 0.0f;
    // With distances 1 and 500, a listener at 4 gets 0.25, and one at 1000 gets 1/500 = 0.002.
    return nearest / std::min(aDistance, farthest);
}

float AudioSource::GainAt(float aListenerDistance) const {
    if (mute) return 0.0f;
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    // Blend moves the fall-off between 1 and the full attenuation: attenuation 0.25 at blend 0.5
    // gives 1 - 0.75 * 0.5 = 0.625.
    const float falloff = 1.0f + (Attenuation(aListenerDistance) - 1.0f) * blend;
    // A negative volume counts as 0, but there is no upper limit, so the gain can exceed 1.
    return std::max(0.0f, volume) * falloff;
}

void RegisterAudioComponents() {
    TypeRegistry::RegisterComponent<AudioSource>(
        "AudioSource",
        KindFields<AudioSource>()
            .Add("volume", &AudioSource::volume)
            .Add("pitch", &AudioSource::pitch)
            .Add("loop", &AudioSource::loop)
            .Add("mute", &AudioSource::mute)
            .Add("playOnAwake", &AudioSource::playOnAwake)
            .Add("priority", &AudioSource::priority)
            .Add("spatialBlend", &AudioSource::spatialBlend)
            .Add("dopplerLevel", &AudioSource::dopplerLevel)
            .AddEnum("rolloffMode", &AudioSource::rolloffMode,
                     {{"Logarithmic", AudioRolloffMode::Logarithmic}, {"Linear", AudioRolloffMode::Linear}})
            .Add("minDistance", &AudioSource::minDistance)
            .Add("maxDistance", &AudioSource::maxDistance)
            .Add("spread", &AudioSource::spread)
            .Add("panStereo", &AudioSource::panStereo)
            .CopyAlso([](const AudioSource& aFrom, AudioSource& aTo) {
                aTo.clip = aFrom.clip;  // clips are shared
            }));
    TypeRegistry::RegisterComponent<AudioListener>("AudioListener");
}

}  // namespace platform
