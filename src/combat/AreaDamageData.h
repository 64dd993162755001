#pragma once
// A blast's damage sphere ("AreaDamage" records): it grows from start to end radius within its
// lifetime while its damage fades to nothing.
#include "data/RecordFields.h"
#include "platform/core/Vector.h"

class AreaDamageData {
public:
    platform::Vector3 position;  // the centre (set from the caller)
    float damage = 10.0f;        // dealt to what is reached now; fades to 0
    float sourceDamage = 10.0f;
    float strength = 5.0f;  // push
    float start = 3.0f;     // radius at creation
    float end = 15.0f;      // radius at the end of the lifetime
    float radius = 3.0f;
    float size = 0.0f;  // end - start
    float lifeTime = 0.3f;
    float sourceLifeTime = 0.3f;
    float lifePercentage = 1.0f;

    static const RecordFields<AreaDamageData>& Fields();
};
