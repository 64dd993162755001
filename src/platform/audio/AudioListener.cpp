#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::vector<AudioListener*> AudioListener::pLive;
float AudioListener::pVolume = 1.0f;

AudioListener* AudioListener::active() { return pLive.empty() ? nullptr : pLive.back(); }

void AudioListener::SetVolume(float aVolume) {
    pVolume = std::isnan(aVolume) ? 0.0f : std::clamp(aVolume, 0.0f, 1.0f);
}

void AudioListener::OnEnable() { pLive.push_back(this); }

void AudioListener::OnDisable() { std::erase(pLive, this); }

}  // namespace platform
