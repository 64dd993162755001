/*
 * Accumulates weighted clip samples per bone and blends their mean over an existing pose. Reset
 * sizes and clears the slots and must run before the adds, which index them unchecked. Position,
 * rotation and scale keep separate weights, so a clip that moves only rotation leaves the other
 * two channels alone in BlendInto.
 */
#include "platform/animation/PoseBuffer.h"

#include <algorithm>

namespace platform {

void PoseBuffer::Reset(std::size_t aBones) { pSlots.assign(aBones, Slot{}); }

void PoseBuffer::AddPosition(int aBone, Vector3 aValue, float aWeight) {
    Slot& slot = pSlots[static_cast<std::size_t>(aBone)];
    slot.position = slot.position + aValue * aWeight;
    slot.positionWeight += aWeight;
}

void PoseBuffer::AddRotation(int aBone, Quaternion aValue, float aWeight) {
    Slot& slot = pSlots[static_cast<std::size_t>(aBone)];
    // q and -q are the same rotation: add on the side of what is there already.
    if (Quaternion::Dot(slot.rotation, aValue) < 0.0f) aWeight = -aWeight;
    slot.rotation = {slot.rotation.x + aValue.x * aWeight, slot.rotation.y + aValue.y * aWeight,
                     slot.rotation.z + aValue.z * aWeight, slot.rotation.w + aValue.w * aWeight};
    // The weight grows by its magnitude even when the sign was flipped, so a negated quaternion
    // still counts as coverage.
    slot.rotationWeight += aWeight < 0.0f ? -aWeight : aWeight;
}

void PoseBuffer::AddScale(int aBone, Vector3 aValue, float aWeight) {
    Slot& slot = pSlots[static_cast<std::size_t>(aBone)];
    slot.scale = slot.scale + aValue * aWeight;
    slot.scaleWeight += aWeight;
}

void PoseBuffer::BlendInto(int aBone, float aLayerWeight, Vector3& aPosition, Quaternion& aRotation,
                           Vector3& aScale) const {
    const Slot& slot = pSlots[static_cast<std::size_t>(aBone)];
    // A channel with practically no weight is left as the caller had it, which also avoids
    // dividing by zero.
    constexpr float kNone = 1e-6f;
    if (slot.positionWeight > kNone) {
        // Weights 0.8 and 0.6 sum to 1.4: the mean divides by 1.4, while the share stops at 1.
        const float share = std::min(slot.positionWeight, 1.0f) * aLayerWeight;
        aPosition = Vector3::Lerp(aPosition, slot.position / slot.positionWeight, share);
    }
    if (slot.rotationWeight > kNone) {
        const float share = std::min(slot.rotationWeight, 1.0f) * aLayerWeight;
        // Normalizing removes the weight scale, so no division is needed.
        const Quaternion mean = slot.rotation.Normalized();
        aRotation = share >= 1.0f ? mean : Quaternion::Slerp(aRotation, mean, share);
    }
    if (slot.scaleWeight > kNone) {
        const float share = std::min(slot.scaleWeight, 1.0f) * aLayerWeight;
        aScale = Vector3::Lerp(aScale, slot.scale / slot.scaleWeight, share);
    }
}

}  // namespace platform
