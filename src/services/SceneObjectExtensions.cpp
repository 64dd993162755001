/*
 * Applies one operation across an object's hierarchy and tests visibility against a camera.
 * Detaching and the particle and audio functions first gather their targets as Ref and resolve
 * each just before use, so a target destroyed meanwhile is skipped. The particle functions differ
 * only in the call they pass to ForEachParticleSystem. The object form of IsInView falls back on
 * the point form when it finds no renderer.
 */
#include "services/SceneObjectExtensions.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace SceneObjectExtensions {

void SetChildrenActiveRecursively(platform::SceneObject& aObject, bool aActive) {
    // Grandchildren keep their own flag: one that was switched off itself stays off when its
    // parent is switched on.
    for (platform::SceneObject* child : aObject.children()) child->SetActive(aActive);
}

void SetLayerRecursively(platform::SceneObject& aObject, int aLayer) {
    for (platform::SceneObject* object : aObject.Subtree()) object->SetLayer(aLayer);
}

std::vector<platform::SceneObject*> UnparentChildren(platform::SceneObject& aObject) {
    std::vector<platform::SceneObject*> detached;
    UnparentChildren(aObject, detached);
    return detached;
}

void UnparentChildren(platform::SceneObject& aObject, std::vector<platform::SceneObject*>& aDetached) {
    std::vector<platform::Ref<platform::SceneObject>> descendants;
    for (platform::SceneObject* object : aObject.Subtree())
        if (object != &aObject) descendants.emplace_back(object);
    for (const platform::Ref<platform::SceneObject>& object : descendants) {
        if (!object) continue;
        // Descendants at every depth are detached, so the subtree ends up flat: with B under
        // aObject and C under B, both land at the root and the list reads B, C.
        object->SetParent(nullptr, true);
        aDetached.push_back(object.Get());
    }
}

namespace {

// Gathering ends before aOperation first runs, so a system added by one of those calls is not
// touched.
template <class Operation>
void ForEachParticleSystem(platform::SceneObject& aObject, Operation aOperation) {
    std::vector<platform::Ref<platform::ParticleSystem>> systems;
    for (platform::ParticleSystem* system : aObject.GetComponentsInChildren<platform::ParticleSystem>(true))
        systems.emplace_back(system);
    for (const platform::Ref<platform::ParticleSystem>& system : systems)
        if (platform::ParticleSystem* live = system.Get()) aOperation(*live);
}

}  // namespace

void SetEmissionInChildren(platform::SceneObject& aObject, bool aOn) {
    ForEachParticleSystem(aObject,
                          [aOn](platform::ParticleSystem& aSystem) { aSystem.SetEmissionEnabled(aOn); });
}

// Each system gets the full count: 10 on an object with three systems asks for 30 particles.
void EmitInChildren(platform::SceneObject& aObject, int aCount) {
    ForEachParticleSystem(aObject, [aCount](platform::ParticleSystem& aSystem) { aSystem.Emit(aCount); });
}

void PlayInChildren(platform::SceneObject& aObject) {
    ForEachParticleSystem(aObject, [](platform::ParticleSystem& aSystem) { aSystem.Play(); });
}

void StopInChildren(platform::SceneObject& aObject) {
    ForEachParticleSystem(aObject, [](platform::ParticleSystem& aSystem) { aSystem.Stop(); });
}

void SetAudioSourcesInChildren(platform::SceneObject& aObject, bool aEnabled) {
    std::vector<platform::Ref<platform::AudioSource>> sources;
    for (platform::AudioSource* source : aObject.GetComponentsInChildren<platform::AudioSource>(true))
        sources.emplace_back(source);
    for (const platform::Ref<platform::AudioSource>& source : sources)
        if (platform::AudioSource* live = source.Get()) live->SetEnabled(aEnabled);
}

bool IsInView(const platform::Camera& aCamera, platform::Vector3 aPoint) {
    const platform::Vector3 viewport = aCamera.WorldToViewportPoint(aPoint);  // 0..1 across the camera's view
    // z is compared with the clip distances and so, unlike x and y, is not a fraction of the view.
    // The limits are inclusive: x of exactly 1 is inside.
    return viewport.z >= aCamera.nearClipPlane && viewport.z <= aCamera.farClipPlane && viewport.x >= 0.0f &&
           viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
}

bool IsInView(const platform::Camera& aCamera, const platform::SceneObject& aObject) {
    const std::vector<platform::Renderer*> renderers = aObject.GetComponentsInChildren<platform::Renderer>();
    // Decided before the enabled flags are looked at: an object whose renderers are all disabled
    // is out of view, not judged by its position.
    if (renderers.empty()) return IsInView(aCamera, aObject.transform().position());
    for (const platform::Renderer* renderer : renderers)
        if (renderer->enabled() && aCamera.IsVisible(renderer->bounds())) return true;
    return false;
}

}  // namespace SceneObjectExtensions
