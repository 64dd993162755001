/*
 * Keeps the list of live lights, which a light joins when enabled and leaves when disabled or
 * destroyed, and picks the sun from it.
 */
#include "platform/render/Light.h"

#include <algorithm>
#include <vector>

#include "platform/core/LiveSet.h"
#include "platform/core/SceneObject.h"

namespace platform {
namespace {

// Built on first use, so the order of static initialisation across files does not matter.
LiveSet<Light>& LiveLights() {
    static LiveSet<Light> lights;
    return lights;
}

}  // namespace

Light::~Light() { Unlist(); }

void Light::OnEnable() { LiveLights().Join(*this); }

void Light::OnDisable() { Unlist(); }

void Light::Unlist() { LiveLights().Leave(*this); }

const LiveSet<Light>& Light::Live() { return LiveLights(); }

Vector3 Light::direction() const { return transform().forward(); }

Light* Light::sun() {
    Light* found = nullptr;
    LiveLights().ForEach([&found](Light& aLight) {
        if (aLight.sceneObject().name() == "SunLight") found = &aLight;
        return found == nullptr;
    });
    return found ? found : LiveLights().first();
}

}  // namespace platform
