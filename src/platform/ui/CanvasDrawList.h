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
    bool opaque = false;  // plain colour at full alpha: drawn without blending
    // Laid over a picture's colours by its alpha (a dim above it folded in; alpha 0: none). Plain
    // colours and glyphs take a dim in their vertex colours instead.
    Color over{0, 0, 0, 0};
};

struct CanvasDrawList {
    Vector2 screenSize;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<CanvasDrawCommand> commands;
    // An opaque plain rectangle covers the whole screen: nothing of the scene shows, and what the
    // canvases drew before it is left out of the list.
    bool coversScreen = false;
    // A dim of the whole screen straight over the scene, for the scene's renderer to lay over its
    // picture (alpha 0: none).
    Color sceneTint{0, 0, 0, 0};
    // The first thing drawn, when it is a plain translucent rectangle straight on the scene, is laid
    // over that rectangle of the scene's picture by the renderer too (under sceneTint).
    Rect sceneRect;
    Color sceneRectTint{0, 0, 0, 0};

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        coversScreen = false;
        sceneTint = {0, 0, 0, 0};
        sceneRect = {};
        sceneRectTint = {0, 0, 0, 0};
    }
};

// Lays out every canvas and collects what it draws. A plain translucent rectangle of one colour
// over the whole screen (a dim) is folded into the colours of what it covers, so no full-screen
// layer is blended: above an opaque full-screen rectangle always, above the scene when
// aSceneTakesTint (the scene's renderer then lays sceneTint over its picture). With
// aSceneTakesTint a translucent plain rectangle drawn first (a panel's backing) goes to the scene's
// renderer the same way (sceneRect).
void BuildCanvasDrawList(CanvasDrawList& aList, bool aSceneTakesTint = false);

// Draws a draw list on the current output; the renderer module supplies one for its device.
class CanvasRenderer {
public:
    virtual ~CanvasRenderer() = default;
    virtual void Draw(const CanvasDrawList& aList) = 0;
};

}  // namespace platform
