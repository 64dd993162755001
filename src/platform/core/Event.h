#pragma once
// Something that happened, with its listeners: a button's click, a medal obtained, a prize claimed.
// The publisher owns the event and invokes it; listeners are added, never replaced behind the
// caller's back: every owner of a listener keeps its own id (or key) and removes it when it stops
// listening (a component: added in OnEnable, removed in OnDisable). A listener added or removed
// while the event runs takes effect from the next invocation. Game thread only.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint32_t;

    ListenerId AddListener(Listener aListener) { return Insert(std::move(aListener), {}); }
    // Adds the listener unless one with this key is already there (a controller that wires every
    // button it finds each frame keeps exactly one listener per button). False when it was there.
    bool AddListenerOnce(std::string aKey, Listener aListener) {
        if (HasListener(aKey)) return false;
        Insert(std::move(aListener), std::move(aKey));
        return true;
    }
    bool HasListener(const std::string& aKey) const {
        return std::any_of(pListeners.begin(), pListeners.end(),
                           [&](const Entry& e) { return e.key == aKey; });
    }
    void RemoveListener(ListenerId aId) {
        std::erase_if(pListeners, [&](const Entry& e) { return e.id == aId; });
    }
    void RemoveListener(const std::string& aKey) {
        std::erase_if(pListeners, [&](const Entry& e) { return e.key == aKey; });
    }
    void RemoveAllListeners() { pListeners.clear(); }
    std::size_t listenerCount() const { return pListeners.size(); }

    // Calls every listener in the order they were added.
    void Invoke(Args... aArguments) const {
        const std::vector<Entry> listeners = pListeners;
        for (const Entry& entry : listeners) entry.call(aArguments...);
    }

private:
    struct Entry {
        ListenerId id;
        std::string key;
        Listener call;
    };
    ListenerId Insert(Listener aListener, std::string aKey) {
        pListeners.push_back({pNextId, std::move(aKey), std::move(aListener)});
        return pNextId++;
    }

    std::vector<Entry> pListeners;
    ListenerId pNextId = 1;
};

}  // namespace platform
