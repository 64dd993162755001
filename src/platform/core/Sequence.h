#pragma once
// Timed sequences: coroutines that run a few steps spread over frames.
//
//     Sequence Blink() {
//         for (int i = 0; i < 3; ++i) {
//             light.SetActive(!light.activeSelf());
//             co_await WaitSeconds(0.5f);
//         }
//     }
//     ... StartSequence(Blink());
//
// A sequence belongs to the component that started it. Its first step runs inside
// StartSequence; later steps run in the frame's sequence phase (after the per-frame steps). Every
// wait lasts at least one frame and does not carry its overshoot into the next wait. Scaled waits
// stand still at time scale 0.
//
// A sequence stops for good when its component's object is deactivated or destroyed, or when the
// component is destroyed; disabling the component alone does not stop it. A sequence cannot
// start on an inactive object. An exception escaping a step is logged and ends that sequence.
// Since a sequence never outlives its component, a member coroutine may use `this` freely; so may
// a delayed call's lambda.
//
// A lambda given to an awaiter inside the co_await expression itself (`co_await WaitUntil([...]
// {...})`) must capture nothing with a destructor: GCC 12 destroys that temporary twice, so a
// captured shared pointer is released once too often. Capture `this` or plain values, or name the
// awaiter first (`WaitUntil done(...); co_await done;`).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

class Component;

namespace detail {
struct SequenceRecord;
}

class Sequence;

class Sequence {
public:
    struct promise_type {
        detail::SequenceRecord* record = nullptr;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& aOther) noexcept : pHandle(aOther.pHandle) { aOther.pHandle = {}; }
    Sequence& operator=(Sequence&& aOther) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // `co_await Other()` runs Other as a nested sequence of the same component (its first step at
    // once) and continues when it has ended.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const { return false; }
        bool await_suspend(Handle aParent);
        void await_resume() const {}
    };
    NestedAwaiter operator co_await() &&;

    // Hands the coroutine over to a scheduler.
    Handle Release() {
        Handle handle = pHandle;
        pHandle = {};
        return handle;
    }

private:
    explicit Sequence(Handle aHandle) : pHandle(aHandle) {}
    Handle pHandle;
};

// Names a started sequence; empty when the start was refused.
struct SequenceHandle {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
    // Whether it has neither finished nor been stopped.
    bool IsRunning() const;

    // Awaiting a handle waits until that sequence has finished or been stopped.
    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Sequence::Handle aAwaiting) const;
    void await_resume() const {}
};

// Waits until aSeconds of scaled time have passed.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float aSeconds) : seconds(aSeconds) {}
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle aHandle) const;
    void await_resume() const {}
};

// Waits until aSeconds of unscaled time have passed (runs on in pause).
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float aSeconds) : seconds(aSeconds) {}
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle aHandle) const;
    void await_resume() const {}
};

// Waits aFrames frames (at least one): WaitFrames(1) continues in the next frame.
struct WaitFrames {
    int frames;
    explicit WaitFrames(int aFrames = 1) : frames(aFrames) {}
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle aHandle) const;
    void await_resume() const {}
};

// Waits until the condition holds; it is checked once per frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> aCondition) : condition(std::move(aCondition)) {}
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle aHandle);
    void await_resume() const {}
};

}  // namespace platform
