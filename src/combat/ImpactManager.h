#pragma once
// Small impact effects where shots land ("Impacts" records), and the push that knocks a body over.
#include <string_view>

#include "combat/EffectData.h"
#include "combat/RecordCache.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class HitData;
namespace platform {
class Rigidbody;
}

class ImpactManager {
public:
    ImpactManager() = delete;

    static inline int impactCounter = 0;
    static inline platform::Ref<platform::SceneObject> impactHolder;

    // The holder "Effects" and the pools "Ricochet" (15), "BloodSplatsLQ" (10), "VehicleCollision" (3).
    static void Initialize();
    // The impact's effect at aHitData.position with its sound, under "Effects"; when aDelete, it goes
    // back to its pool once its particles are done. Nothing for "None", a template "None", a record
    // the set lacks (logged) or a template that cannot be loaded.
    static platform::SceneObject* AddImpact(std::string_view anImpact, const HitData& aHitData,
                                            bool aDelete = true);
    // Blows a body away along aDirection, lifted and tumbling.
    static void ImpactForce(platform::Rigidbody& aRigidBody, platform::Vector3 aDirection, float aStrength);
    static void Reset();

private:
    static inline RecordCache<ImpactData> pRecords{"Impacts"};
};
