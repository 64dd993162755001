#pragma once
// LiveSet<T>: the live (enabled, on an active object) components of one kind, for systems that
// walk them every frame: cameras, lights, renderers, sound sources, listeners, and gameplay kinds
// such as enemies, vehicles, pick-ups and map icons. A component joins in OnEnable and leaves in
// OnDisable (and in its destructor, for safety):
//
//     LiveSet<Enemy>& Enemy::Live() { static LiveSet<Enemy> live; return live; }
//     void Enemy::OnEnable() { Live().Join(*this); }
//     void Enemy::OnDisable() { Live().Leave(*this); }
//     ~Enemy() override { Live().Leave(*this); }
//
// - Members are kept in the order they joined (enable order); joining twice changes nothing.
// - Walks (ForEach) are safe while members join or leave from the visited code: a member that
//   leaves before its turn is not visited, one that joins during a walk is visited from the next
//   walk on. Walks may nest.
// - Members are held as Ref<T>: one freed without leaving is never handed out.
// Joining, leaving and membership checks cost the same for any number of members. Game thread only.
#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

template <class T>
class LiveSet {
public:
    LiveSet() = default;
    LiveSet(const LiveSet&) = delete;
    LiveSet& operator=(const LiveSet&) = delete;

    void Join(T& aMember) {
        const auto found = pIndex.find(&aMember);
        if (found != pIndex.end()) {
            if (pEntries[found->second].Get() == &aMember) return;
            // A member freed without leaving, whose memory now holds a new one.
            pEntries[found->second].Reset();
            pIndex.erase(found);
            ++pHoles;
        }
        pIndex.emplace(&aMember, pEntries.size());
        pEntries.push_back(Ref<T>(aMember));
    }

    void Leave(const T& aMember) {
        const auto found = pIndex.find(&aMember);
        if (found == pIndex.end()) return;
        pEntries[found->second].Reset();
        pIndex.erase(found);
        ++pHoles;
        if (pWalks == 0 && pHoles * 2 > pEntries.size()) Compact();
    }

    bool Contains(const T& aMember) const {
        const auto found = pIndex.find(&aMember);
        return found != pIndex.end() && pEntries[found->second].Get() == &aMember;
    }
    std::size_t size() const { return pIndex.size(); }
    bool empty() const { return pIndex.empty(); }

    // The earliest and the latest member still in, or nullptr.
    T* first() const {
        for (const Ref<T>& entry : pEntries)
            if (T* member = entry.Get()) return member;
        return nullptr;
    }
    T* last() const {
        for (auto entry = pEntries.rbegin(); entry != pEntries.rend(); ++entry)
            if (T* member = entry->Get()) return member;
        return nullptr;
    }

    // Calls aVisit(T&) for each member in join order. A visitor returning bool stops the walk by
    // returning false.
    template <class Visit>
    void ForEach(Visit&& aVisit) const {
        ++pWalks;
        struct EndWalk {
            const LiveSet* set;
            ~EndWalk() {
                if (--set->pWalks == 0 && set->pHoles > 0) const_cast<LiveSet*>(set)->Compact();
            }
        } end{this};
        const std::size_t count = pEntries.size();  // newcomers wait for the next walk
        for (std::size_t i = 0; i < count; ++i) {
            T* member = pEntries[i].Get();
            if (!member) continue;
            if constexpr (std::is_same_v<decltype(aVisit(*member)), bool>) {
                if (!aVisit(*member)) return;
            } else {
                aVisit(*member);
            }
        }
    }

    // The members in join order (a copy).
    std::vector<T*> ToVector() const {
        std::vector<T*> members;
        members.reserve(size());
        ForEach([&members](T& aMember) { members.push_back(&aMember); });
        return members;
    }

private:
    // Closes the holes left by members that went away, keeping the order.
    void Compact() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < pEntries.size(); ++i) {
            T* member = pEntries[i].Get();
            if (!member || !pIndex.contains(member)) continue;
            pEntries[kept] = pEntries[i];
            pIndex[member] = kept;
            ++kept;
        }
        pEntries.resize(kept);
        // Members freed without leaving: forget them too.
        if (pIndex.size() != kept) {
            pIndex.clear();
            for (std::size_t i = 0; i < kept; ++i) pIndex.emplace(pEntries[i].Get(), i);
        }
        pHoles = 0;
    }

    std::vector<Ref<T>> pEntries;  // join order; empty Refs are holes
    std::unordered_map<const T*, std::size_t> pIndex;
    std::size_t pHoles = 0;
    mutable int pWalks = 0;
};

}  // namespace platform
