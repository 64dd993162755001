#pragma once
// EventSystem: turns the frame's input into interface events. It hit-tests the mouse and every
// touch against the canvases (the topmost graphic that takes hits wins), sends enter, exit, down,
// up, click, drag and scroll events to the components that handle them (see PointerHandler.h),
// keeps the current selection, moves it with the navigation input (a direction held repeats after
// `repeatDelay`, then `inputActionsPerSecond` times a second, in unscaled time) and submits it.
// Pressing the pointer on an element selects its selectable; pressing on nothing clears the
// selection. The mouse takes part once it has moved or been pressed.
//
// The inputs are named ("Horizontal", "Vertical", "Submit", "Cancel" by default) and read through
// the input mapper of the input document when there is one (else from the frame's InputState), so
// keyboard, gamepad and touch layer reach it the same way; the d-pad of a game controller moves the
// selection as well. Touches come from the InputState; while
// fingers are on the screen the mouse (which the window also moves with the first finger) is left
// out, until a real mouse moves again. The event system in use is the most recently enabled one on
// an active object.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InputState.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class Selectable;

class EventSystem final : public Component {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";
    float moveDeadZone = 0.5f;
    float repeatDelay = 0.5f;
    float inputActionsPerSecond = 10.0f;
    // Pixels the pointer must move while down before a drag starts.
    float dragThreshold = 10.0f;
    // The mouse takes part (touch-only devices can turn it off).
    bool processMouse = true;

    static EventSystem* current();

    SceneObject* currentSelectedSceneObject() const { return pSelected.Get(); }
    // Sends deselect to the old selection's selectables and select to the new one's; nullptr
    // clears the selection.
    void SetSelectedSceneObject(SceneObject* aObject);
    // Whether the pointer (-1: the mouse) is over an element that takes hits.
    bool IsPointerOverInterface(int aPointerId = -1) const;
    // What the pointer hits at a screen point, topmost first.
    static std::vector<SceneObject*> RaycastAll(Vector2 aScreenPoint);

    // One frame of input: pointers, then navigation and submit.
    void Process(const InputState& aInput);

private:
    struct PointerState {
        int id = -1;
        bool known = false;
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vector2 position;
        Vector2 pressPosition;
        std::vector<Ref<SceneObject>> hovered;  // receivers of enter, nearest first
        Ref<SceneObject> pressed;
        Ref<SceneObject> dragged;
    };

    void OnEnable() override;
    void OnDisable() override;

    PointerState& Pointer(int aId);
    void ProcessPointer(PointerState& aPointer, Vector2 aPosition, bool aPressed, bool aReleased,
                        float aScroll);
    void UpdateHover(PointerState& aPointer, PointerEventData& aEvent, SceneObject* aHit);
    void Release(PointerState& aPointer, PointerEventData& aEvent, const Ref<SceneObject>& aHit);
    void ProcessNavigation(const InputState& aInput);

    Ref<SceneObject> pSelected;
    std::vector<PointerState> pPointers;
    Vector2 pLastMove;
    double pNextMoveTime = 0.0;
    bool pRepeating = false;
    bool pMouseSeen = false;
    bool pTouchMode = false;
};

}  // namespace platform
