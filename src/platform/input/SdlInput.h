#pragma once
// Turns the window layer's events into the frame's input events: keys, typed text, the mouse
// (positions flipped to bottom-left origin), game controllers (opened when they are attached, closed
// when they go), their buttons and axes, and touches. The real device host calls Translate for each
// event it polls; it must have initialised the game-controller subsystem. A finger arrives once, as a
// touch (the window layer's made-up mouse events for fingers are dropped), so the interface reads
// fingers from the frame's touches. When the window loses the
// keyboard focus, every key and mouse button still held is let go (they would stay down otherwise:
// their release goes to another program). Only platform code that already deals with the window
// layer includes this header.
#include <cstdint>
#include <map>
#include <set>

union SDL_Event;

namespace platform {

class InputQueue;

class SdlInput {
public:
    SdlInput() = default;
    // Closes the controllers it opened.
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Queues what aEvent means for input; false for an event that is not input (a lost focus counts
    // as input: it lets go of what is held).
    bool Translate(const SDL_Event& aEvent, InputQueue& aQueue);
    // A touch screen is attached (the touch controls are shown from the start).
    static bool HasTouchScreen();

private:
    int Finger(std::int64_t aTouch, std::int64_t aFinger, bool aRelease);

    std::map<int, void*> pControllers;  // instance id -> the open controller
    std::map<std::pair<std::int64_t, std::int64_t>, int> pFingers;
    int pNextFinger = 0;
    std::set<int> pHeldKeys;
    std::set<int> pHeldPointerButtons;
};

}  // namespace platform
