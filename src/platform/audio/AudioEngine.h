#pragma once
// The sound output: the frame loop's audio system. Every frame it takes the listener's placement
// and volume, advances the time of every playing source (in real time), gives the device's voices
// (at most kMaxVoices) to the sources that matter most (smaller priority first, then the nearest)
// and sets each voice's gain, pitch (with the Doppler shift), direction and, for long music, feeds
// it decoded blocks. Fall-off, spatial blend, spread and Doppler are worked out here, so every source
// sounds the same whatever the device's own distance model.
//
// Without an audio device (none found, or a headless run) the game runs silent: sources still play,
// keep time and end as they would. A device that cannot be opened is logged once. A loopback output
// mixes on request instead of to a device, for tests. The newest live engine is the current one.
// Game thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/FrameSystems.h"

namespace platform {

class AudioSource;

class AudioEngine final : public AudioSystem {
public:
    static constexpr int kMaxVoices = 64;

    enum class Output { Device, Loopback, None };
    struct Settings {
        Output output = Output::Device;
        std::string deviceName;  // empty: the system's default device
        int loopbackSampleRate = 44100;
        int maxVoices = kMaxVoices;
    };

    explicit AudioEngine(Settings aSettings);
    ~AudioEngine() override;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    static AudioEngine* Current() { return pCurrent; }

    // Frame loop: one step with the current world's unscaled frame time.
    void Update() override;
    // One step of aSeconds.
    void Step(float aSeconds);

    // No device: nothing is heard.
    bool isSilent() const;
    int voicesInUse() const;
    int maxVoices() const { return pSettings.maxVoices; }

    // Loopback output only: mixes aFrames frames of stereo float samples into aInterleaved (2 per
    // frame); false on another output.
    bool RenderLoopback(float* aInterleaved, int aFrames);

    // A source stops: its voice is free at once.
    void ReleaseVoice(AudioSource& aSource);

private:
    struct Device;

    static AudioEngine* pCurrent;
    AudioEngine* pPrevious;
    Settings pSettings;
    std::unique_ptr<Device> pDevice;
};

}  // namespace platform
