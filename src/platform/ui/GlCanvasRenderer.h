#pragma once
// Draws canvas draw lists with OpenGL 3.3 core: one dynamic vertex buffer, one shader, textures
// uploaded on first use and again when their revision changes (unused ones are freed after a
// while). Needs a current GL context from construction to destruction; it draws over whatever the
// bound frame holds, over the whole screen, and leaves the viewport, depth test, blending, culling
// and scissoring as it found them. In the game it draws after the scene's renderer:
//     InterfaceRender render(&window->renderer(), &canvasRenderer);
#include <memory>

#include "platform/ui/CanvasDrawList.h"

namespace platform {

class GlCanvasRenderer final : public CanvasRenderer {
public:
    GlCanvasRenderer();
    ~GlCanvasRenderer() override;
    GlCanvasRenderer(const GlCanvasRenderer&) = delete;
    GlCanvasRenderer& operator=(const GlCanvasRenderer&) = delete;

    // False (with the reason in the log) when the shader could not be built.
    bool ready() const;
    void Draw(const CanvasDrawList& aList) override;

private:
    struct Impl;
    std::unique_ptr<Impl> pImpl;
};

}  // namespace platform
