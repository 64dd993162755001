/*
 * Translates layer names to numbers and back through one table indexed by layer number and built
 * at compile time. LayerMask resolves its names through NameToLayer, so both use the same exact,
 * case-sensitive match.
 */
#include "platform/core/Layers.h"

#include <array>

namespace platform {
namespace {

// Numbers given no name here, such as 3 or 19, keep an empty view.
constexpr std::array<std::string_view, Layer::Count> kNames = [] {
    std::array<std::string_view, Layer::Count> names{};
    names[Layer::Default] = "Default";
    names[Layer::TransparentFX] = "TransparentFX";
    names[Layer::IgnoreRaycast] = "Ignore Raycast";
    names[Layer::Interface] = "Interface";
    names[Layer::Skybox] = "Skybox";
    names[Layer::Player] = "Player";
    names[Layer::Tolvek] = "Tolvek";
    names[Layer::Enemies] = "Enemies";
    names[Layer::Projectiles] = "Projectiles";
    names[Layer::Buildings] = "Buildings";
    names[Layer::Destructibles] = "Destructibles";
    names[Layer::Vehicles] = "Vehicles";
    names[Layer::PickUps] = "PickUps";
    names[Layer::Map] = "Map";
    names[Layer::Units] = "Units";
    return names;
}();

}  // namespace

int NameToLayer(std::string_view aName) {
    // Unnamed slots hold empty views, so without this test an empty name would match layer 3.
    if (aName.empty()) return -1;
    for (int layer = 0; layer < Layer::Count; ++layer)
        if (kNames[static_cast<std::size_t>(layer)] == aName) return layer;
    return -1;
}

std::string_view LayerToName(int aLayer) {
    if (aLayer < 0 || aLayer >= Layer::Count) return {};
    return kNames[static_cast<std::size_t>(aLayer)];
}

std::uint32_t LayerMask(std::initializer_list<std::string_view> aNames) {
    std::uint32_t mask = 0;
    for (auto name : aNames) {
        const int layer = NameToLayer(name);
        // Skipping -1 avoids a negative shift, which is undefined. "Player" and "Enemies" set bits
        // 9 and 11, giving 0xA00.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace platform
