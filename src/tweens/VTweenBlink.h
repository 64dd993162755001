#pragma once
// Blinks an interface element: its images, raw images and texts (its own and those below it) are
// shown for `from` seconds and hidden for `to` seconds, `count` times (-1: without end). After the
// last shown phase the element stays shown, or hidden with `deactivateWhenDone`. Restarting the
// tween (enabling it, ResetToBegin) starts the count again.
#include "tweens/VTweener.h"
#include "tweens/ValueTweens.h"

class VTweenBlink : public VTweener {
public:
    float from = 0.5f;  // seconds shown
    float to = 0.75f;   // seconds hidden
    int count = -1;
    bool deactivateWhenDone = false;

    bool visible() const { return pVisible; }
    int countLeft() const { return pCountLeft; }

protected:
    void SetValue() override;
    void ChangeValue(float aFactor) override;
    void ObjectType() override;
    void SetStartValue() override { Restart(); }
    void SetEndValue() override { Restart(); }
    void Advance(float aSeconds) override;

private:
    void Restart();
    void Show(bool aVisible);

    TweenGraphics pGraphics;
    float pPhaseLeft = 0.0f;
    int pCountLeft = -1;
    bool pVisible = true;
};
