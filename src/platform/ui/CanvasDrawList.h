#pragma once
// What the canvases draw in one frame, ready for a renderer: triangles in screen pixels (from the
// bottom-left), each vertex tinted, grouped in commands that share a texture and a clip box.
// Building it needs no graphics device, so headless runs and tests can look at it.
#include <cstdint>
#include <vector>

#include "platform/ui/UiMesh.h"
#include "platform/ui/UiTexture.h"

namespace platform {

struct CanvasDrawCommand {
    const UiTexture* texture;  // nullptr: plain colour
    bool clipped;
    Rect clip;  // screen pixels
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
};

struct CanvasDrawList {
    Vector2 screenSize;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<CanvasDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// Lays out every canvas and collects what it draws.
void BuildCanvasDrawList(CanvasDrawList& aList);

// Draws a draw list on the current output; the renderer module supplies one for its device.
class CanvasRenderer {
public:
    virtual ~CanvasRenderer() = default;
    virtual void Draw(const CanvasDrawList& aList) = 0;
};

}  // namespace platform
