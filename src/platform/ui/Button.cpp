/*
 * Turns pointer clicks, the submit input and calls from code into onClick, each only while the
 * button is interactable; the other pointer events run the Selectable's own handling first and
 * then reach their listeners, whether or not the button is interactable.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::OnPointerDown(const PointerEventData& aEvent) {
    Selectable::OnPointerDown(aEvent);
    onPointerDown.Invoke(aEvent);
}

void Button::OnPointerUp(const PointerEventData& aEvent) {
    Selectable::OnPointerUp(aEvent);
    onPointerUp.Invoke(aEvent);
}

void Button::OnPointerEnter(const PointerEventData& aEvent) {
    Selectable::OnPointerEnter(aEvent);
    onPointerEnter.Invoke(aEvent);
}

void Button::OnPointerExit(const PointerEventData& aEvent) {
    Selectable::OnPointerExit(aEvent);
    onPointerExit.Invoke(aEvent);
}

void Button::OnSubmit() {
    if (!IsInteractable()) return;
    FlashPressed();
    onClick.Invoke();
}

}  // namespace platform
