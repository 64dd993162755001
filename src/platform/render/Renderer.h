#pragma once
// The base of every component that draws: mesh renderers, particle systems, trails and lines.
// A renderer draws while it is enabled on an object that is active in the hierarchy; the render
// back end finds the live ones through Live(). Its world bounds are always current: they are
// computed from the object's placement whenever they are asked for.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LiveSet.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"

namespace platform {

class Renderer : public Component {
public:
    ~Renderer() override;

    // The first material (null when there is none); setting it replaces the first entry.
    const std::shared_ptr<Material>& material() const;
    void SetMaterial(std::shared_ptr<Material> aMaterial);
    const std::vector<std::shared_ptr<Material>>& materials() const { return pMaterials; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> aMaterials) {
        pMaterials = std::move(aMaterials);
    }

    // The first material by resource path ("Palette/Brick"), through the material loader the
    // resource layer installs; none (logged) when it has none or no loader is installed. An empty
    // path changes nothing.
    const std::string& materialPath() const { return pMaterialPath; }
    void SetMaterialPath(std::string aPath);
    using MaterialLoader = std::function<std::shared_ptr<Material>(std::string_view aPath)>;
    static void SetMaterialLoader(MaterialLoader aLoader);

    // World-space box around what it draws.
    virtual Bounds bounds() const = 0;

    bool castShadows = true;
    bool receiveShadows = true;

    // The live renderers (enabled, on active objects), in the order they became live.
    static const LiveSet<Renderer>& Live();

protected:
    // Kinds that override these call them first.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    std::vector<std::shared_ptr<Material>> pMaterials;
    std::string pMaterialPath;
};

}  // namespace platform
