#pragma once
// Selectable: an interface element that can be pointed at, pressed and selected, and that game
// controllers and keys move between. Its state tints the target graphic: normal, highlighted
// (pointer over it), pressed, selected (the event system's selection), disabled (not
// interactable). The tint fades over `fadeDuration` seconds of unscaled time, so it works in
// pause. Navigation finds the next element in a direction: automatically (the nearest element
// that way on the screen), along one axis only, explicitly (the four targets set), or not at all.
// A disabled component takes no events and is skipped by navigation.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class Graphic;
class RectTransform;

class Selectable : public Component, public PointerHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    struct ColorBlock {
        Color normalColor = Color::White();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
        float fadeDuration = 0.1f;
    };

    enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    NavigationMode navigation = NavigationMode::Automatic;
    // The targets of explicit navigation.
    Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
    // The graphic the states tint; the graphic on the same object when not set.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return pInteractable; }
    void SetInteractable(bool aInteractable) { pInteractable = aInteractable; }
    // Interactable, enabled, on an active object, and no canvas group above says otherwise.
    bool IsInteractable() const;
    State currentState() const;
    bool isPointerInside() const { return pPointerInside; }
    bool isSelected() const { return pSelected; }

    // The element to go to from here in a screen direction (x right, y up); nullptr when none.
    Selectable* FindSelectable(Vector2 aDirection) const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;

    // Makes this element the current event system's selection.
    void Select();
    // Every enabled selectable on an active object, in the order they were enabled.
    static std::vector<Selectable*> AllSelectables();

    // Called by the event system.
    virtual void OnSelect() { pSelected = true; }
    virtual void OnDeselect() { pSelected = false; }
    // The submit input while selected (buttons click).
    virtual void OnSubmit() {}

    void OnPointerEnter(const PointerEventData& aEvent) override;
    void OnPointerExit(const PointerEventData& aEvent) override;
    void OnPointerDown(const PointerEventData& aEvent) override;
    void OnPointerUp(const PointerEventData& aEvent) override;

protected:
    // Shows the pressed state for one fade, as a press by the submit input does.
    void FlashPressed();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    Graphic* Target() const;
    Color StateColor(State aState) const;

    bool pInteractable = true;
    bool pPointerInside = false;
    bool pPointerDown = false;
    bool pSelected = false;
    float pFlashLeft = 0.0f;
    Color pTintFrom = Color::White();
    Color pTintTo = Color::White();
    float pFadeElapsed = 0.0f;
};

}  // namespace platform
