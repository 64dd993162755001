/*
 * Runs coroutines and delayed calls against a clock. A started coroutine gets a record that owns
 * its frame; its steps leave a wait on the record, and Advance resumes the records whose wait is
 * over. Ending has two stages: Finish destroys the frame and marks the record, and Collect drops
 * marked records once no step is in progress, since steps may start and stop sequences during the
 * walk. Delayed calls are likewise marked first and erased at the end of their own Advance.
 */
#include "platform/core/SequenceScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {

using detail::SequenceRecord;
using detail::WaitKind;

SequenceScheduler::~SequenceScheduler() { Clear(); }

// Records live on the heap, so the pointers held by the promise, the id map and nested children
// stay valid while the list grows. The owner's count raised here is lowered again in Finish.
SequenceRecord& SequenceScheduler::Adopt(Sequence::Handle aFrame, Component& aOwner,
                                         SequenceRecord* aParent) {
    auto record = std::make_unique<SequenceRecord>();
    record->id = pNextId++;
    record->scheduler = this;
    record->frame = aFrame;
    record->owner = aOwner;
    record->parent = aParent;
    aFrame.promise().record = record.get();
    ++aOwner.pSequenceCount;
    SequenceRecord& result = *record;
    pById.emplace(result.id, &result);
    pRecords.push_back(std::move(record));
    return result;
}

SequenceHandle SequenceScheduler::Start(Sequence aSequence, Component& aOwner) {
    Sequence::Handle frame = aSequence.Release();
    if (!frame) return {};
    SequenceRecord& record = Adopt(frame, aOwner, nullptr);
    // Copied out before the first step, because a sequence that ends in it may be collected below,
    // record and all. The returned handle is then non-empty but no longer running.
    const SequenceHandle handle{record.id};
    Resume(record);
    if (pDepth == 0) Collect();
    return handle;
}

bool SequenceScheduler::StartNested(Sequence::Handle aChild, SequenceRecord& aParent) {
    Component* owner = aParent.owner.Get();
    if (!aChild || !owner || aParent.stopRequested) {
        if (aChild) aChild.destroy();
        return true;
    }
    SequenceRecord& child = Adopt(aChild, *owner, &aParent);
    Resume(child);
    if (child.finished) return true;
    // The wait is set after the child's first step, which has left the child unfinished; from now
    // on the child's end resumes the parent.
    aParent.wait = WaitKind::Nested;
    aParent.awaited = child.id;
    aParent.waitStartFrame = pClock.frameCount;
    return false;
}

// Deadlines count from the current time, not from the previous deadline: a wait of 0.5 s begun at
// 10.0 is due at 10.5, and if it resumes at 10.52 the next one is due at 11.02. For frames, 3 at
// frame 100 gives 103, while 0 or less gives 101.
void SequenceScheduler::WaitFor(SequenceRecord& aRecord, WaitKind aKind, double aAmount) {
    aRecord.wait = aKind;
    aRecord.waitStartFrame = pClock.frameCount;
    switch (aKind) {
        case WaitKind::Seconds: aRecord.until = pClock.time + aAmount; break;
        case WaitKind::RealSeconds: aRecord.until = pClock.unscaledTime + aAmount; break;
        case WaitKind::Frames:
            aRecord.untilFrame =
                pClock.frameCount + std::max<std::int64_t>(1, static_cast<std::int64_t>(aAmount));
            break;
        default: break;
    }
}

void SequenceScheduler::WaitUntil(SequenceRecord& aRecord, std::function<bool()> aCondition) {
    aRecord.wait = WaitKind::Until;
    aRecord.waitStartFrame = pClock.frameCount;
    aRecord.condition = std::move(aCondition);
}

void SequenceScheduler::WaitForOther(SequenceRecord& aRecord, std::uint64_t aOther) {
    aRecord.wait = WaitKind::Other;
    aRecord.waitStartFrame = pClock.frameCount;
    aRecord.awaited = aOther;
}

bool SequenceScheduler::IsRunning(SequenceHandle aHandle) const {
    const auto found = pById.find(aHandle.id);
    return found != pById.end() && !found->second->finished;
}

std::size_t SequenceScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(pRecords.begin(), pRecords.end(),
                                                  [](const auto& aRecord) { return !aRecord->finished; }));
}

bool SequenceScheduler::Ready(SequenceRecord& aRecord) {
    if (pClock.frameCount <= aRecord.waitStartFrame) return false;  // every wait lasts a frame
    switch (aRecord.wait) {
        case WaitKind::None: return true;
        case WaitKind::Seconds: return pClock.HasReached(aRecord.until);
        case WaitKind::RealSeconds: return pClock.HasReachedUnscaled(aRecord.until);
        case WaitKind::Frames: return pClock.frameCount >= aRecord.untilFrame;
        case WaitKind::Until: try { return !aRecord.condition || aRecord.condition();
            } catch (const std::exception& error) {
                Log::Error(std::string("[Sequence] A wait condition failed: ") + error.what());
                Stop(aRecord);
                return false;
            }
        // Resume hands over directly when a child runs to its end; this check also picks up a
        // parent whose child was stopped.
        case WaitKind::Nested:
        case WaitKind::Other: return !IsRunning(SequenceHandle{aRecord.awaited});
    }
    return false;
}

void SequenceScheduler::Resume(SequenceRecord& aRecord) {
    ++pDepth;
    aRecord.resuming = true;
    aRecord.wait = WaitKind::None;
    aRecord.condition = nullptr;
    aRecord.frame.resume();
    aRecord.resuming = false;
    const bool ended = aRecord.frame.done();
    if (ended || aRecord.stopRequested) Finish(aRecord);
    --pDepth;
    // A nested sequence that ended hands control back to the sequence awaiting it, in the same frame.
    SequenceRecord* parent = aRecord.parent;
    // A parent still marked as resuming is inside the await that started this child and goes on
    // when that await returns, so resuming it here would enter it twice.
    if (ended && !aRecord.stopRequested && parent && !parent->finished && !parent->resuming &&
        parent->wait == WaitKind::Nested && parent->awaited == aRecord.id) {
        Resume(*parent);
    }
}

void SequenceScheduler::Stop(SequenceHandle aHandle) {
    const auto found = pById.find(aHandle.id);
    if (found != pById.end()) Stop(*found->second);
    if (pDepth == 0) Collect();
}

// Children go before their parent: with A awaiting B and B awaiting C, all suspended, stopping A
// finishes C, then B, then A. Setting stopRequested first makes a repeated stop return early.
void SequenceScheduler::Stop(SequenceRecord& aRecord) {
    if (aRecord.finished || aRecord.stopRequested) return;
    aRecord.stopRequested = true;
    for (std::size_t i = 0; i < pRecords.size(); ++i) {
        if (pRecords[i]->parent == &aRecord) Stop(*pRecords[i]);
    }
    // A sequence stopped from inside its own step is finished when that step returns.
    if (!aRecord.resuming) Finish(aRecord);
}

void SequenceScheduler::StopAllOf(const Component& aOwner) {
    for (std::size_t i = 0; i < pRecords.size(); ++i) {
        SequenceRecord& record = *pRecords[i];
        if (!record.finished && record.owner.Get() == &aOwner) Stop(record);
    }
    if (pDepth == 0) Collect();
}

void SequenceScheduler::Finish(SequenceRecord& aRecord) {
    if (aRecord.finished) return;
    // Set before the frame is destroyed: that runs the destructors of the coroutine's locals, and
    // one that asks about or stops this sequence must find it ended.
    aRecord.finished = true;
    aRecord.condition = nullptr;
    if (aRecord.frame) {
        aRecord.frame.destroy();
        aRecord.frame = {};
    }
    if (Component* owner = aRecord.owner.Get()) --owner->pSequenceCount;
}

void SequenceScheduler::Advance() {
    // Holding the depth above zero keeps Collect from erasing records, so indexes stay valid while
    // steps run.
    ++pDepth;
    const std::size_t count = pRecords.size();  // sequences started now wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        SequenceRecord& record = *pRecords[i];
        if (record.finished || record.resuming || record.stopRequested) continue;
        // The coroutine may use its component, so without an owner it is stopped rather than
        // resumed.
        if (!record.owner) {
            Stop(record);
            continue;
        }
        if (Ready(record)) Resume(record);
    }
    --pDepth;
    Collect();
}

void SequenceScheduler::Collect() {
    if (pDepth != 0) return;
    std::erase_if(pRecords, [this](const std::unique_ptr<SequenceRecord>& aRecord) {
        if (!aRecord->finished) return false;
        pById.erase(aRecord->id);
        return true;
    });
}

void SequenceScheduler::Clear() {
    for (auto& record : pRecords) {
        record->stopRequested = true;
        // Dropping a record would not destroy its coroutine, so Finish has to run first.
        Finish(*record);
    }
    pRecords.clear();
    pById.clear();
}

DelayedCall DelayedCalls::Add(Component& aOwner, float aSeconds, std::function<void()> aCall) {
    if (!aCall) return {};
    const double delay = aSeconds > 0.0f ? aSeconds : 0.0;
    pEntries.push_back(Entry{pNextId, Ref<Component>(aOwner), pClock.time + delay, pClock.frameCount,
                             std::move(aCall), false});
    return DelayedCall{pNextId++};
}

// Marks instead of erasing, because a running call may cancel others while Advance walks the list.
void DelayedCalls::Cancel(DelayedCall aCall) {
    for (Entry& entry : pEntries)
        if (entry.id == aCall.id) entry.done = true;
}

void DelayedCalls::CancelAllOf(const Component& aOwner) {
    for (Entry& entry : pEntries)
        if (entry.owner.Get() == &aOwner) entry.done = true;
}

bool DelayedCalls::IsPending(DelayedCall aCall) const {
    for (const Entry& entry : pEntries)
        if (entry.id == aCall.id) return !entry.done && entry.owner;
    return false;
}

std::size_t DelayedCalls::pendingCount() const {
    return static_cast<std::size_t>(std::count_if(
        pEntries.begin(), pEntries.end(), [](const Entry& aEntry) { return !aEntry.done && aEntry.owner; }));
}

void DelayedCalls::Advance() {
    // A call that runs Advance again would erase entries under the outer loop, so the inner pass
    // returns.
    if (pAdvancing) return;
    pAdvancing = true;
    const std::size_t count = pEntries.size();  // calls added now are due in a later frame at the earliest
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = pEntries[i];
        if (entry.done) continue;
        if (!entry.owner) {
            entry.done = true;
            continue;
        }
        // Both tests are needed: a zero delay added in frame 50 is already due by time, but must
        // wait for frame 51.
        if (pClock.frameCount <= entry.startFrame || !pClock.HasReached(entry.due)) continue;
        entry.done = true;
        std::function<void()> call = std::move(entry.call);  // the call may add entries and move the list
        try {
            call();
        } catch (const std::exception& error) {
            Log::Error(std::string("[DelayedCalls] A delayed call ended with an error: ") + error.what());
        }
    }
    std::erase_if(pEntries, [](const Entry& aEntry) { return aEntry.done; });
    pAdvancing = false;
}

}  // namespace platform
