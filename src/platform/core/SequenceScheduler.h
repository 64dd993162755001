#pragma once
// Runs the timed sequences and delayed calls of one world. The world owns it; components start
// and stop their sequences through their own methods.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

namespace platform {

class Component;
class SequenceScheduler;

namespace detail {

enum class WaitKind { None, Seconds, RealSeconds, Frames, Until, Nested, Other };

struct SequenceRecord {
    std::uint64_t id = 0;
    SequenceScheduler* scheduler = nullptr;
    Sequence::Handle frame;
    Ref<Component> owner;
    SequenceRecord* parent = nullptr;  // the sequence awaiting this one as a nested sequence
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::int64_t untilFrame = 0;
    std::int64_t waitStartFrame = 0;
    std::function<bool()> condition;
    std::uint64_t awaited = 0;
    bool resuming = false;
    bool finished = false;
    bool stopRequested = false;
};

}  // namespace detail

class SequenceScheduler {
public:
    explicit SequenceScheduler(const Clock& aClock) : pClock(aClock) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Takes the sequence over and runs its first step at once.
    SequenceHandle Start(Sequence aSequence, Component& aOwner);
    // Takes a nested sequence over for aParent and runs its first step; true when it already ended.
    bool StartNested(Sequence::Handle aChild, detail::SequenceRecord& aParent);
    void Stop(SequenceHandle aHandle);
    void StopAllOf(const Component& aOwner);
    bool IsRunning(SequenceHandle aHandle) const;
    // Resumes every sequence whose wait is over, in the order they were started.
    void Advance();
    // Ends every sequence at once (the world is going away).
    void Clear();
    std::size_t runningCount() const;

    void WaitFor(detail::SequenceRecord& aRecord, detail::WaitKind aKind, double aAmount);
    void WaitUntil(detail::SequenceRecord& aRecord, std::function<bool()> aCondition);
    void WaitForOther(detail::SequenceRecord& aRecord, std::uint64_t aOther);

private:
    detail::SequenceRecord& Adopt(Sequence::Handle aFrame, Component& aOwner,
                                  detail::SequenceRecord* aParent);
    bool Ready(detail::SequenceRecord& aRecord);
    void Resume(detail::SequenceRecord& aRecord);
    void Stop(detail::SequenceRecord& aRecord);
    void Finish(detail::SequenceRecord& aRecord);
    void Collect();

    const Clock& pClock;
    std::vector<std::unique_ptr<detail::SequenceRecord>> pRecords;
    std::unordered_map<std::uint64_t, detail::SequenceRecord*> pById;
    std::uint64_t pNextId = 1;
    int pDepth = 0;  // resumptions in progress: records are collected only at depth 0
};

// Names a delayed call; empty when the call was refused.
struct DelayedCall {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Calls made later on a component's behalf (scaled time). A zero delay fires in the next frame,
// even at time scale 0. A call dies with its component (and so with its scene); deactivating the
// object does not cancel it.
class DelayedCalls {
public:
    explicit DelayedCalls(const Clock& aClock) : pClock(aClock) {}

    DelayedCall Add(Component& aOwner, float aSeconds, std::function<void()> aCall);
    void Cancel(DelayedCall aCall);
    void CancelAllOf(const Component& aOwner);
    bool IsPending(DelayedCall aCall) const;
    void Advance();
    void Clear() { pEntries.clear(); }
    std::size_t pendingCount() const;

private:
    struct Entry {
        std::uint64_t id;
        Ref<Component> owner;
        double due;
        std::int64_t startFrame;
        std::function<void()> call;
        bool done;
    };
    const Clock& pClock;
    std::vector<Entry> pEntries;
    std::uint64_t pNextId = 1;
    bool pAdvancing = false;
};

}  // namespace platform
