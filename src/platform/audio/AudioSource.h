#pragma once
// A sound source on a scene object. It plays one clip at a time, from the object's position when
// its spatial blend is 1 and flat (the same in both ears, panned by `panStereo`) when it is 0.
// Loudness falls off with distance between `minDistance` and `maxDistance`: linearly to silence at
// the maximum, or logarithmically (min / distance, held beyond the maximum). Playback keeps its own
// time, which runs in real time (not slowed by the game's time scale), so a source without a voice
// (stolen by more important ones, or with no audio device) still ends when its clip has played.
// A muted source keeps playing and timing. Disabling the source, or deactivating or destroying its
// object, stops it; enabling it plays from the start when `playOnAwake` is set.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/LiveSet.h"
#include "platform/core/Vector.h"

namespace platform {

class AudioEngine;

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    // 0 is the most important, 256 the least; the least important sources lose their voices first.
    int priority = 128;
    float spatialBlend = 0.0f;  // 0 flat ... 1 positional
    float dopplerLevel = 1.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float spread = 0.0f;     // degrees; 180 and more are heard the same in both ears
    float panStereo = 0.0f;  // -1 left ... 1 right, for the flat part

    // Starts the clip from the beginning (again, when it is playing). Nothing without a clip or while
    // the source is not active and enabled.
    void Play();
    void Stop();
    bool isPlaying() const { return pPlaying; }
    // Seconds into the clip.
    double time() const { return pTime; }
    void SetTime(double aSeconds);
    // The source has one of the device's voices this frame.
    bool hasVoice() const { return pVoice >= 0; }

    // The gain this source is heard with (volume, mute, fall-off and spatial blend; without the
    // listener's volume) when the listener is at aListenerDistance from it.
    float GainAt(float aListenerDistance) const;
    // The fall-off alone at a distance, from 1 (within the minimum distance) towards 0.
    float Attenuation(float aDistance) const;

    // Sources that are active and enabled, in the order they became so.
    static const LiveSet<AudioSource>& Live();

private:
    friend class AudioEngine;
    void OnEnable() override;
    void OnDisable() override;

    bool pPlaying = false;
    bool pFresh = false;  // started since the engine's last step: its time does not advance yet
    double pTime = 0.0;
    std::uint64_t pPlayCount = 0;  // changes on every Play, so the engine restarts the voice
    int pVoice = -1;
    AudioEngine* pVoiceEngine = nullptr;  // whose voice it is
    Vector3 pLastPosition;                // at the engine's last step, for the Doppler shift
    bool pHasLastPosition = false;
};

// Registers AudioSource and AudioListener in the kind registry. Documents set a source's fields by
// their names here ("rolloffMode": "Linear" or "Logarithmic"); code gives it its clip, and a clone
// shares the original's clip.
void RegisterAudioComponents();

}  // namespace platform
