#pragma once
// Ref<T>: a weak handle to a scene object or component that reads as empty once its target has
// been freed. Keep a Ref, never a raw pointer, for anything held past the current call
// (registries, targets, senders). Refs stay safe across scene loads: a registry that outlives
// its scene simply reads empty entries.
//
// Every target owns a slot in one process-wide table. A slot is never given back to the system;
// when its target is freed the slot's generation moves on, so a Ref holding the old generation
// no longer matches. A check is one load and one compare; an empty Ref points at a slot that
// nothing ever matches. Game thread only.
#include <cstdint>
#include <type_traits>

namespace platform {

namespace detail {

struct HandleSlot {
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};

// The table of slots. Acquire gives a slot with a fresh generation; Release invalidates every
// handle to it.
struct HandleTable {
    static HandleSlot* Acquire();
    static void Release(HandleSlot* aSlot);
};

// The slot of empty handles: generation 0, which no live target ever has.
inline const HandleSlot kEmptySlot{0, 0};

// Base of everything a Ref can point at.
class HandleTarget {
public:
    HandleTarget(const HandleTarget&) = delete;
    HandleTarget& operator=(const HandleTarget&) = delete;

    HandleSlot* handleSlot() const { return pSlot; }

protected:
    HandleTarget() : pSlot(HandleTable::Acquire()) {}
    ~HandleTarget() { HandleTable::Release(pSlot); }

private:
    HandleSlot* pSlot;
};

}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* aTarget) {  // NOLINT: a pointer converts to its handle
        if (aTarget) Bind(aTarget);
    }
    Ref(T& aTarget) { Bind(&aTarget); }  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& aOther)  // NOLINT: Ref<Car> converts to Ref<Vehicle>
        : pTarget(aOther.pTarget), pSlot(aOther.pSlot), pGeneration(aOther.pGeneration) {}

    // The target, or nullptr once it has been freed (or when the Ref was never set).
    T* Get() const { return pSlot->generation == pGeneration ? pTarget : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    // Two Refs are equal when they name the same target, or are both empty.
    template <class U>
    bool operator==(const Ref<U>& aOther) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(aOther.Get());
    }
    bool operator==(const T* aTarget) const { return Get() == aTarget; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <class U>
    friend class Ref;

    void Bind(T* aTarget) {
        const detail::HandleTarget& target = *aTarget;
        pTarget = aTarget;
        pSlot = target.handleSlot();
        pGeneration = pSlot->generation;
    }

    T* pTarget = nullptr;
    const detail::HandleSlot* pSlot = &detail::kEmptySlot;
    std::uint32_t pGeneration = 1;  // never equal to the empty slot's 0
};

// The handle of a derived kind, or an empty one when the target is not of that kind.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& aRef) {
    return Ref<T>(dynamic_cast<T*>(aRef.Get()));
}

}  // namespace platform
