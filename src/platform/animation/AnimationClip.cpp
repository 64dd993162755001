/*
 * Finds the value of a bone track at a given time and adds it, weighted, to a pose. Bracket finds
 * the keys around the time, Interpolate mixes their values, and Sample does this for each track
 * with a bone. The search relies on keys sorted by time, so Finish must have run on clips whose
 * keys were added out of order.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/animation/PoseBuffer.h"

namespace platform {
namespace {

// The pair of keys around aTime and the share of the second.
template <class V>
std::pair<std::size_t, float> Bracket(const std::vector<AnimationClip::Key<V>>& aKeys, float aTime) {
    // The keys must not be empty; Sample and SamplePosition check this first. Outside the keys'
    // range the share is 0, which holds the end value.
    if (aTime <= aKeys.front().time) return {0, 0.0f};
    if (aTime >= aKeys.back().time) return {aKeys.size() - 1, 0.0f};
    const auto next = std::upper_bound(aKeys.begin(), aKeys.end(), aTime,
                                       [](float aAt, const auto& aKey) { return aAt < aKey.time; });
    // The last key at or before aTime. With keys at 0, 1 and 3, time 2 gives key 1 and a share of
    // (2 - 1) / (3 - 1) = 0.5.
    const std::size_t i = static_cast<std::size_t>(next - aKeys.begin()) - 1;
    const float span = aKeys[i + 1].time - aKeys[i].time;
    return {i, span > 0.0f ? (aTime - aKeys[i].time) / span : 1.0f};
}

// Stable, so keys with equal times keep the order they were added in; at that very time Bracket
// picks the last of them.
template <class V>
void SortKeys(std::vector<AnimationClip::Key<V>>& aKeys) {
    std::stable_sort(aKeys.begin(), aKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

}  // namespace

Vector3 AnimationClip::Interpolate(const std::vector<Key<Vector3>>& aKeys, float aTime) {
    const auto [i, t] = Bracket(aKeys, aTime);
    // Guards the read of key i + 1, which does not exist when i is the last key.
    if (t <= 0.0f || i + 1 >= aKeys.size()) return aKeys[i].value;
    return Vector3::LerpUnclamped(aKeys[i].value, aKeys[i + 1].value, t);
}

Quaternion AnimationClip::Interpolate(const std::vector<Key<Quaternion>>& aKeys, float aTime) {
    const auto [i, t] = Bracket(aKeys, aTime);
    if (t <= 0.0f || i + 1 >= aKeys.size()) return aKeys[i].value;
    return Quaternion::Slerp(aKeys[i].value, aKeys[i + 1].value, t);
}

void AnimationClip::Sample(float aTime, float aWeight, PoseBuffer& aPose) const {
    if (aWeight <= 0.0f) return;
    const float time = std::clamp(aTime, 0.0f, length);
    for (const Track& track : tracks) {
        // A track without a bone has no slot in the pose.
        if (track.bone < 0) continue;
        if (!track.positions.empty())
            aPose.AddPosition(track.bone, Interpolate(track.positions, time), aWeight);
        if (!track.rotations.empty())
            aPose.AddRotation(track.bone, Interpolate(track.rotations, time), aWeight);
        if (!track.scales.empty()) aPose.AddScale(track.bone, Interpolate(track.scales, time), aWeight);
    }
}

// Uses the first track of aBone that has position keys; aPosition is left untouched when there is
// none.
bool AnimationClip::SamplePosition(int aBone, float aTime, Vector3& aPosition) const {
    for (const Track& track : tracks) {
        if (track.bone != aBone || track.positions.empty()) continue;
        aPosition = Interpolate(track.positions, std::clamp(aTime, 0.0f, length));
        return true;
    }
    return false;
}

void AnimationClip::Finish() {
    for (Track& track : tracks) {
        SortKeys(track.positions);
        SortKeys(track.rotations);
        SortKeys(track.scales);
    }
    // Animator::Advance collects a pass's events in list order, so this is also the order in which
    // receivers get them.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace platform
