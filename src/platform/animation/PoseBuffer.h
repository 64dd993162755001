#pragma once
// PoseBuffer: weighted sums of bone placements, one slot per bone of a controller. Layers and
// cross-fades add clips into it with weights; Resolve gives each bone's blended placement and how
// much of the bone the clips covered (1 when the weights of the clips that move it add up to 1).
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"

namespace platform {

class PoseBuffer {
public:
    struct Slot {
        Vector3 position;
        Quaternion rotation{0, 0, 0, 0};
        Vector3 scale;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
        float scaleWeight = 0.0f;
    };

    void Reset(std::size_t aBones);
    void AddPosition(int aBone, Vector3 aValue, float aWeight);
    void AddRotation(int aBone, Quaternion aValue, float aWeight);
    void AddScale(int aBone, Vector3 aValue, float aWeight);

    std::size_t size() const { return pSlots.size(); }
    const Slot& slot(int aBone) const { return pSlots[static_cast<std::size_t>(aBone)]; }
    // The weighted means, written over aPosition/aRotation/aScale by the covered share times
    // aLayerWeight (so a bone half covered ends halfway between what it had and the clips).
    void BlendInto(int aBone, float aLayerWeight, Vector3& aPosition, Quaternion& aRotation,
                   Vector3& aScale) const;

private:
    std::vector<Slot> pSlots;
};

}  // namespace platform
