/*
 * Enabled listeners share one set that disabling or destruction leaves, and the last member is the
 * one that hears.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace platform {

float AudioListener::pVolume = 1.0f;

LiveSet<AudioListener>& AudioListener::LiveListeners() {
    static LiveSet<AudioListener> live;
    return live;
}

const LiveSet<AudioListener>& AudioListener::Live() { return LiveListeners(); }

AudioListener* AudioListener::active() { return LiveListeners().last(); }

AudioListener::~AudioListener() { LiveListeners().Leave(*this); }

void AudioListener::SetVolume(float aVolume) {
    // NaN fails every comparison and would pass through std::clamp, so it becomes silence here.
    pVolume = std::isnan(aVolume) ? 0.0f : std::clamp(aVolume, 0.0f, 1.0f);
}

void AudioListener::OnEnable() { LiveListeners().Join(*this); }

void AudioListener::OnDisable() { LiveListeners().Leave(*this); }

}  // namespace platform
