#include "platform/render/Renderer.h"

namespace platform {
namespace {

std::vector<Renderer*>& LiveRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

Renderer::~Renderer() { Unlist(); }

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
