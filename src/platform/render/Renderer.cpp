/*
 * Keeps the process-wide list of live renderers and the one material loader, both shared by all
 * renderers. Enabling a renderer joins it to the list; disabling or destroying it takes it out.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {
namespace {

LiveSet<Renderer>& LiveRenderers() {
    static LiveSet<Renderer> renderers;
    return renderers;
}

Renderer::MaterialLoader& Loader() {
    static Renderer::MaterialLoader loader;
    return loader;
}

}  // namespace

// Leaving here as well means that a renderer destroyed while still listed leaves no dangling
// entry.
Renderer::~Renderer() { Unlist(); }

void Renderer::SetMaterialLoader(MaterialLoader aLoader) { Loader() = std::move(aLoader); }

void Renderer::SetMaterialPath(std::string aPath) {
    if (aPath.empty()) return;
    pMaterialPath = std::move(aPath);
    std::shared_ptr<Material> loaded = Loader() ? Loader()(pMaterialPath) : nullptr;
    if (!loaded) {
        Log::Warning("[Renderer] No material " + pMaterialPath + " for " + objectName() +
                     (Loader() ? "." : " (no material loader)."));
    }
    // A failed load is stored too: the first material becomes null instead of the old one staying
    // under the new path.
    SetMaterial(std::move(loaded));
}

const std::shared_ptr<Material>& Renderer::material() const {
    // The function returns a reference, so the empty case needs an object that outlives the call.
    static const std::shared_ptr<Material> none;
    return pMaterials.empty() ? none : pMaterials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> aMaterial) {
    if (pMaterials.empty()) {
        pMaterials.push_back(std::move(aMaterial));
    } else {
        pMaterials.front() = std::move(aMaterial);
    }
}

const LiveSet<Renderer>& Renderer::Live() { return LiveRenderers(); }

void Renderer::OnEnable() { LiveRenderers().Join(*this); }

void Renderer::OnDisable() { Unlist(); }

void Renderer::Unlist() { LiveRenderers().Leave(*this); }

}  // namespace platform
