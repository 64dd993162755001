#include "platform/render/RenderKinds.h"

#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace platform {

void RegisterRenderKinds() {
    TypeRegistry::RegisterComponent<MeshFilter>(
        "MeshFilter", KindFields<MeshFilter>().CopyAlso([](const MeshFilter& aFrom, MeshFilter& aTo) {
            aTo.SetMesh(aFrom.mesh());
        }));
    TypeRegistry::RegisterComponent<MeshRenderer>(
        "MeshRenderer", KindFields<MeshRenderer>()
                            .Add("isStatic", &MeshRenderer::isStatic)
                            .CopyAlso([](const MeshRenderer& aFrom, MeshRenderer& aTo) {
                                aTo.SetMaterials(aFrom.materials());
                            }));
    TypeRegistry::RegisterComponent<ParticleSystem>(
        "ParticleSystem",
        KindFields<ParticleSystem>()
            .Add("duration", &ParticleSystem::duration)
            .Add("looping", &ParticleSystem::looping)
            .Add("playOnAwake", &ParticleSystem::playOnAwake)
            .Add("startDelay", &ParticleSystem::startDelay)
            .Add("startLifetime", &ParticleSystem::startLifetime)
            .Add("startLifetimeMin", &ParticleSystem::startLifetimeMin)
            .Add("startSpeed", &ParticleSystem::startSpeed)
            .Add("startSpeedMin", &ParticleSystem::startSpeedMin)
            .Add("startSize", &ParticleSystem::startSize)
            .Add("startSizeMin", &ParticleSystem::startSizeMin)
            .Add("startColor", &ParticleSystem::startColor)
            .Add("endSizeFactor", &ParticleSystem::endSizeFactor)
            .Add("endColorFactor", &ParticleSystem::endColorFactor)
            .Add("gravityModifier", &ParticleSystem::gravityModifier)
            .AddEnum("simulationSpace", &ParticleSystem::simulationSpace,
                     {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}})
            .Add("maxParticles", &ParticleSystem::maxParticles)
            .Add("rateOverTime", &ParticleSystem::rateOverTime)
            .AddEnum("shape", &ParticleSystem::shape, {{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}})
            .Add("shapeAngle", &ParticleSystem::shapeAngle)
            .Add("shapeRadius", &ParticleSystem::shapeRadius)
            .CopyAlso([](const ParticleSystem& aFrom, ParticleSystem& aTo) {
                aTo.bursts = aFrom.bursts;
                aTo.SetMaterials(aFrom.materials());
            }));
}

}  // namespace platform
