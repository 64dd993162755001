#pragma once
// The named input of the game: every frame, after the frame's device events are in the input state,
// it works out each named button and axis of the input document from the keys, mouse, gamepads,
// the touch controls, and the virtual buttons and axes that the interface presses by name, and
// publishes the results in the input state, so that everything reading the state (gameplay through
// Input, the interface's navigation) sees the same names. It is the frame loop's input system (put
// it first when another system wraps it). The newest live mapper is the current one. Game thread
// only.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/FrameSystems.h"
#include "platform/input/InputMap.h"
#include "platform/input/TouchControls.h"

namespace platform {

class InputMapper final : public InputSystem {
public:
    explicit InputMapper(InputMap aMap);
    ~InputMapper() override;
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    static InputMapper* Current() { return pCurrent; }

    // Frame loop: builds this frame's named input from aState.
    void BeginFrame(InputState& aState) override;
    // Runs BeginFrame with an explicit unscaled frame time and time (the frame loop takes them from
    // the current world's clock).
    void Evaluate(InputState& aState, float aUnscaledDeltaTime, double aUnscaledTime);

    // Named buttons and axes. A name the document does not define reads only the virtual button or
    // axis of that name (and logs a warning the first time it is asked for).
    ButtonState Button(std::string_view aName) const;
    float Axis(std::string_view aName) const;
    // Without smoothing: key axes read -1, 0 or 1; gamepad and mouse axes as GetAxis does.
    float AxisRaw(std::string_view aName) const;
    bool IsDefined(std::string_view aName) const { return pChannels.find(aName) != pChannels.end(); }

    TouchControls& touchControls() { return pTouch; }
    const InputMap& map() const { return pMap; }

private:
    struct Channel {
        const InputDefinition* definition = nullptr;
        std::vector<float> smoothed;  // one per axis binding
        float value = 0.0f;
        float raw = 0.0f;
        ButtonState button;
    };

    void Update(Channel& aChannel, const InputState& aState, float aDeltaTime);
    void WarnUnknown(std::string_view aName) const;

    static InputMapper* pCurrent;
    InputMapper* pPrevious;
    InputMap pMap;
    std::map<std::string, Channel, std::less<>> pChannels;
    TouchControls pTouch;
    const InputState* pState = nullptr;
    mutable std::set<std::string, std::less<>> pWarned;
};

}  // namespace platform
