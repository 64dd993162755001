/*
 * Reduces a sprite key to the part after its last "#" or "/".
 */
#include "economy/Reward.h"

std::string Reward::SpriteName() const {
    const std::size_t mark = sprite.find_last_of("#/");
    return mark == std::string::npos ? sprite : sprite.substr(mark + 1);
}
