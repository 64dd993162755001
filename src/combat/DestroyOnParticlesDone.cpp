/*
 * Polls an effect's particle systems each frame and hands the object to CombatPools once none is
 * active.
 */
#include "combat/DestroyOnParticlesDone.h"

#include "combat/CombatPools.h"

void DestroyOnParticlesDone::Initialize(std::string aTemplate) {
    templateName = std::move(aTemplate);
    systems.clear();
    for (platform::ParticleSystem* system : GetComponentsInChildren<platform::ParticleSystem>(true)) {
        // A looping system would stay alive and the effect would never be given back.
        system->looping = false;
        systems.emplace_back(system);
    }
}

void DestroyOnParticlesDone::Update() {
    if (pDone) return;
    for (const auto& system : systems) {
        // Systems destroyed in the meantime count as done.
        if (const platform::ParticleSystem* live = system.Get()) {
            if (live->IsAlive() || live->particleCount() > 0) return;
        }
    }
    pDone = true;
    CombatPools::ReturnOrDestroy(templateName, &sceneObject());
}
