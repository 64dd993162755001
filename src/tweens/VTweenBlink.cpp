/*
 * Blinking runs on a countdown of phases instead of the base's curve: Advance uses up the current
 * phase and flips the graphics through Show, while Restart reloads the count and the first phase.
 */
#include "tweens/VTweenBlink.h"

#include "platform/ui/Graphic.h"

void VTweenBlink::SetValue() {
    duration = from + to;
    pGraphics.Collect(sceneObject(), true);
    Restart();
}

void VTweenBlink::Restart() {
    pCountLeft = count;
    pPhaseLeft = from;
    pVisible = true;
}

// With 0.5 shown and 0.75 hidden, factor 0.2 is 0.25 s, so shown; 0.6 is 0.75 s, so hidden.
void VTweenBlink::ChangeValue(float aFactor) { Show(aFactor * duration < from); }

void VTweenBlink::ObjectType() { Show(pVisible); }

void VTweenBlink::Show(bool aVisible) {
    pVisible = aVisible;
    if (!pGraphics.collected()) pGraphics.Collect(sceneObject(), true);
    for (const auto& graphic : pGraphics.all())
        if (graphic) graphic->SetEnabled(aVisible);
}

void VTweenBlink::Advance(float aSeconds) {
    if (pCountLeft == 0) return;
    if (tweenTimer < 0.0f) {  // the start delay
        tweenTimer += aSeconds;
        return;
    }
    pPhaseLeft -= aSeconds;
    // Adding to the overshot remainder keeps the rhythm, and one long frame may cross several
    // phases.
    while (pPhaseLeft <= 0.0f && pCountLeft != 0) {
        if (pVisible) {
            // A negative count is not decremented, so it cannot run out.
            if (pCountLeft > 0 && --pCountLeft == 0) {
                Stop();
                Show(!deactivateWhenDone);
                return;
            }
            Show(false);
            pPhaseLeft += to;
        } else {
            Show(true);
            pPhaseLeft += from;
        }
        if (from <= 0.0f && to <= 0.0f) break;  // nothing to count down
    }
}
