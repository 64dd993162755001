/*
 * Derives one state from interactability, pointer, selection and a timed flash, fades the target
 * graphic's tint to that state's colour, and finds the neighbour to go to in a direction. The
 * pointer handlers only set flags; Update reads them through currentState and starts a new fade
 * when the wanted colour differs. Enabled instances enter themselves in one shared list, which the
 * neighbour search goes through. Selecting goes through the current event system and not straight
 * to the state.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// In the order of enabling. An entry can turn null when its object is gone, so readers test each
// one, and enabling or disabling any element drops the dead ones.
std::vector<Ref<Selectable>> gSelectables;

}  // namespace

// Returns a separate list, so elements may be enabled or disabled while a caller walks it.
std::vector<Selectable*> Selectable::AllSelectables() {
    std::vector<Selectable*> live;
    for (const Ref<Selectable>& selectable : gSelectables)
        if (selectable && selectable->isActiveAndEnabled()) live.push_back(selectable.Get());
    return live;
}

void Selectable::OnEnable() {
    std::erase_if(gSelectables, [](const Ref<Selectable>& aSelectable) { return !aSelectable; });
    gSelectables.emplace_back(this);
    pTintFrom = pTintTo = StateColor(currentState());
    // Marks the fade as finished, so an element appears in its state's colour at once instead of
    // fading from an old one.
    pFadeElapsed = colors.fadeDuration;
    if (Graphic* target = Target(); target && transition == Transition::ColorTint) target->SetTint(pTintTo);
}

void Selectable::OnDisable() {
    std::erase_if(gSelectables, [this](const Ref<Selectable>& aSelectable) {
        return !aSelectable || aSelectable.Get() == this;
    });
    // Cleared so that an element disabled under a held pointer does not come back highlighted or
    // pressed if no exit or up event reaches it.
    pPointerInside = pPointerDown = false;
    pFlashLeft = 0.0f;
    if (Graphic* target = Target(); target && transition == Transition::ColorTint)
        target->SetTint(Color::White());
}

bool Selectable::IsInteractable() const {
    if (!pInteractable || !isActiveAndEnabled()) return false;
    // Without any canvas group the walk up the parents could find nothing, so it is spared.
    if (CanvasGroup::count() == 0) return true;
    // One enabled group that is not interactable, on this object or anywhere above, is enough to
    // block; an interactable group further down does not lift that.
    for (const SceneObject* object = &sceneObject(); object; object = object->parent())
        if (const CanvasGroup* group = object->GetComponent<CanvasGroup>();
            group && group->enabled() && !group->interactable)
            return false;
    return true;
}

Graphic* Selectable::Target() const {
    if (Graphic* target = targetGraphic.Get()) return target;
    return GetComponent<Graphic>();
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // The order of these tests is the priority: a selected element still shows its press. Dragging
    // the held pointer off ends the pressed look, and coming back restores it.
    if ((pPointerDown && pPointerInside) || pFlashLeft > 0.0f) return State::Pressed;
    if (pSelected) return State::Selected;
    if (pPointerInside) return State::Highlighted;
    return State::Normal;
}

Color Selectable::StateColor(State aState) const {
    Color color = colors.normalColor;
    switch (aState) {
        case State::Normal: break;
        case State::Highlighted: color = colors.highlightedColor; break;
        case State::Pressed: color = colors.pressedColor; break;
        case State::Selected: color = colors.selectedColor; break;
        case State::Disabled: color = colors.disabledColor; break;
    }
    const float m = colors.colorMultiplier;
    // Each channel, alpha included, is capped at 1 after scaling: with a multiplier of 1.5, 0.4
    // becomes 0.6 and 0.8 becomes 1.
    return {std::min(color.r * m, 1.0f), std::min(color.g * m, 1.0f), std::min(color.b * m, 1.0f),
            std::min(color.a * m, 1.0f)};
}

void Selectable::Update() {
    const float dt = Time::unscaledDeltaTime();
    // Counted down before the transition test, so a flash also runs out on elements that do not
    // tint.
    pFlashLeft = std::max(0.0f, pFlashLeft - dt);
    if (transition != Transition::ColorTint) return;
    Graphic* target = Target();
    if (!target) return;
    const Color wanted = StateColor(currentState());
    if (!(wanted == pTintTo)) {
        // Starts from the tint now shown, not from the old goal, so a change in the middle of a
        // fade does not jump.
        pTintFrom = target->tint();
        pTintTo = wanted;
        pFadeElapsed = 0.0f;
    }
    pFadeElapsed += dt;
    // With a fade of 0.1 s, 0.025 s after the change gives t = 0.25. A duration of zero goes
    // straight to the goal and avoids the division.
    const float t = colors.fadeDuration > 0.0f ? pFadeElapsed / colors.fadeDuration : 1.0f;
    target->SetTint(LerpColor(pTintFrom, pTintTo, t));
}

// Lasts as long as one fade. The lower bound keeps it above zero without a fade, so currentState
// reports Pressed until Update takes the time off.
void Selectable::FlashPressed() { pFlashLeft = std::max(colors.fadeDuration, 1e-3f); }

void Selectable::Select() {
    if (EventSystem* events = EventSystem::current()) events->SetSelectedSceneObject(&sceneObject());
}

void Selectable::OnPointerEnter(const PointerEventData&) { pPointerInside = true; }
void Selectable::OnPointerExit(const PointerEventData&) { pPointerInside = false; }
void Selectable::OnPointerDown(const PointerEventData&) { pPointerDown = true; }
void Selectable::OnPointerUp(const PointerEventData&) { pPointerDown = false; }

Selectable* Selectable::FindSelectable(Vector2 aDirection) const {
    const float length = aDirection.Magnitude();
    if (length < 1e-6f) return nullptr;
    const Vector2 direction = aDirection / length;
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own) return nullptr;
    // From the edge of the own rectangle in that direction (so neighbours in a row are preferred
    // over far ones that are better aligned).
    const Rect from = own->screenRect();
    // Dividing by the larger component stretches the direction to the border of a unit square, so
    // half of it times the size lands on the rectangle's edge. For a 100 by 40 rectangle centred
    // at (200, 100), going right starts at (250, 100); an exact diagonal starts at a corner.
    const Vector2 edgeDirection = direction / std::max(std::abs(direction.x), std::abs(direction.y));
    const Vector2 origin = from.center() + Scale2(from.size(), edgeDirection * 0.5f);

    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* candidate : AllSelectables()) {
        if (candidate == this || !candidate->IsInteractable()) continue;
        if (candidate->navigation == NavigationMode::None) continue;
        const RectTransform* rect = candidate->GetComponent<RectTransform>();
        if (!rect) continue;
        const Vector2 toCandidate = rect->screenRect().center() - origin;
        const float along = direction.x * toCandidate.x + direction.y * toCandidate.y;
        // Skips candidates whose centre lies behind the starting edge or exactly beside it.
        if (along <= 0.0f) continue;
        // The distance ahead over the squared distance favours near and well-aligned candidates.
        // One 100 straight ahead scores 100 / 10000 = 0.01; one 50 ahead and 40 aside scores 50 /
        // 4100, about 0.012, and wins.
        const float score = along / std::max(toCandidate.SqrMagnitude(), 1e-6f);
        // On equal scores the earlier candidate stays, which is the one enabled first.
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

namespace {

// An explicit link whose target is gone, inactive or not interactable yields nullptr; the callers
// do not search for a replacement.
Selectable* Live(const Ref<Selectable>& aTarget) {
    Selectable* target = aTarget.Get();
    return target && target->IsInteractable() ? target : nullptr;
}

}  // namespace

Selectable* Selectable::FindSelectableOnUp() const {
    using Mode = NavigationMode;
    if (navigation == Mode::Explicit) return Live(selectOnUp);
    // Screen y grows upwards, so up is +1. Horizontal and None fall through to nullptr, which
    // means no move this way.
    if (navigation == Mode::Vertical || navigation == Mode::Automatic) return FindSelectable({0, 1});
    return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
    using Mode = NavigationMode;
    if (navigation == Mode::Explicit) return Live(selectOnDown);
    if (navigation == Mode::Vertical || navigation == Mode::Automatic) return FindSelectable({0, -1});
    return nullptr;
}

Selectable* Selectable::FindSelectableOnLeft() const {
    using Mode = NavigationMode;
    if (navigation == Mode::Explicit) return Live(selectOnLeft);
    // Left and right search in Horizontal and Automatic mode, so Automatic is the one mode that
    // searches in all four directions.
    if (navigation == Mode::Horizontal || navigation == Mode::Automatic) return FindSelectable({-1, 0});
    return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
    using Mode = NavigationMode;
    if (navigation == Mode::Explicit) return Live(selectOnRight);
    if (navigation == Mode::Horizontal || navigation == Mode::Automatic) return FindSelectable({1, 0});
    return nullptr;
}

}  // namespace platform
