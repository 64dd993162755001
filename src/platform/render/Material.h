#pragma once
// How a surface is drawn: its kind, colour and main texture with offset and scale. Materials are
// shared between renderers (std::shared_ptr): changing one changes every renderer that uses it.
//
// Kinds: Lit (sun, ambient and fog), Unlit (colour and texture as they are, fogged), Transparent
// (lit, blended by alpha, drawn after opaque surfaces from far to near), Additive (adds its colour:
// glows, flames), VertexAlpha (unlit, blended by the vertex colours' alpha times the colour's).
#include <memory>
#include <string>

#include "platform/core/Vector.h"
#include "platform/render/Texture.h"

namespace platform {

enum class MaterialKind { Lit, Unlit, Transparent, Additive, VertexAlpha };

class Material {
public:
    explicit Material(std::string aName = "Material", MaterialKind aKind = MaterialKind::Lit,
                      Color aColor = Color::White())
        : name(std::move(aName)), kind(aKind), color(aColor) {}

    // The kind of a name ("Lit", "Unlit", "Transparent", "Additive", "VertexAlpha"); false for another.
    [[nodiscard]] static bool ParseKind(const std::string& aName, MaterialKind& aKind);
    static const char* KindName(MaterialKind aKind);

    bool isBlended() const {
        return kind == MaterialKind::Transparent || kind == MaterialKind::Additive ||
               kind == MaterialKind::VertexAlpha;
    }

    std::string name;
    MaterialKind kind;
    Color color;
    std::shared_ptr<Texture> mainTexture;  // null: white
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale{1.0f, 1.0f};
    // Both sides of each face are drawn (a sky sphere seen from inside, leaves, flags).
    bool doubleSided = false;
};

}  // namespace platform
