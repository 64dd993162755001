#pragma once
// The game's run state in one place: the static managers keep their own fields, and this is the
// one call that resets them all, and the one list of their per-frame steps, in order.
class RunState {
public:
    RunState() = delete;

    // Back to the state before start-up: the registry empty; settings, progress and the mission at
    // their defaults; no cameras, pools, sprite sheets, language or ambient style; the start-up may
    // run again. Scene objects are the world's and stay. Tests start from here.
    static void Reset();

    // The managers' per-frame steps, in order; the level script runs them each frame. Pause keys
    // are read only while the level accepts the player's input.
    static void StepManagers(bool aAcceptUserInput);
};
