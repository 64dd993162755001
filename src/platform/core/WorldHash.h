#pragma once
// A fingerprint of the world's state: every object's name, layer, activity and world placement,
// in creation order. Two runs that should be the same must give the same value.
#include <cstdint>

namespace platform {

class World;

std::uint64_t HashTransforms(const World& aWorld);

}  // namespace platform
