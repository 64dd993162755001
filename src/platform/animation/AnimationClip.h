#pragma once
// AnimationClip: key frames of bone placements over time, with the events the clip raises.
// A clip names its bones by index into its controller's bone list (AnimatorController::bones),
// so one clip serves every character that plays the controller. Positions and scales are
// interpolated linearly, rotations spherically; before the first key a track holds its first
// value, after the last key its last one.
#include <string>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"

namespace platform {

class PoseBuffer;

struct AnimationEvent {
    float time = 0.0f;     // seconds into the clip
    std::string function;  // "SetAnimation", "ResetAnimation", "PlaySFX", ...
    std::string parameter;
};

class AnimationClip {
public:
    template <class V>
    struct Key {
        float time;
        V value;
    };
    struct Track {
        int bone = -1;
        std::vector<Key<Vector3>> positions;
        std::vector<Key<Quaternion>> rotations;
        std::vector<Key<Vector3>> scales;
    };

    std::string name;
    float length = 1.0f;  // seconds, > 0
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<AnimationEvent> events;  // sorted by time

    // Adds every track's placement at aTime (seconds, clamped to [0, length]) into aPose with
    // weight aWeight.
    void Sample(float aTime, float aWeight, PoseBuffer& aPose) const;
    // The position track of aBone at aTime; false when the clip does not move that bone.
    bool SamplePosition(int aBone, float aTime, Vector3& aPosition) const;
    // Sorts keys and events by time; call after filling a clip by hand.
    void Finish();

    static Vector3 Interpolate(const std::vector<Key<Vector3>>& aKeys, float aTime);
    static Quaternion Interpolate(const std::vector<Key<Quaternion>>& aKeys, float aTime);
};

}  // namespace platform
