#pragma once
// The base of the tween components: small animations of interface elements and menu cameras
// (fades, blinks, colours, moves, rotations, scalings, sizes, fields of view, moves between two
// markers). The base owns timing, delay, direction and play style; a derived tween reads, blends
// and writes its own value. Tweens run on real (unscaled) time, so they keep moving in pause.
//
// A tween restarts whenever it is enabled (resetAndPlayOnEnable), and a `Once` tween disables
// itself at its end: enabling it again plays it again.
#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"

class VTweener : public platform::Component {
public:
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };

    bool tweenerVisible = true;
    Style playStyle = Style::Once;
    // Maps progress 0..1 to the blend factor; the straight line unless a document says otherwise.
    platform::AnimationCurve animationCurve;
    float duration = 1.0f;
    float startDelay = 0.0f;
    // When false the tween waits while the time scale is below 1 (pause and bullet time).
    bool ignoreTimescale = true;
    // Elapsed seconds; negative while the start delay runs.
    float tweenTimer = 0.0f;
    // -1 while running backwards, else 0 or 1.
    int reverse = 0;
    bool playing = true;
    bool resetAndPlayOnEnable = true;

    // From the start: play forwards from the element's current value towards `to`.
    void ResetToBegin();
    void PlayForward() { ResetToBegin(); }
    void Play();
    // Backwards from the element's current value towards `from`.
    void PlayReverse();
    // Turns round: backwards when going forwards, else forwards from the start.
    void PlayBack();
    void Stop() { playing = false; }
    // Stops and shows the blend at aFactor (0 the start, 1 the end).
    void Sample(float aFactor);
    void SetPlayStyle(Style aStyle) { playStyle = aStyle; }
    void SetActive(bool aOn) { SetEnabled(aOn); }

protected:
    // Reads the target's current value and prepares the start and end values.
    virtual void SetValue() {}
    // Blends start to end by aFactor and applies the result.
    virtual void ChangeValue(float aFactor) { (void)aFactor; }
    // Writes the current value to the target.
    virtual void ObjectType() {}
    // start := the current value, end := `to`.
    virtual void SetStartValue() {}
    // start := `from`, end := the current value.
    virtual void SetEndValue() {}
    // One frame of aSeconds (real time, at most 0.2 s) while playing.
    virtual void Advance(float aSeconds);

private:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};
