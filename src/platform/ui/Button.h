#pragma once
// Button: a selectable that clicks. `onClick` runs when the pointer goes down and up on it, or when
// the submit input is used while it is selected, as long as it is interactable. The pointer events
// (down, up, enter, exit) are passed on as they come, with the pointer's data. Every listener is
// added next to the others; nothing replaces them.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Button final : public Selectable {
public:
    UiEvent<> onClick;
    UiEvent<const PointerEventData&> onPointerDown;
    UiEvent<const PointerEventData&> onPointerUp;
    UiEvent<const PointerEventData&> onPointerEnter;
    UiEvent<const PointerEventData&> onPointerExit;

    // Clicks as the player would (interactable buttons only).
    void Press();

    void OnPointerClick(const PointerEventData& aEvent) override;
    void OnPointerDown(const PointerEventData& aEvent) override;
    void OnPointerUp(const PointerEventData& aEvent) override;
    void OnPointerEnter(const PointerEventData& aEvent) override;
    void OnPointerExit(const PointerEventData& aEvent) override;
    void OnSubmit() override;
};

}  // namespace platform
