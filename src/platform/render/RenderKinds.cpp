/*
 * Describes the drawing components to the type registry, one RegisterComponent call per kind, each
 * with a table that ties key strings to members. Plain members go in with Add, values that need a
 * getter and setter with AddProperty, and enums with AddEnum as name and value pairs. CopyAlso
 * holds what a clone needs beyond the keyed fields, such as shared materials or lists. The
 * compiler checks the member pointers but not the key strings, so renaming a member is harmless
 * while changing a string changes what documents must write.
 */
#include "platform/render/RenderKinds.h"

#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/TrailRenderer.h"

namespace platform {

void RegisterRenderKinds() {
    // The mesh path, primitive and size go through setters rather than straight into members, so
    // MeshFilter can react to a change. The clone is also handed the source's mesh itself, which
    // covers a mesh that was set in code and that these three fields don't describe.
    TypeRegistry::RegisterComponent<MeshFilter>(
        "MeshFilter",
        KindFields<MeshFilter>()
            .AddProperty("mesh", &MeshFilter::meshPath, &MeshFilter::SetMeshPath)
            .AddProperty("primitive", &MeshFilter::primitive, &MeshFilter::SetPrimitive)
            .AddProperty("size", &MeshFilter::size, &MeshFilter::SetSize)
            .CopyAlso([](const MeshFilter& aFrom, MeshFilter& aTo) { aTo.SetMesh(aFrom.mesh()); }));
    // The material key names a single material by path, while CopyAlso hands over the whole list,
    // so a clone also gets materials that were assigned in code. The batch pointer has no entry
    // here: it belongs to the one renderer that StaticBatching merged, and a clone must not claim
    // to be drawn by that batch.
    TypeRegistry::RegisterComponent<MeshRenderer>(
        "MeshRenderer",
        KindFields<MeshRenderer>()
            .Add("isStatic", &MeshRenderer::isStatic)
            .Add("castShadows", &MeshRenderer::castShadows)
            .Add("receiveShadows", &MeshRenderer::receiveShadows)
            .AddProperty("material", &MeshRenderer::materialPath, &MeshRenderer::SetMaterialPath)
            .CopyAlso(
                [](const MeshRenderer& aFrom, MeshRenderer& aTo) { aTo.SetMaterials(aFrom.materials()); }));
    // These are the settings of a system, not its running state: live particles, the cycle clock
    // and the emission switch have no entry. A new setting in ParticleSystem needs a line here, or
    // documents can't set it and this table won't carry it to a clone. A new shape or simulation
    // space likewise needs its name in the enum list.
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
            .AddEnum("shape", &ParticleSystem::shape,
                     {{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}})
            .Add("shapeAngle", &ParticleSystem::shapeAngle)
            .Add("shapeRadius", &ParticleSystem::shapeRadius)
            .AddProperty("material", &ParticleSystem::materialPath, &ParticleSystem::SetMaterialPath)
            .CopyAlso([](const ParticleSystem& aFrom, ParticleSystem& aTo) {
                // Bursts have no key above, so this line is what brings them to a clone.
                aTo.bursts = aFrom.bursts;
                aTo.SetMaterials(aFrom.materials());
            }));
    // The culling mask travels as a signed int with its bits unchanged: a mask with all 32 bits
    // set reads as -1, and writing -1 sets all 32 again. The per-layer cull distances have no key
    // and reach a clone through CopyAlso.
    TypeRegistry::RegisterComponent<Camera>(
        "Camera",
        KindFields<Camera>()
            .Add("orthographic", &Camera::orthographic)
            .Add("fieldOfView", &Camera::fieldOfView)
            .Add("orthographicSize", &Camera::orthographicSize)
            .Add("nearClipPlane", &Camera::nearClipPlane)
            .Add("farClipPlane", &Camera::farClipPlane)
            .Add("depth", &Camera::depth)
            .AddProperty(
                "cullingMask", [](const Camera& aCamera) { return static_cast<int>(aCamera.cullingMask); },
                [](Camera& aCamera, int aMask) { aCamera.cullingMask = static_cast<std::uint32_t>(aMask); })
            .AddProperty(
                "rect",
                [](const Camera& aCamera) {
                    // The four numbers of the rect borrow the channels of a Color: x 0.5, y 0,
                    // width 0.5, height 1 becomes r 0.5, g 0, b 0.5, a 1.
                    return Color(aCamera.rect.x, aCamera.rect.y, aCamera.rect.width, aCamera.rect.height);
                },
                [](Camera& aCamera, Color aRect) {
                    // Must read the channels in the order the getter writes them, or a rect would
                    // change on a round trip.
                    aCamera.rect = {aRect.r, aRect.g, aRect.b, aRect.a};
                })
            .Add("layerCullSpherical", &Camera::layerCullSpherical)
            .Add("backgroundColor", &Camera::backgroundColor)
            .AddEnum("clearFlags", &Camera::clearFlags,
                     {{"Skybox", CameraClearFlags::Skybox},
                      {"SolidColor", CameraClearFlags::SolidColor},
                      {"Depth", CameraClearFlags::Depth},
                      {"Nothing", CameraClearFlags::Nothing}})
            .AddEnum("renderingPath", &Camera::renderingPath,
                     {{"Forward", RenderingPath::Forward}, {"Deferred", RenderingPath::Deferred}})
            .CopyAlso(
                [](const Camera& aFrom, Camera& aTo) { aTo.layerCullDistances = aFrom.layerCullDistances; }));
    // Plain values and one enum describe a light here, so there is no CopyAlso step. The shadow
    // names are the values documents write for LightShadows.
    TypeRegistry::RegisterComponent<Light>("Light", KindFields<Light>()
                                                        .Add("color", &Light::color)
                                                        .Add("intensity", &Light::intensity)
                                                        .AddEnum("shadows", &Light::shadows,
                                                                 {{"None", LightShadows::None},
                                                                  {"Hard", LightShadows::Hard},
                                                                  {"Soft", LightShadows::Soft}})
                                                        .Add("shadowStrength", &Light::shadowStrength)
                                                        .Add("shadowBias", &Light::shadowBias));
    // Only the look of the trail and its materials are entered; nothing here hands a clone the
    // trail already laid behind the original.
    TypeRegistry::RegisterComponent<TrailRenderer>(
        "TrailRenderer",
        KindFields<TrailRenderer>()
            .Add("time", &TrailRenderer::time)
            .Add("minVertexDistance", &TrailRenderer::minVertexDistance)
            .Add("emitting", &TrailRenderer::emitting)
            .Add("startWidth", &TrailRenderer::startWidth)
            .Add("endWidth", &TrailRenderer::endWidth)
            .Add("startColor", &TrailRenderer::startColor)
            .Add("endColor", &TrailRenderer::endColor)
            .AddProperty("material", &TrailRenderer::materialPath, &TrailRenderer::SetMaterialPath)
            .CopyAlso(
                [](const TrailRenderer& aFrom, TrailRenderer& aTo) { aTo.SetMaterials(aFrom.materials()); }));
    // The points have no key, so documents can't set them through this table and CopyAlso carries
    // them instead. useWorldSpace is copied as well, so the same numbers keep their meaning in the
    // clone.
    TypeRegistry::RegisterComponent<LineRenderer>(
        "LineRenderer",
        KindFields<LineRenderer>()
            .Add("useWorldSpace", &LineRenderer::useWorldSpace)
            .Add("loop", &LineRenderer::loop)
            .Add("startWidth", &LineRenderer::startWidth)
            .Add("endWidth", &LineRenderer::endWidth)
            .Add("startColor", &LineRenderer::startColor)
            .Add("endColor", &LineRenderer::endColor)
            .AddProperty("material", &LineRenderer::materialPath, &LineRenderer::SetMaterialPath)
            .CopyAlso([](const LineRenderer& aFrom, LineRenderer& aTo) {
                aTo.SetMaterials(aFrom.materials());
                std::vector<Vector3> positions;
                // Copies point by point in index order, which is the order the line is drawn in; a
                // line without points hands over an empty list.
                for (int i = 0; i < aFrom.positionCount(); ++i) positions.push_back(aFrom.GetPosition(i));
                aTo.SetPositions(std::move(positions));
            }));
    // Whether the effect is enabled has no entry here, only its three strengths.
    TypeRegistry::RegisterComponent<PostProcessing>("PostProcessing",
                                                    KindFields<PostProcessing>()
                                                        .Add("contrast", &PostProcessing::contrast)
                                                        .Add("saturation", &PostProcessing::saturation)
                                                        .Add("vignette", &PostProcessing::vignette));
}

}  // namespace platform
