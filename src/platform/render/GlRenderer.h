#pragma once
// The OpenGL 3.3 back end. It draws every live camera in depth order into an off-screen picture
// (multisampled with the quality level's anti-aliasing), applies each camera's enabled
// PostProcessing inside its rectangle, and copies the result to the window. Shadows of the sun
// follow the quality level. Needs a current GL context (Window makes one) for its whole life.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/FrameSystems.h"
#include "platform/render/RenderQueue.h"

namespace platform {

class GlRenderer final : public RenderSystem {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when the shaders could not be built (logged); Render then only clears the window.
    bool ready() const;
    void Render() override;
    void SetScreenCovered(bool aCovered) override;
    bool TakesScreenTint() const override;
    void SetScreenTint(Color aTint, const Rect& aRect, Color aRectTint) override;
    const RenderStats& stats() const;

    // The window's picture as it will be shown, RGBA, rows from the top; call after Render and
    // before the window presents the frame.
    std::vector<std::uint8_t> ReadPixels(int& aWidth, int& aHeight) const;

private:
    struct State;
    std::unique_ptr<State> pState;
};

}  // namespace platform
