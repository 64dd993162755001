#pragma once
// The graphics of the screen in drawing order, as drawing and hit testing both see them: root
// canvases by sort order, each canvas top down; inactive objects, disabled canvases and their
// subtrees are left out, and every graphic carries the clip of the masks above it.
#include <vector>

#include "platform/ui/UiTypes.h"

namespace platform {

class Graphic;

struct CanvasGraphic {
    Graphic* graphic;
    bool clipped;
    Rect clip;  // screen pixels, when clipped
};

// Enabled graphics only.
std::vector<CanvasGraphic> CollectCanvasGraphics();

}  // namespace platform
