/*
 * Keeps a shared list of the enabled lights, from which the sun is chosen. pListed mirrors
 * membership, so repeated enabling adds no duplicate, and the destructor unlists too, so no
 * dangling pointer stays behind.
 */
#include "platform/render/Light.h"

#include <algorithm>
#include <vector>

#include "platform/core/SceneObject.h"

namespace platform {
namespace {

std::vector<Light*>& LiveLights() {
    static std::vector<Light*> lights;
    return lights;
}

}  // namespace

Light::~Light() { Unlist(); }

void Light::OnEnable() {
    if (pListed) return;
    LiveLights().push_back(this);
    pListed = true;
}

void Light::OnDisable() { Unlist(); }

void Light::Unlist() {
    if (!pListed) return;
    auto& lights = LiveLights();
    lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
    pListed = false;
}

Vector3 Light::direction() const { return transform().forward(); }

// Lights stand in the order they were enabled, which decides between several candidates.
Light* Light::sun() {
    for (Light* light : LiveLights()) {
        if (light->sceneObject().name() == "SunLight") return light;
    }
    return LiveLights().empty() ? nullptr : LiveLights().front();
}

}  // namespace platform
