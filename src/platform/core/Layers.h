#pragma once
// The 32 object layers and their names. Fixed numbers matter: hit rules, ray masks and the
// collision matrix refer to them.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace platform {

namespace Layer {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;  // every ray ignores this layer
constexpr int Interface = 5;
constexpr int Skybox = 8;
constexpr int Player = 9;
constexpr int Tolvek = 10;
constexpr int Enemies = 11;
constexpr int Projectiles = 12;
constexpr int Buildings = 13;
constexpr int Destructibles = 14;
constexpr int Vehicles = 15;
constexpr int PickUps = 16;
constexpr int Map = 17;
constexpr int Units = 18;
constexpr int Count = 32;
}  // namespace Layer

// The layer number of a name ("Enemies" -> 11), or -1 when no layer has that name.
int NameToLayer(std::string_view aName);
// The name of a layer number, or an empty text for an unnamed or out-of-range layer.
std::string_view LayerToName(int aLayer);
// A mask with the bits of the named layers; unknown names add nothing.
std::uint32_t LayerMask(std::initializer_list<std::string_view> aNames);

}  // namespace platform
