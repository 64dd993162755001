/*
 * Turns one frame of device input into named buttons and axes. BeginFrame takes the unscaled times
 * from the current world's clock and passes them to Evaluate, which updates the touch controls,
 * recomputes every channel and publishes each one in the same input state. Button, Axis and
 * AxisRaw only look up what the last Evaluate stored, so a defined name keeps its value until the
 * next frame. Names outside the document have no channel and are answered on the spot from virtual
 * and touch input.
 */
#include "platform/input/InputMapper.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {
namespace {

ButtonState SourceState(const InputState& aState, InputSource aSource) {
    switch (aSource.device) {
        case InputSource::Device::Key:
            return {aState.GetKey(aSource.code), aState.GetKeyDown(aSource.code),
                    aState.GetKeyUp(aSource.code)};
        case InputSource::Device::Mouse:
            return {aState.GetPointerButton(aSource.code), aState.GetPointerButtonDown(aSource.code),
                    aState.GetPointerButtonUp(aSource.code)};
        case InputSource::Device::Gamepad:
            return {aState.GetGamepadButton(aSource.code), aState.GetGamepadButtonDown(aSource.code),
                    aState.GetGamepadButtonUp(aSource.code)};
    }
    return {};
}

// An empty list counts as not held, so an axis with keys on one side only still works.
bool AnyHeld(const InputState& aState, const std::vector<InputSource>& aSources) {
    for (const InputSource& source : aSources)
        if (SourceState(aState, source).held) return true;
    return false;
}

// Returns the target itself once the remaining distance fits in one step, so the value never
// overshoots and comes to rest on exactly 0 or 1. With a step of 0.06, 0.9 moves to 0.96 and then
// to 1.
float MoveTowards(float aValue, float aTarget, float aStep) {
    if (std::fabs(aTarget - aValue) <= aStep) return aTarget;
    return aValue + (aTarget > aValue ? aStep : -aStep);
}

// Compares magnitudes but keeps the sign: 0.4 followed by -0.7 leaves -0.7. On a tie the earlier
// value stays, so the order of the bindings decides between 1 and -1.
void KeepFurthest(float& aValue, float aCandidate) {
    if (std::fabs(aCandidate) > std::fabs(aValue)) aValue = aCandidate;
}

float DeadZone(float aValue, float aDeadZone) {
    const float magnitude = std::fabs(aValue);
    if (magnitude <= aDeadZone) return 0.0f;
    // Measures from the edge of the dead zone, so the value climbs from 0 there instead of
    // jumping. With a dead zone of 0.2, a stick at 0.6 gives 0.4 / 0.8 = 0.5.
    const float scaled = std::fmin(1.0f, (magnitude - aDeadZone) / (1.0f - aDeadZone));
    return aValue < 0.0f ? -scaled : scaled;
}

// The frame's combined state of several sources: held while any is held; pressed when the name
// went down this frame; released when it went up this frame (both for a tap within the frame).
class Combined {
public:
    explicit Combined(bool aWasHeld) : pWasHeld(aWasHeld) {}
    void Add(const ButtonState& aSource) {
        pHeld = pHeld || aSource.held;
        pAnyPressed = pAnyPressed || aSource.pressed;
    }
    ButtonState Result() const {
        ButtonState state;
        state.held = pHeld;
        // A second source pressed while the name is already held is not a new press.
        state.pressed = !pWasHeld && pAnyPressed;
        // Needs state.pressed from the line above: that term is what reports the release of a tap
        // that began and ended within this frame.
        state.released = !pHeld && (pWasHeld || state.pressed);
        return state;
    }

private:
    bool pWasHeld;
    bool pHeld = false;
    bool pAnyPressed = false;
};

}  // namespace

InputMapper* InputMapper::pCurrent = nullptr;

// The channels point at definitions inside pMap, not inside the moved-from argument, so pMap must
// not change while the mapper lives.
InputMapper::InputMapper(InputMap aMap) : pPrevious(pCurrent), pMap(std::move(aMap)) {
    for (const InputDefinition& input : pMap.inputs()) {
        Channel channel;
        channel.definition = &input;
        // Each binding eases on its own, so each needs its own remembered value, starting at rest.
        channel.smoothed.assign(input.axes.size(), 0.0f);
        pChannels.emplace(input.name, std::move(channel));
    }
    pCurrent = this;
}

InputMapper::~InputMapper() {
    if (pCurrent == this) pCurrent = pPrevious;
}

void InputMapper::BeginFrame(InputState& aState) {
    // Without a world the frame time is 0: key axes with a sensitivity or gravity stay where they
    // are, while the others still jump to their target.
    const World* world = World::CurrentOrNull();
    const float deltaTime = world ? world->clock().unscaledDeltaTime : 0.0f;
    const double time = world ? world->clock().unscaledTime : 0.0;
    Evaluate(aState, deltaTime, time);
}

void InputMapper::Evaluate(InputState& aState, float aUnscaledDeltaTime, double aUnscaledTime) {
    // Kept for Button and Axis, which read undefined names from it later, so the state has to
    // outlive those calls.
    pState = &aState;
    // Comes before the channels because Update reads this frame's touch buttons and axes.
    pTouch.Update(aState, aUnscaledTime);
    for (auto& [name, channel] : pChannels) {
        Update(channel, aState, aUnscaledDeltaTime);
        aState.Publish(name, channel.button, channel.value, channel.raw);
    }
}

void InputMapper::Update(Channel& aChannel, const InputState& aState, float aDeltaTime) {
    const InputDefinition& input = *aChannel.definition;

    // Takes last frame's held flag before the result below overwrites it.
    Combined button(aChannel.button.held);
    for (const InputSource& source : input.buttonSources) button.Add(SourceState(aState, source));
    for (const AxisBinding& axis : input.axes) {
        // Both directions feed one button, so changing from the negative to the positive key
        // without letting go in between gives no second press.
        if (axis.kind != AxisBinding::Kind::Keys) continue;
        for (const auto* sources : {&axis.positive, &axis.negative})
            for (const InputSource& source : *sources) button.Add(SourceState(aState, source));
    }
    button.Add(aState.GetVirtualButton(input.name));
    button.Add(pTouch.ButtonFor(input.name));
    aChannel.button = button.Result();

    float value = 0.0f;
    float raw = 0.0f;
    for (std::size_t index = 0; index < input.axes.size(); ++index) {
        const AxisBinding& axis = input.axes[index];
        float& smoothed = aChannel.smoothed[index];
        float axisRaw = 0.0f;
        switch (axis.kind) {
            case AxisBinding::Kind::Keys: {
                // Opposite keys held together cancel to 0, which then falls back by gravity as if
                // both were released.
                const float target = (AnyHeld(aState, axis.positive) ? 1.0f : 0.0f) -
                                     (AnyHeld(aState, axis.negative) ? 1.0f : 0.0f);
                axisRaw = target;
                if (target != 0.0f) {
                    // The product is negative only when the value and the target have opposite
                    // signs. At -0.8 with a target of 1, the climb restarts from 0 instead of
                    // first working back through -0.8.
                    if (axis.snap && smoothed * target < 0.0f) smoothed = 0.0f;
                    // At a sensitivity of 3, a frame of 0.02 seconds moves the value by 0.06.
                    smoothed = axis.sensitivity > 0.0f
                                   ? MoveTowards(smoothed, target, axis.sensitivity * aDeltaTime)
                                   : target;
                } else {
                    smoothed =
                        axis.gravity > 0.0f ? MoveTowards(smoothed, 0.0f, axis.gravity * aDeltaTime) : 0.0f;
                }
                break;
            }
            case AxisBinding::Kind::Gamepad:
                axisRaw = DeadZone(aState.GetGamepadAxis(static_cast<int>(axis.gamepadAxis)), axis.deadZone) *
                          axis.scale;
                smoothed = axisRaw;
                break;
            case AxisBinding::Kind::Mouse: {
                // Not multiplied by the frame time, because the motion is already the amount for
                // this frame.
                const float motion = axis.mouseAxis == AxisBinding::MouseAxis::X   ? aState.mouseMotion().x
                                     : axis.mouseAxis == AxisBinding::MouseAxis::Y ? aState.mouseMotion().y
                                                                                   : aState.scrollDelta();
                axisRaw = motion * axis.scale;
                smoothed = axisRaw;
                break;
            }
        }
        // Applied to the result only. The remembered value stays uninverted, so that next frame it
        // can be compared with the key target.
        const float sign = axis.invert ? -1.0f : 1.0f;
        KeepFurthest(value, sign * smoothed);
        KeepFurthest(raw, sign * axisRaw);
    }
    const float virtualAxis = aState.GetVirtualAxis(input.name);
    const float touchAxis = pTouch.Axis(input.name);
    // Virtual and touch axes skip easing and dead zones and count alike for both results, but win
    // only when further from 0 than the bindings.
    for (float other : {virtualAxis, touchAxis}) {
        KeepFurthest(value, other);
        KeepFurthest(raw, other);
    }
    aChannel.value = value;
    aChannel.raw = raw;
}

void InputMapper::WarnUnknown(std::string_view aName) const {
    // The insertion succeeds only for a new name, which limits the warning to one per name even
    // when the game asks every frame.
    if (pWarned.insert(std::string(aName)).second)
        Log::Warning("[Input] The input document defines no input named \"" + std::string(aName) + "\".");
}

ButtonState InputMapper::Button(std::string_view aName) const {
    const auto found = pChannels.find(aName);
    if (found != pChannels.end()) return found->second.button;
    WarnUnknown(aName);
    ButtonState state;
    // Before the first Evaluate there is no state yet, and only the touch controls answer.
    if (pState) state = pState->GetVirtualButton(aName);
    const ButtonState touch = pTouch.ButtonFor(aName);
    state.held = state.held || touch.held;
    state.pressed = state.pressed || touch.pressed;
    state.released = state.released || touch.released;
    return state;
}

float InputMapper::Axis(std::string_view aName) const {
    const auto found = pChannels.find(aName);
    if (found != pChannels.end()) return found->second.value;
    WarnUnknown(aName);
    float value = pState ? pState->GetVirtualAxis(aName) : 0.0f;
    KeepFurthest(value, pTouch.Axis(aName));
    return value;
}

float InputMapper::AxisRaw(std::string_view aName) const {
    const auto found = pChannels.find(aName);
    if (found != pChannels.end()) return found->second.raw;
    // Axis logs the warning and does no smoothing for an undefined name, so its value serves as
    // the raw one too.
    return Axis(aName);
}

}  // namespace platform
