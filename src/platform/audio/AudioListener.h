#pragma once
// The ears of the game: sounds are heard from the position and orientation of the scene object
// that carries the active listener (the most recently enabled one), so a source to the listener's
// right is louder on the right. The listener's volume scales everything heard.
#include "platform/core/Component.h"
#include "platform/core/LiveSet.h"

namespace platform {

class AudioListener final : public Component {
public:
    ~AudioListener() override;
    // The active listener, or nullptr.
    static AudioListener* active();
    // The live listeners in the order they became live.
    static const LiveSet<AudioListener>& Live();
    static float volume() { return pVolume; }
    // Clamped to 0..1.
    static void SetVolume(float aVolume);

private:
    void OnEnable() override;
    void OnDisable() override;

    static LiveSet<AudioListener>& LiveListeners();
    static float pVolume;
};

}  // namespace platform
