#pragma once
// A fingerprint of the world's state: every live object's name, layer, activity and world placement
// (position, rotation and scale rounded to 1/10000 of a unit), in creation order. Two runs that did
// the same thing give the same value; a run that went another way almost surely does not. Objects
// being destroyed are left out, and so are the trees whose root carries the tag kDiagnosticsTag
// (the frame statistics overlay of a windowed run: the tools', not the game's); q and -q count as
// the same rotation. So a headless run and its replay in the window have one hash.
#include <cstdint>
#include <string>

namespace platform {

class World;

inline constexpr const char* kDiagnosticsTag = "Diagnostics";

[[nodiscard]] std::uint64_t HashTransforms(const World& aWorld);
// 16 hexadecimal digits, as runs report the hash.
[[nodiscard]] std::string HashText(std::uint64_t aHash);

}  // namespace platform
