#pragma once
// The frame statistics overlay: frames per second, frame time, draw calls and triangles of the
// current FrameStats in the bottom-left corner, over everything. Off by default; its key (F3)
// shows and hides it. Create makes it on a persistent canvas, so scene loads keep it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCodes.h"

namespace platform {

class SceneObject;
class Text;

class StatsOverlay final : public Component {
public:
    static constexpr int kToggleKey = Key::F(3);

    // The overlay's canvas object (a persistent root), hidden.
    static SceneObject& Create();

    bool shown() const;
    void SetShown(bool aShown);

private:
    void Update() override;

    Ref<SceneObject> pPanel;
    Ref<Text> pText;
};

}  // namespace platform
