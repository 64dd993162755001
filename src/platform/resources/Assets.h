#pragma once
// The assets the resource store hands out, as plain data. Decoding images and sounds is the
// business of the render and audio modules: textures and clips carry their file's bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/core/Vector.h"
#include "platform/resources/ObjectTree.h"

namespace platform {

// A text document (".txt"): localization, the data documents.
struct TextAsset {
    std::string path;
    std::string text;
};

// A template (".json"): one object tree, cloned into the scene by Instantiate.
struct Template {
    std::string path;
    ObjectTree tree;
    const std::string& name() const { return tree.nodes().front().name; }
};

// An image file (".png", ".jpg") as it is stored.
struct TextureFile {
    std::string path;
    std::string format;  // "png" or "jpg"
    std::vector<std::uint8_t> bytes;
};

// A sound file (".wav", ".ogg") as it is stored.
struct AudioClipFile {
    std::string path;
    std::string format;  // "wav" or "ogg"
    std::vector<std::uint8_t> bytes;
};

// A render material (".material", JSON). Members: "kind" (the render module's material kinds:
// "Lit", "Unlit", "Transparent", "Additive", "VertexAlpha"), "color", "mainTexture" (a texture's
// resource path), "textureOffset", "textureScale".
struct MaterialRecord {
    std::string path;
    std::string kind = "Lit";
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string mainTexture;
    Vector2 textureOffset;
    Vector2 textureScale{1.0f, 1.0f};
};

// A physics surface (".physicmaterial", JSON). Combine modes: "Average", "Minimum", "Multiply",
// "Maximum".
struct PhysicMaterialRecord {
    std::string path;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    std::string frictionCombine = "Average";
    std::string bounceCombine = "Average";
};

struct SpriteRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const SpriteRect&) const = default;
};

// One sprite of a sheet: its rectangle in the texture in pixels (origin at the bottom left) and
// its pivot relative to the rectangle (0.5, 0.5 is the centre). Its native size is the rectangle's.
struct SheetSprite {
    std::string name;
    SpriteRect rect;
    Vector2 pivot{0.5f, 0.5f};
    std::shared_ptr<const TextureFile> texture;
};

// A sprite sheet (".sheet", JSON): the index of the sprites cut from one texture, in sheet order.
//     { "texture": "Sprites/Tolvek2Icons" (default: the sheet's own path),
//       "sprites": [ { "name": "Hit1", "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5] } ] }
struct SpriteSheet {
    std::string path;
    std::shared_ptr<const TextureFile> texture;
    std::vector<SheetSprite> sprites;
};

}  // namespace platform
