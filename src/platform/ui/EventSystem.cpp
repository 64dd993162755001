/*
 * Turns one frame of input into pointer events, selection changes and submits on scene objects.
 * Process sends the mouse and then each touch through ProcessPointer, which finds what lies under
 * the point, updates hover and then handles press, drag, release and scroll. Navigation comes last
 * and so starts from the selection a press has just made. Events go to the nearest object, at or
 * above the one hit, that has a fitting handler. Handlers may remove objects, so targets are held
 * as Ref handles between sends.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputMapper.h"
#include "platform/input/KeyCodes.h"
#include "platform/ui/CanvasGraphics.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {
namespace {

// In order of enabling; current() searches from the back, so the system enabled last wins and an
// earlier one takes over when it is disabled.
std::vector<Ref<EventSystem>> gEventSystems;

// Which handlers count for an event: all of them, or just those that say they take drags or
// scrolling. This lets a drag or scroll pass an element without interest in it and reach one
// further up.
enum class Need { Any, Drag, Scroll };

struct LiveHandler {
    Ref<Component> component;  // a handler may remove others while its event runs
    PointerHandler* handler;
};

std::vector<LiveHandler> LiveHandlers(SceneObject& aObject, Need aNeed) {
    std::vector<LiveHandler> handlers;
    for (Component* component : aObject.components()) {
        if (!component->isActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<PointerHandler*>(component);
        if (!handler) continue;
        if (aNeed == Need::Drag && !handler->TakesDrag()) continue;
        if (aNeed == Need::Scroll && !handler->TakesScroll()) continue;
        handlers.push_back({Ref<Component>(component), handler});
    }
    return handlers;
}

// Nearest object from aFrom upwards, itself included, with a live handler for the need; nullptr
// when there is none or aFrom is null.
SceneObject* FindReceiver(SceneObject* aFrom, Need aNeed) {
    for (SceneObject* object = aFrom; object; object = object->parent())
        if (!LiveHandlers(*object, aNeed).empty()) return object;
    return nullptr;
}

// Calls each fitting handler on the target itself, without going on to its parents. The handlers
// are listed before the first call, and each is checked again just before its own, because an
// earlier one may have removed or disabled it.
template <class Call>
void Send(SceneObject* aTarget, Need aNeed, Call aCall) {
    if (!aTarget || !aTarget->activeInHierarchy()) return;
    for (const LiveHandler& live : LiveHandlers(*aTarget, aNeed))
        if (live.component && live.component->isActiveAndEnabled()) aCall(*live.handler);
}

// Takes the nearest enabled selectable even when it is not interactable; the caller decides what
// that means for the selection.
Selectable* SelectableAbove(SceneObject* aFrom) {
    for (SceneObject* object = aFrom; object; object = object->parent())
        for (Selectable* selectable : object->GetComponents<Selectable>())
            if (selectable->isActiveAndEnabled()) return selectable;
    return nullptr;
}

// Named input through the input document when there is a mapper, else as the state has it.
float NamedAxis(const InputState& aInput, const std::string& aName) {
    if (const InputMapper* mapper = InputMapper::Current()) return mapper->AxisRaw(aName);
    return aInput.GetAxis(aName);
}

bool NamedButtonDown(const InputState& aInput, const std::string& aName) {
    if (const InputMapper* mapper = InputMapper::Current()) return mapper->Button(aName).pressed;
    return aInput.GetButtonDown(aName);
}

bool Hits(const CanvasGraphic& aEntry, Vector2 aPoint) {
    if (!aEntry.graphic->raycastTarget || !aEntry.hittable) return false;
    if (aEntry.clipped && !aEntry.clip.Contains(aPoint)) return false;
    return aEntry.graphic->rectTransform().ContainsScreenPoint(aPoint);
}

}  // namespace

EventSystem* EventSystem::current() {
    for (auto it = gEventSystems.rbegin(); it != gEventSystems.rend(); ++it)
        if (*it && (*it)->isActiveAndEnabled()) return it->Get();
    return nullptr;
}

void EventSystem::OnEnable() {
    std::erase_if(gEventSystems, [](const Ref<EventSystem>& aSystem) { return !aSystem; });
    gEventSystems.emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase_if(gEventSystems,
                  [this](const Ref<EventSystem>& aSystem) { return !aSystem || aSystem.Get() == this; });
}

std::vector<SceneObject*> EventSystem::RaycastAll(Vector2 aScreenPoint) {
    std::vector<SceneObject*> hits;
    const std::vector<CanvasGraphic> graphics = CollectCanvasGraphics();
    // Graphics come in drawing order, so walking backwards puts the topmost hit first, which
    // ProcessPointer relies on when it takes the front one.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if (Hits(*it, aScreenPoint)) hits.push_back(&it->graphic->sceneObject());
    return hits;
}

bool EventSystem::IsPointerOverInterface(int aPointerId) const {
    // A pointer that has not been processed yet has no position to test and counts as over
    // nothing.
    for (const PointerState& pointer : pPointers)
        if (pointer.id == aPointerId && pointer.known) return !RaycastAll(pointer.position).empty();
    return false;
}

void EventSystem::SetSelectedSceneObject(SceneObject* aObject) {
    SceneObject* previous = pSelected.Get();
    if (previous == aObject) return;
    // Stored before the callbacks run, so a listener that asks for the selection already gets the
    // new one. Selecting the same object again returns above without any callback.
    pSelected = Ref<SceneObject>(aObject);
    if (previous)
        for (Selectable* selectable : previous->GetComponents<Selectable>()) selectable->OnDeselect();
    if (aObject)
        for (Selectable* selectable : aObject->GetComponents<Selectable>()) selectable->OnSelect();
}

EventSystem::PointerState& EventSystem::Pointer(int aId) {
    for (PointerState& pointer : pPointers)
        if (pointer.id == aId) return pointer;
    PointerState& added = pPointers.emplace_back();
    added.id = aId;
    return added;
}

void EventSystem::Process(const InputState& aInput) {
    const std::vector<Touch>& touches = aInput.touches();
    if (!touches.empty() && !pTouchMode) {
        // Fingers take over: the mouse lets go of what it pointed at.
        pTouchMode = true;
        // The mouse is the pointer with id -1. Releasing it over an empty hit sends OnPointerUp,
        // and OnEndDrag if it was dragging, but no click, as no receiver is found under it.
        PointerState& mouse = Pointer(-1);
        PointerEventData event;
        event.position = mouse.position;
        if (mouse.down) Release(mouse, event, Ref<SceneObject>());
        UpdateHover(mouse, event, nullptr);
    } else if (touches.empty() && !(aInput.mouseMotion() == Vector2{})) {
        // Lifting the last finger is not enough to bring the mouse back: it has to move first, so
        // its old position does not start hovering again after each tap.
        pTouchMode = false;
    }
    // A mouse that has never moved or pressed hovers nothing (touch devices, headless runs).
    if (!pMouseSeen && (!(aInput.pointerDelta() == Vector2{}) || !(aInput.pointerPosition() == Vector2{}) ||
                        aInput.GetPointerButtonDown(0) || aInput.scrollDelta() != 0.0f))
        pMouseSeen = true;
    if (processMouse && pMouseSeen && !pTouchMode) {
        ProcessPointer(Pointer(-1), aInput.pointerPosition(), aInput.GetPointerButtonDown(0),
                       aInput.GetPointerButtonUp(0), aInput.scrollDelta());
    }
    for (const Touch& touch : touches) {
        PointerState& pointer = Pointer(touch.id);
        ProcessPointer(pointer, touch.position, touch.began, touch.ended, 0.0f);
        if (touch.ended) {
            // A lifted finger hovers nothing any more.
            PointerEventData event;
            event.pointerId = touch.id;
            event.position = touch.position;
            UpdateHover(pointer, event, nullptr);
            // Done after the exit events, which still need the state. A later touch with the same
            // id starts afresh, with no old position to make a delta from.
            std::erase_if(pPointers, [&](const PointerState& aState) { return aState.id == touch.id; });
        }
    }
    ProcessNavigation(aInput);
}

// The hover chain holds every object with a live handler from the hit up to the root, so a parent
// stays hovered while the pointer is on its child. Moving between two children of one panel exits
// the first and enters the second, and the panel gets neither event. A null hit exits everything.
void EventSystem::UpdateHover(PointerState& aPointer, PointerEventData& aEvent, SceneObject* aHit) {
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* object = aHit; object; object = object->parent())
        if (!LiveHandlers(*object, Need::Any).empty()) chain.emplace_back(object);
    auto contains = [](const std::vector<Ref<SceneObject>>& aList, const Ref<SceneObject>& aObject) {
        return std::any_of(aList.begin(), aList.end(),
                           [&](const Ref<SceneObject>& aOther) { return aOther == aObject; });
    };
    // The new chain is stored before any event is sent, and the old one is copied for the
    // comparison; exits are sent before enters.
    const std::vector<Ref<SceneObject>> previous = aPointer.hovered;
    aPointer.hovered = chain;
    for (const Ref<SceneObject>& left : previous)
        if (left && !contains(chain, left))
            Send(left.Get(), Need::Any, [&](PointerHandler& aHandler) { aHandler.OnPointerExit(aEvent); });
    for (const Ref<SceneObject>& entered : chain)
        if (entered && !contains(previous, entered))
            Send(entered.Get(), Need::Any,
                 [&](PointerHandler& aHandler) { aHandler.OnPointerEnter(aEvent); });
}

void EventSystem::ProcessPointer(PointerState& aPointer, Vector2 aPosition, bool aPressed, bool aReleased,
                                 float aScroll) {
    PointerEventData event;
    event.pointerId = aPointer.id;
    event.position = aPosition;
    // Taken before the stored position is overwritten. The first sighting of a pointer has no
    // delta, so it does not seem to jump in from the origin.
    event.delta = aPointer.known ? aPosition - aPointer.position : Vector2{};
    event.scrollDelta = aScroll;
    aPointer.position = aPosition;
    aPointer.known = true;

    const std::vector<SceneObject*> hits = RaycastAll(aPosition);
    // Receivers may remove objects at once: what was hit is held by handle from here on.
    const Ref<SceneObject> hitHandle(hits.empty() ? nullptr : hits.front());
    event.hit = hitHandle.Get();
    UpdateHover(aPointer, event, hitHandle.Get());

    if (aPressed) {
        aPointer.down = true;
        aPointer.dragging = false;
        aPointer.eligibleForClick = true;
        aPointer.pressPosition = aPosition;
        event.pressPosition = aPosition;
        Selectable* selectable = SelectableAbove(hitHandle.Get());
        // Pressing empty space, a selectable that is not interactable or one with navigation None
        // clears the selection.
        const bool selects = selectable && selectable->IsInteractable() &&
                             selectable->navigation != Selectable::NavigationMode::None;
        SetSelectedSceneObject(selects ? &selectable->sceneObject() : nullptr);
        // Looked up after the selection callbacks, through the handle, so an object they removed
        // receives no press.
        SceneObject* receiver = FindReceiver(hitHandle.Get(), Need::Any);
        aPointer.pressed = Ref<SceneObject>(receiver);
        // The drag receiver may be another object than the pressed one, for example a draggable
        // parent around a pressed child. Both are remembered until the release, wherever the
        // pointer goes meanwhile.
        aPointer.dragged = Ref<SceneObject>(FindReceiver(hitHandle.Get(), Need::Drag));
        event.pressed = receiver;
        Send(receiver, Need::Any, [&](PointerHandler& aHandler) { aHandler.OnPointerDown(event); });
    }
    event.pressPosition = aPointer.pressPosition;
    event.pressed = aPointer.pressed.Get();

    if (aPointer.down && aPointer.dragged) {
        // Measured from the press position, not from frame to frame, so slow movement adds up:
        // with a threshold of 10 and steps of 3 in one direction, the drag begins on the fourth
        // step, at 12. That frame sends OnBeginDrag alone; OnDrag follows in later frames in which
        // the pointer moves.
        const Vector2 moved = aPosition - aPointer.pressPosition;
        if (!aPointer.dragging && moved.Magnitude() >= dragThreshold) {
            aPointer.dragging = true;
            Send(aPointer.dragged.Get(), Need::Drag,
                 [&](PointerHandler& aHandler) { aHandler.OnBeginDrag(event); });
            // When one object takes both press and drag it keeps the press, and a release over it
            // still clicks.
            if (aPointer.pressed && !(aPointer.pressed == aPointer.dragged)) {
                // The drag takes over: the pressed element lets go without a click.
                Send(aPointer.pressed.Get(), Need::Any,
                     [&](PointerHandler& aHandler) { aHandler.OnPointerUp(event); });
                aPointer.pressed.Reset();
                aPointer.eligibleForClick = false;
                event.pressed = nullptr;
            }
        } else if (aPointer.dragging && !(event.delta == Vector2{})) {
            Send(aPointer.dragged.Get(), Need::Drag,
                 [&](PointerHandler& aHandler) { aHandler.OnDrag(event); });
        }
    }

    // Follows the press handling, so a press and release reported in the same frame still give a
    // down, an up and a click.
    if (aReleased && aPointer.down) Release(aPointer, event, hitHandle);

    if (aScroll != 0.0f) {
        SceneObject* receiver = FindReceiver(hitHandle.Get(), Need::Scroll);
        Send(receiver, Need::Scroll, [&](PointerHandler& aHandler) { aHandler.OnScroll(event); });
    }
}

// Sends up, then click, then end of drag, and clears the press state last. The pressed object is
// copied into a local handle, which turns empty if the OnPointerUp handler removes the object, and
// then no click is sent.
void EventSystem::Release(PointerState& aPointer, PointerEventData& aEvent, const Ref<SceneObject>& aHit) {
    const Ref<SceneObject> pressed = aPointer.pressed;
    if (pressed) {
        Send(pressed.Get(), Need::Any, [&](PointerHandler& aHandler) { aHandler.OnPointerUp(aEvent); });
        // Compares receivers rather than the graphics hit: pressing a button's label and letting
        // go on its background is still a click, because both lead up to the button.
        if (pressed && aPointer.eligibleForClick && FindReceiver(aHit.Get(), Need::Any) == pressed.Get())
            Send(pressed.Get(), Need::Any,
                 [&](PointerHandler& aHandler) { aHandler.OnPointerClick(aEvent); });
    }
    if (aPointer.dragging)
        Send(aPointer.dragged.Get(), Need::Drag,
             [&](PointerHandler& aHandler) { aHandler.OnEndDrag(aEvent); });
    aPointer.down = false;
    aPointer.dragging = false;
    aPointer.pressed.Reset();
    aPointer.dragged.Reset();
}

void EventSystem::ProcessNavigation(const InputState& aInput) {
    SceneObject* selected = pSelected.Get();
    // A selected object that is inactive stays selected but neither navigates nor takes submit.
    if (selected && !selected->activeInHierarchy()) selected = nullptr;

    float x = NamedAxis(aInput, horizontalAxis);
    float y = NamedAxis(aInput, verticalAxis);
    // The d-pad of any game controller navigates too.
    auto pad = [&](GamepadButton aButton) { return aInput.GetGamepadButton(static_cast<int>(aButton)); };
    // Opposite directions held together cancel out and leave the axis value as it was; otherwise
    // the d-pad overrides it.
    if (pad(GamepadButton::DPadRight) != pad(GamepadButton::DPadLeft))
        x = pad(GamepadButton::DPadRight) ? 1.0f : -1.0f;
    if (pad(GamepadButton::DPadUp) != pad(GamepadButton::DPadDown))
        y = pad(GamepadButton::DPadUp) ? 1.0f : -1.0f;
    Vector2 move;
    if (std::max(std::abs(x), std::abs(y)) >= moveDeadZone) {
        // Movement goes along one axis, the stronger; on a tie the vertical one wins, so (0.7,
        // 0.7) moves up.
        if (std::abs(x) > std::abs(y)) move = {x > 0 ? 1.0f : -1.0f, 0.0f};
        else move = {0.0f, y > 0 ? 1.0f : -1.0f};
    }
    const double now = Time::unscaledTime();
    if (move == Vector2{}) {
        pRepeating = false;
    } else {
        // A new direction, or the first after a rest, acts at once and then waits repeatDelay;
        // holding it repeats at the steady rate. With a delay of 0.5 and 10 actions per second,
        // moves come at 0, 0.5, 0.6 and 0.7 seconds. The small tolerance keeps rounding from
        // pushing a due move to the next frame.
        const bool fresh = !(move == pLastMove) || !pRepeating;
        if (fresh || now + 1e-6 >= pNextMoveTime) {
            // The floor of 0.1 avoids dividing by zero and caps the repeat interval at 10 seconds.
            pNextMoveTime = now + (fresh ? repeatDelay : 1.0 / std::max(inputActionsPerSecond, 0.1f));
            pRepeating = true;
            Selectable* from = selected ? selected->GetComponent<Selectable>() : nullptr;
            if (from && !from->isActiveAndEnabled()) from = nullptr;
            Selectable* to = nullptr;
            if (from) {
                if (move.x > 0) to = from->FindSelectableOnRight();
                else if (move.x < 0) to = from->FindSelectableOnLeft();
                else if (move.y > 0) to = from->FindSelectableOnUp();
                else to = from->FindSelectableOnDown();
            }
            // With no neighbour on that side, or nothing selected to start from, the selection
            // stays as it is.
            if (to) SetSelectedSceneObject(&to->sceneObject());
        }
    }
    pLastMove = move;

    // Uses the object selected before this frame's move, so a move and a submit in the same frame
    // submit the element the player was on.
    if (selected && NamedButtonDown(aInput, submitButton))
        for (Selectable* selectable : selected->GetComponents<Selectable>())
            if (selectable->isActiveAndEnabled()) selectable->OnSubmit();
}

}  // namespace platform
