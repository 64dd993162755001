#pragma once
// The two kinds of entry of the script registry. `Owned<T>`: a manager the registry owns for the
// whole run. `Linked<T>`: a component of the current scene, held by handle, so the entry reads
// empty as soon as the component is gone (a scene change, a retry).
//
// Both read as empty until set. `get()` / `Get()` and the bool test are for callers to whom an
// empty entry is an expected gap. `*`, `->` and `Required()` are for callers that rely on the
// entry: an empty one there is a fault of the start-up order, which checked builds stop at with
// the entry's name; release builds throw, so the hook in progress ends and is logged.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Assert.h"
#include "platform/core/Ref.h"

namespace registry {

[[noreturn]] inline void EmptyEntry(const char* aName) {
    const std::string message = std::string("[Scripts] The entry ") + aName + " is empty";
    TOLVEK_ASSERT(false, message);
    throw std::logic_error(message);
}

template <class T>
class Owned {
public:
    explicit constexpr Owned(const char* aName) : pName(aName) {}

    Owned& operator=(std::shared_ptr<T> aManager) {
        pManager = std::move(aManager);
        return *this;
    }
    T* get() const { return pManager.get(); }
    explicit operator bool() const { return pManager != nullptr; }
    T& Required() const {
        if (!pManager) EmptyEntry(pName);
        return *pManager;
    }
    T& operator*() const { return Required(); }
    T* operator->() const { return &Required(); }
    void reset() { pManager.reset(); }
    const char* name() const { return pName; }

private:
    const char* pName;
    std::shared_ptr<T> pManager;
};

template <class T>
class Linked {
public:
    explicit constexpr Linked(const char* aName) : pName(aName) {}

    Linked& operator=(platform::Ref<T> aTarget) {
        pTarget = aTarget;
        return *this;
    }
    T* Get() const { return pTarget.Get(); }
    explicit operator bool() const { return static_cast<bool>(pTarget); }
    T& Required() const {
        T* target = pTarget.Get();
        if (!target) EmptyEntry(pName);
        return *target;
    }
    T& operator*() const { return Required(); }
    T* operator->() const { return &Required(); }
    void Reset() { pTarget.Reset(); }
    const char* name() const { return pName; }

private:
    const char* pName;
    platform::Ref<T> pTarget;
};

}  // namespace registry
