#include "tweens/VTweener.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace {
// A frame longer than this (a hitch, a breakpoint) advances a tween by this much only.
constexpr float kLongestStep = 0.2f;
// Where a backwards run starts: just inside the end.
constexpr float kEndMargin = 0.01f;
}  // namespace

void VTweener::ResetToBegin() {
    playing = true;
    tweenTimer = 0.0f;
    reverse = 0;
    SetStartValue();
}

void VTweener::Play() {
    playing = true;
    SetStartValue();
}

void VTweener::PlayReverse() {
    playing = true;
    reverse = -1;
    tweenTimer = duration - kEndMargin;
    SetEndValue();
}

void VTweener::PlayBack() {
    if (reverse != -1) PlayReverse();
    else PlayForward();
}

void VTweener::Sample(float aFactor) {
    Stop();
    ChangeValue(aFactor);
}

void VTweener::OnEnable() {
    if (!resetAndPlayOnEnable) return;
    SetValue();
    Stop();
    ChangeValue(0.0f);
    playing = true;
    tweenTimer = -startDelay;
}

void VTweener::Start() {
    SetValue();
    if (reverse == -1) return;
    startDelay = std::fabs(startDelay);
    tweenTimer = -startDelay;
}

void VTweener::Update() {
    if (!playing || (!ignoreTimescale && platform::Time::timeScale() < 1.0f)) return;
    Advance(std::min(kLongestStep, platform::Time::unscaledDeltaTime()));
}

void VTweener::Advance(float aSeconds) {
    if (tweenTimer < 0.0f) {
        tweenTimer += aSeconds;
        return;
    }
    if (duration == 0.0f) ChangeValue(reverse == -1 ? 0.0f : 1.0f);
    if (tweenTimer >= duration) return;
    tweenTimer += reverse == -1 ? -aSeconds : aSeconds;
    ChangeValue(animationCurve.Evaluate(tweenTimer / duration));
    if (tweenTimer >= 0.0f && tweenTimer < duration) return;
    switch (playStyle) {
        case Style::Once:
            Stop();
            tweenTimer = duration;
            SetEnabled(false);
            break;
        case Style::Loop: tweenTimer = reverse == -1 ? duration - kEndMargin : 0.0f; break;
        case Style::PingPong:
            reverse = reverse == -1 ? 1 : -1;
            // Below 0 the remainder stays: it runs off as a delay, then the tween goes forwards.
            if (tweenTimer >= duration) tweenTimer = duration - kEndMargin;
            break;
    }
}
