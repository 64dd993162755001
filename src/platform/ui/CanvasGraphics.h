#pragma once
// The graphics of the screen in drawing order, as drawing and hit testing both see them: root
// canvases by sort order, each canvas top down; inactive objects, disabled canvases and their
// subtrees are left out, and every graphic carries the clip of the masks and the settings of the
// canvas groups above it.
#include <vector>

#include "platform/ui/UiTypes.h"

namespace platform {

class Graphic;

struct CanvasGraphic {
    Graphic* graphic;
    bool clipped;
    Rect clip;  // screen pixels, when clipped
    float alpha;     // of the canvas groups above
    bool hittable;   // no canvas group above lets pointers through
};

// Enabled graphics only.
std::vector<CanvasGraphic> CollectCanvasGraphics();

}  // namespace platform
