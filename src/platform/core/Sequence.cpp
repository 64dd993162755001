/*
 * Connects coroutines to the scheduler. A co_await here takes the record from the awaiting
 * coroutine's promise and has the scheduler note on it what to wait for; control then returns to
 * whoever resumed the coroutine. The scheduler must have set that record before the first step,
 * which works because a new coroutine starts suspended. Until it is released to the scheduler, a
 * Sequence owns its coroutine.
 */
#include "platform/core/Sequence.h"

#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/World.h"

namespace platform {

void Sequence::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        // Rethrowing the exception in flight recovers its type, so that its text can be logged.
        // The coroutine then goes to its final suspend point and counts as done.
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {}
    std::string owner = "a component";
    if (record) {
        if (Component* component = record->owner.Get()) {
            owner = component->TypeName() + " on " + component->sceneObject().name();
        }
    }
    Log::Error("[Sequence] A timed sequence of " + owner + " ended with an error: " + what);
}

Sequence& Sequence::operator=(Sequence&& aOther) noexcept {
    if (this != &aOther) {
        if (pHandle) pHandle.destroy();
        pHandle = aOther.pHandle;
        aOther.pHandle = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (pHandle) pHandle.destroy();  // never started
}

Sequence::NestedAwaiter Sequence::operator co_await() && { return NestedAwaiter{Release()}; }

bool Sequence::NestedAwaiter::await_suspend(Handle aParent) {
    detail::SequenceRecord& parent = *aParent.promise().record;
    const bool endedAtOnce = parent.scheduler->StartNested(child, parent);
    // The scheduler owns the child by now and may already have destroyed it.
    child = {};
    // When the nested sequence ended in its first step the parent goes on without a pause,
    // unless that step stopped the parent.
    return !endedAtOnce || parent.stopRequested;
}

bool SequenceHandle::IsRunning() const {
    World* world = World::CurrentOrNull();
    // An empty handle, or no current world, counts as not running, so awaiting it goes on without
    // a pause.
    return id != 0 && world && world->sequences().IsRunning(*this);
}

void SequenceHandle::await_suspend(Sequence::Handle aAwaiting) const {
    detail::SequenceRecord& record = *aAwaiting.promise().record;
    record.scheduler->WaitForOther(record, id);
}

void WaitSeconds::await_suspend(Sequence::Handle aHandle) const {
    detail::SequenceRecord& record = *aHandle.promise().record;
    record.scheduler->WaitFor(record, detail::WaitKind::Seconds, seconds);
}

void WaitRealSeconds::await_suspend(Sequence::Handle aHandle) const {
    detail::SequenceRecord& record = *aHandle.promise().record;
    record.scheduler->WaitFor(record, detail::WaitKind::RealSeconds, seconds);
}

void WaitFrames::await_suspend(Sequence::Handle aHandle) const {
    detail::SequenceRecord& record = *aHandle.promise().record;
    record.scheduler->WaitFor(record, detail::WaitKind::Frames, frames);
}

void WaitUntil::await_suspend(Sequence::Handle aHandle) {
    detail::SequenceRecord& record = *aHandle.promise().record;
    record.scheduler->WaitUntil(record, std::move(condition));
}

}  // namespace platform
