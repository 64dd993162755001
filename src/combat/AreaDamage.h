#pragma once
// An invisible, growing sphere that pushes and damages each object it reaches once: the nearer an
// object, the earlier the sphere reaches it and the more damage it takes. It lives for its
// lifetime (plus one frame) and then removes its object.
#include <cstdint>
#include <vector>

#include "combat/AreaDamageData.h"
#include "combat/HitData.h"
#include "combat/ProjectileData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AreaDamage : public platform::Component {
public:
    AreaDamageData areaDamageData;
    std::vector<platform::Ref<platform::SceneObject>> damagedList;  // objects already reached
    ProjectileData projectileData;  // from the "Projectiles" record "AreaDamage"
    HitData hitData;
    std::uint32_t layerMask = 0;

    void Initialize(const AreaDamageData& aData, platform::SceneObject* aSender);

private:
    void Update() override;
    bool Reached(const platform::SceneObject& anObject) const;
};
