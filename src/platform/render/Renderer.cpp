#include "platform/render/Renderer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {
namespace {

std::vector<Renderer*>& LiveRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

Renderer::MaterialLoader& Loader() {
    static Renderer::MaterialLoader loader;
    return loader;
}

}  // namespace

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
    SetMaterial(std::move(loaded));
}

const std::shared_ptr<Material>& Renderer::material() const {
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

const std::vector<Renderer*>& Renderer::All() { return LiveRenderers(); }

void Renderer::OnEnable() {
    if (pListIndex != kUnlisted) return;
    pListIndex = LiveRenderers().size();
    LiveRenderers().push_back(this);
}

void Renderer::OnDisable() { Unlist(); }

// The last entry takes the leaving one's place, so removal costs the same for any number of them.
void Renderer::Unlist() {
    if (pListIndex == kUnlisted) return;
    std::vector<Renderer*>& list = LiveRenderers();
    Renderer* last = list.back();
    list[pListIndex] = last;
    last->pListIndex = pListIndex;
    list.pop_back();
    pListIndex = kUnlisted;
}

}  // namespace platform
