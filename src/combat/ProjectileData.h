#pragma once
// One shot: filled from the record of its kind in the shared data's "Projectiles" set, then given
// the shot's own values (where it starts, where it goes, who fired it at what).
#include <string>

#include "data/RecordFields.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class ProjectileData {
public:
    std::string templateName;  // pool name, else "Projectiles/" + template + "_Prefab" (key "template")
    platform::Vector3 startPosition;
    platform::Vector3 endPosition;  // the shooter's aim point (zero when the aim hit nothing)
    platform::Vector3 position;     // refreshed every frame of the flight
    float speed = 0.0f;             // units per second
    platform::Vector3 direction;    // unit vector
    float damage = 0.0f;
    float strength = 1.0f;  // push; decays with the flight as sourceStrength x lifePercentage
    float sourceStrength = 1.0f;
    float lifetime = 3.0f;  // seconds of flight left
    float sourceLifeTime = 3.0f;
    float lifePercentage = 1.0f;
    std::string sound = "None";
    std::string trail = "None";
    std::string explosion = "None";               // an "Explosions" record
    std::string areaDamage = "None";              // an "AreaDamage" record
    platform::Ref<platform::SceneObject> target;  // the shooter's hit object, or a homing target
    platform::Ref<platform::SceneObject> sender;  // who fired it (vehicles pass their root)

    static const RecordFields<ProjectileData>& Fields();
};
