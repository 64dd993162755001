#pragma once
// Gives an effect back to its pool (or destroys it) as soon as all its particles are done.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

class DestroyOnParticlesDone : public platform::Component {
public:
    std::string templateName;  // the pool name
    std::vector<platform::Ref<platform::ParticleSystem>> systems;

    // Remembers the pool, collects every particle system of the object and its descendants
    // (inactive ones too) and switches their looping off.
    void Initialize(std::string aTemplate);

private:
    void Update() override;
    bool pDone = false;
};
