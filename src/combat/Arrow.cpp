/*
 * Swings its object along x or y around the position it had at Start, up to delta either way.
 */
#include "combat/Arrow.h"

#include <cmath>

#include "platform/core/Time.h"

void Arrow::Start() { startPos = transform().position(); }

void Arrow::Update() {
    // Starts from startPos each frame, so the offsets don't add up.
    platform::Vector3 position = startPos;
    const float swing = delta * std::sin(platform::Time::time() * speed);
    if (horizontal) {
        position.x = startPos.x + swing;
    } else {
        position.y = startPos.y + swing;
    }
    transform().SetPosition(position);
}
