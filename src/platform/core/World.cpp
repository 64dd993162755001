/*
 * Owns the scene objects of one world and runs their components' hooks. Refresh() switches a
 * component between live and not live and calls OnCreate, OnEnable and OnDisable. A component that
 * goes live is queued for RunStarts(), which calls Start and enters it in the three step lists
 * that Dispatch() walks. Destroy() queues removals, and EndFrame() carries them out before
 * Compact() drops emptied slots and entries. Hooks can free objects and components, so hold a Ref
 * across a hook call and check it before going on.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace platform {

World* World::pCurrent = nullptr;

namespace {

// Runs one hook, turning an escaping exception into a log line: broken data ends the hook, not
// the frame.
template <class Call>
void Guarded(Component& aComponent, const char* aHook, Call&& aCall) {
    try {
        aCall();
    } catch (const std::exception& error) {
        Log::Error("[" + aComponent.TypeName() + "] " + aHook + " on " + aComponent.sceneObject().name() +
                   " ended with an error: " + error.what());
    } catch (...) {
        Log::Error("[" + aComponent.TypeName() + "] " + aHook + " on " + aComponent.sceneObject().name() +
                   " ended with an unknown error.");
    }
}

// Object order fills the high 32 bits and attach order the low ones. Object 2 with attach order 7
// sorts before object 3 with attach order 1, so an older object's components step first even when
// added later.
std::uint64_t DispatchOrder(const SceneObject& aObject, std::uint32_t aAttachOrder) {
    return (std::uint64_t{aObject.creationOrder()} << 32) | aAttachOrder;
}

}  // namespace

// Worlds nest: the destructor makes the previous one current again, so they must be destroyed in
// reverse order of creation.
World::World() : pPrevious(pCurrent) {
    BindGameThread();
    pCurrent = this;
}

World::~World() {
    // OnDestroy hooks may create objects; a few passes take those too, the rest go without hooks.
    for (int pass = 0; pass < 4 && !pRoots.empty(); ++pass) {
        // A copy of handles, because DestroyNow changes pRoots and a hook may free a root that
        // comes later.
        const std::vector<Ref<SceneObject>> roots(pRoots.begin(), pRoots.end());
        for (const Ref<SceneObject>& root : roots)
            if (root) DestroyNow(*root);
    }
    // Both are cleared after the objects, whose teardown still calls into them. pCurrent is
    // restored last, so that it does not switch to the previous world while hooks run.
    pSequences.Clear();
    pDelayedCalls.Clear();
    pCurrent = pPrevious;
}

World& World::Current() {
    TOLVEK_ASSERT_GAME_THREAD("World::Current");
    if (!pCurrent) {
        std::fputs("[World] No world exists: create a World before any scene object.\n", stderr);
        std::abort();
    }
    return *pCurrent;
}

World* World::CurrentOrNull() {
    TOLVEK_ASSERT_GAME_THREAD("World::CurrentOrNull");
    return pCurrent;
}

SceneObject& World::CreateObject(std::string aName) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(aName), pNextObjectOrder++));
    SceneObject& result = *object;
    // pIndex is the object's slot in pObjects. DestroyNow empties the slot through it, and Compact
    // renumbers it when slots move.
    result.pIndex = pObjects.size();
    pObjects.push_back(std::move(object));
    ++pObjectCount;
    pRoots.push_back(&result);
    if (pConstructionDepth > 0) {
        result.pUnderConstruction = true;
        pConstructed.emplace_back(result);
    }
    return result;
}

std::vector<SceneObject*> World::Objects() const {
    std::vector<SceneObject*> result;
    result.reserve(pObjectCount);
    for (const auto& object : pObjects)
        if (object) result.push_back(object.get());
    return result;
}

void World::EndConstruction() {
    // Only the outermost end does the work: depth 2 drops to 1 and returns, depth 1 drops to 0 and
    // goes on. An end at depth 0 is ignored.
    if (pConstructionDepth == 0 || --pConstructionDepth > 0) return;
    std::vector<Ref<SceneObject>> built;
    built.swap(pConstructed);
    std::vector<Ref<SceneObject>> roots;
    for (const Ref<SceneObject>& object : built) {
        // Picks the tops of the built trees, for a car with a wheel just the car, since
        // RefreshSubtree reaches the rest. This must happen before the flags are cleared below,
        // because it reads the parent's flag.
        SceneObject* parent = object ? object->pParent : nullptr;
        if (object && !(parent && parent->pUnderConstruction)) roots.push_back(object);
    }
    // Every flag is cleared before the first hook runs, so no hook meets a half-released tree.
    for (const Ref<SceneObject>& object : built)
        if (object) object->pUnderConstruction = false;
    for (const Ref<SceneObject>& root : roots)
        if (root) RefreshSubtree(*root);
}

void World::Attach(SceneObject& aObject, std::unique_ptr<Component> aComponent) {
    Component& component = *aComponent;
    component.pObject = &aObject;
    component.pAttachOrder = pNextComponentOrder++;
    // The object owns the component from here on. Refresh comes last because it may run hooks,
    // which need pObject and the attach order in place.
    aObject.pComponents.push_back(std::move(aComponent));
    if (aObject.pFreeing) {
        component.pRemoved = true;  // added during its object's teardown: it goes with the object
        return;
    }
    Refresh(component);
}

// Brings a component's state in line with its object's and its own flags, running the hooks for
// what changed. A component is live when its object is active and fully built and it is enabled,
// created and not removed. OnCreate does not wait for pEnabled, and disabling alone leaves
// sequences running. The conditions are worked out anew after each hook, since a hook can change
// them.
void World::Refresh(Component& aComponent) {
    Ref<Component> self(aComponent);
    auto objectLive = [&aComponent] {
        const SceneObject& object = *aComponent.pObject;
        return object.pActiveInHierarchy && !object.pUnderConstruction && !aComponent.pRemoved;
    };
    if (objectLive() && !aComponent.pCreated) {
        // Set before the hook, so that a nested Refresh from inside OnCreate does not run it
        // twice.
        aComponent.pCreated = true;
        Guarded(aComponent, "OnCreate", [&aComponent] { aComponent.OnCreate(); });
        if (!self) return;
    }
    const bool live = objectLive() && aComponent.pEnabled && aComponent.pCreated;
    if (live != aComponent.pLive) {
        aComponent.pLive = live;  // set first: a hook that changes the state again refreshes anew
        if (live) {
            // Queued ahead of OnEnable, so this component's Start comes before that of components
            // its OnEnable adds.
            if (!aComponent.pStarted) QueueStart(aComponent);
            Guarded(aComponent, "OnEnable", [&aComponent] { aComponent.OnEnable(); });
        } else {
            Guarded(aComponent, "OnDisable", [&aComponent] { aComponent.OnDisable(); });
        }
        if (!self) return;
    }
    // Deactivation and removal end the component's sequences for good.
    if (!objectLive() && aComponent.pSequenceCount > 0) pSequences.StopAllOf(aComponent);
}

void World::RefreshSubtree(SceneObject& aObject) {
    const std::vector<SceneObject*> subtree = aObject.Subtree();
    // All activity flags first, so that hooks see the final state of the whole subtree.
    for (SceneObject* object : subtree) {
        const SceneObject* parent = object->pParent;
        object->pActiveInHierarchy = object->pActiveSelf && (!parent || parent->pActiveInHierarchy);
    }
    std::vector<Ref<SceneObject>> objects(subtree.begin(), subtree.end());
    for (const Ref<SceneObject>& object : objects) {
        if (!object) continue;
        std::vector<Ref<Component>> components;
        // Hooks may add or remove components while this runs, so the walk uses a copy; those added
        // meanwhile get their own Refresh from Attach.
        for (const auto& component : object->pComponents) components.emplace_back(component.get());
        for (const Ref<Component>& component : components)
            if (component) Refresh(*component);
    }
}

// The flag keeps one entry per component: enabling, disabling and enabling again before the first
// frame queues it once.
void World::QueueStart(Component& aComponent) {
    if (aComponent.pStartQueued) return;
    aComponent.pStartQueued = true;
    pPendingStarts.emplace_back(aComponent);
}

void World::RunStarts() {
    std::vector<Ref<Component>> pending;
    // Components queued by a Start hook land in the emptied list and wait for the next call.
    // Joining dispatch only after Start means no step runs before it.
    pending.swap(pPendingStarts);
    for (const Ref<Component>& entry : pending) {
        Component* component = entry.Get();
        if (!component) continue;
        // Cleared before the check below, so that a component skipped as disabled can be queued
        // again later.
        component->pStartQueued = false;
        // A component disabled before its first frame starts when it is enabled again.
        if (!component->pLive || component->pStarted) continue;
        component->pStarted = true;
        Guarded(*component, "Start", [component] { component->Start(); });
        if (entry) AddToDispatch(*component);
    }
}

void World::AddToDispatch(Component& aComponent) {
    const std::uint64_t order = DispatchOrder(*aComponent.pObject, aComponent.pAttachOrder);
    for (DispatchList* list : {&pFixedSteps, &pFrameSteps, &pLateSteps}) list->Add(order, aComponent);
}

// The first sortedCount entries are in order and the rest are a loose tail. With orders 1, 5, 9
// all sorted, adding 12 raises the count to 4; adding 7 then leaves it at 4 of 5 until Order()
// runs.
void World::DispatchList::Add(std::uint64_t aOrder, Component& aComponent) {
    const bool inOrder = sortedCount == entries.size() && (entries.empty() || entries.back().order < aOrder);
    entries.push_back({aOrder, Ref<Component>(aComponent)});
    if (inOrder) ++sortedCount;
}

void World::DispatchList::Order() {
    if (sortedCount == entries.size()) return;
    // One merge per frame however many joined: inserting each one in place would move the whole
    // list every time a pool hands out an old object with a new component.
    auto byOrder = [](const DispatchEntry& a, const DispatchEntry& b) { return a.order < b.order; };
    const auto middle = entries.begin() + static_cast<std::ptrdiff_t>(sortedCount);
    // Just the tail is sorted and then merged in: 1, 5, 9, 12 with the tail 7 becomes 1, 5, 7, 9,
    // 12.
    std::sort(middle, entries.end(), byOrder);
    std::inplace_merge(entries.begin(), middle, entries.end(), byOrder);
    sortedCount = entries.size();
}

void World::Dispatch(DispatchList& aList, Step aStep, void (Component::*aHook)()) {
    // Entries only join in RunStarts, so the list keeps its size and order during the walk;
    // removed and freed components fail their checks.
    aList.Order();
    const std::size_t count = aList.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = aList.entries[i].component.Get();
        if (!component) {
            // A freed component's entry stays in place during the walk; the flag tells Compact to
            // drop it.
            aList.dirty = true;
            continue;
        }
        if (!component->pLive) continue;
        try {
            (component->*aHook)();
        } catch (const std::exception& error) {
            // Looked up again, because the hook may have freed its component before it threw.
            if (Component* still = aList.entries[i].component.Get()) {
                Log::Error("[" + still->TypeName() + "] A step on " + still->sceneObject().name() +
                           " ended with an error: " + error.what());
            }
        } catch (...) {
            if (Component* still = aList.entries[i].component.Get()) {
                Log::Error("[" + still->TypeName() + "] A step on " + still->sceneObject().name() +
                           " ended with an unknown error.");
            }
        }
        Component* after = aList.entries[i].component.Get();
        // Checked after the call, so a hook runs at least once before its entry is given up.
        // Entries of the other two lists are untouched.
        if (after && (after->pUnusedSteps & aStep)) {
            aList.entries[i].component.Reset();  // the kind does not use this step
            aList.dirty = true;
        }
    }
}

void World::RunFixedUpdate() { Dispatch(pFixedSteps, kFixedStep, &Component::FixedUpdate); }

void World::RunUpdate() { Dispatch(pFrameSteps, kFrameStep, &Component::Update); }

void World::RunLateUpdate() { Dispatch(pLateSteps, kLateStep, &Component::LateUpdate); }

void World::AdvanceSequencesAndCalls() {
    pSequences.Advance();
    pDelayedCalls.Advance();
}

void World::Broadcast(void (Component::*aHook)(bool), const char* aName, bool aValue) {
    // Handles first: a receiver may remove objects or components that come later.
    std::vector<Ref<Component>> receivers;
    for (const auto& object : pObjects) {
        if (!object) continue;
        for (const auto& component : object->pComponents) receivers.emplace_back(component.get());
    }
    // Liveness is checked at the moment of the call, so a receiver disabled by an earlier one is
    // skipped. Components added by a receiver are not told.
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        if (component && component->pLive) Guarded(*component, aName, [&] { (component->*aHook)(aValue); });
    }
}

void World::BroadcastApplicationFocus(bool aFocused) {
    Broadcast(&Component::OnApplicationFocus, "OnApplicationFocus", aFocused);
}

void World::BroadcastApplicationPause(bool aPaused) {
    Broadcast(&Component::OnApplicationPause, "OnApplicationPause", aPaused);
}

// The object stays active and its components keep stepping until EndFrame. A second call finds
// pDestroying set and does nothing.
void World::Destroy(SceneObject& aObject) {
    if (aObject.pDestroying || aObject.pFreeing) return;
    aObject.pDestroying = true;
    pPendingObjectRemovals.emplace_back(aObject);
}

void World::Destroy(SceneObject& aObject, float aSeconds) {
    // Written as a negation so that NaN also counts as no delay. Otherwise the due time is in
    // scaled seconds: 2.5 asked at time 10 gives 12.5, and a paused game does not get nearer to
    // it.
    if (!(aSeconds > 0.0f)) {
        Destroy(aObject);
        return;
    }
    pTimedRemovals.push_back({Ref<SceneObject>(aObject), pClock.time + aSeconds});
}

void World::Destroy(Component& aComponent) {
    if (aComponent.pRemoved) return;
    aComponent.pRemoved = true;  // leaves dispatch and lookups at once
    pDelayedCalls.CancelAllOf(aComponent);
    // Needs pRemoved set above: Refresh then finds the component no longer live, runs OnDisable
    // and stops its sequences now, while OnDestroy waits for EndFrame.
    Refresh(aComponent);
    pPendingComponentRemovals.emplace_back(aComponent);
}

void World::DestroyImmediate(SceneObject& aObject) { DestroyNow(aObject); }

void World::DestroyImmediate(Component& aComponent) { DestroyComponentNow(aComponent); }

void World::DestroySceneObjects() {
    const std::vector<Ref<SceneObject>> roots(pRoots.begin(), pRoots.end());
    // The flag is read on roots alone, so a whole tree stays or goes with its root.
    for (const Ref<SceneObject>& root : roots)
        if (root && !root->pPersistent) DestroyNow(*root);
}

// Works in full passes over the subtree: mark all, OnDisable for all, OnDestroy for all, then
// free. Hooks can therefore still reach the other objects of the subtree. A nested call stops at
// pFreeing, which keeps the raw pointers in subtree valid while hooks run.
void World::DestroyNow(SceneObject& aObject) {
    if (aObject.pFreeing) return;
    // The subtree as it stands now; parts already being torn down by an outer call are theirs.
    std::vector<SceneObject*> subtree;
    std::vector<SceneObject*> stack{&aObject};
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        if (object->pFreeing) continue;
        object->pFreeing = true;
        object->pDestroying = true;
        subtree.push_back(object);
        // Pushed in reverse so that they pop in child order: for children A and B, B is pushed
        // first and A is taken first.
        for (auto child = object->pChildren.rbegin(); child != object->pChildren.rend(); ++child)
            stack.push_back(*child);
    }
    std::vector<Ref<Component>> components;
    for (SceneObject* object : subtree) {
        for (const auto& component : object->pComponents) {
            // Marked on all components before any hook, so that the Refresh calls below find each
            // one no longer live.
            component->pRemoved = true;
            components.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& component : components) {
        if (!component) continue;
        pDelayedCalls.CancelAllOf(*component);
        Refresh(*component);  // OnDisable, sequences stopped
    }
    for (const Ref<Component>& component : components) {
        Component* target = component.Get();
        // OnDestroy pairs with OnCreate: a component that was never active gets neither, and
        // pDestroyNotified keeps it to one call.
        if (!target || !target->pCreated || target->pDestroyNotified) continue;
        target->pDestroyNotified = true;
        Guarded(*target, "OnDestroy", [target] { target->OnDestroy(); });
    }
    // Free children before parents; each leaves its parent's list first.
    for (auto object = subtree.rbegin(); object != subtree.rend(); ++object) {
        SceneObject* dying = *object;
        Detach(*dying);
        dying->pChildren.clear();
        // The slot is emptied, not erased, so the pIndex of other objects stays right until
        // Compact.
        pObjects[dying->pIndex].reset();
        --pObjectCount;
        pObjectsDirty = true;
    }
    MarkDispatchDirty();
}

void World::DestroyComponentNow(Component& aComponent) {
    if (aComponent.pFreeing) return;
    aComponent.pFreeing = true;
    aComponent.pRemoved = true;
    // A hook may destroy the whole object and this component with it, so the handle is checked
    // after each hook.
    Ref<Component> self(aComponent);
    pDelayedCalls.CancelAllOf(aComponent);
    Refresh(aComponent);
    if (!self) return;
    if (aComponent.pCreated && !aComponent.pDestroyNotified) {
        aComponent.pDestroyNotified = true;
        Guarded(aComponent, "OnDestroy", [&aComponent] { aComponent.OnDestroy(); });
        if (!self) return;
    }
    auto& owned = aComponent.pObject->pComponents;
    // Searched for only now, as the hooks above may have changed the list. Erasing the entry frees
    // the component.
    const auto found = std::find_if(owned.begin(), owned.end(), [&aComponent](const auto& aOwned) {
        return aOwned.get() == &aComponent;
    });
    if (found != owned.end()) owned.erase(found);
    MarkDispatchDirty();
}

void World::MarkDispatchDirty() { pFixedSteps.dirty = pFrameSteps.dirty = pLateSteps.dirty = true; }

void World::Detach(SceneObject& aObject) {
    std::vector<SceneObject*>& siblings = aObject.pParent ? aObject.pParent->pChildren : pRoots;
    // From the back: objects just created (clones being parented) are the last roots.
    const auto found = std::find(siblings.rbegin(), siblings.rend(), &aObject);
    // A reverse iterator's base() is one element further on: for B in A, B, C it points at C, and
    // next() brings it back to B. The order of the other siblings is kept.
    if (found != siblings.rend()) siblings.erase(std::next(found).base());
    aObject.pParent = nullptr;
}

// Expects an object already taken out of its old list by Detach, or it would stand in two lists.
// It becomes the last sibling.
void World::AttachTo(SceneObject& aObject, SceneObject* aParent) {
    aObject.pParent = aParent;
    (aParent ? aParent->pChildren : pRoots).push_back(&aObject);
    // World placement depends on the parent, so the cached values of the subtree end here.
    aObject.pTransform.Changed();
}

void World::EndFrame() {
    // A hook that calls EndFrame during the removals below returns here instead of starting a
    // second pass.
    if (pEndingFrame) return;
    pEndingFrame = true;
    // Timed removals that are due join this frame's removals.
    std::vector<TimedRemoval> timed;
    // Removals not yet due go back into the emptied list. Destroy only queues here, so no hook
    // runs in this loop.
    timed.swap(pTimedRemovals);
    for (TimedRemoval& removal : timed) {
        if (!removal.object) continue;
        if (pClock.HasReached(removal.due)) {
            Destroy(*removal.object);
        } else {
            pTimedRemovals.push_back(std::move(removal));
        }
    }
    // Hooks run by a removal may remove more; go on until nothing is left.
    while (!pPendingObjectRemovals.empty() || !pPendingComponentRemovals.empty()) {
        std::vector<Ref<SceneObject>> objects;
        objects.swap(pPendingObjectRemovals);
        for (const Ref<SceneObject>& object : objects)
            if (object) DestroyNow(*object);
        // Components come after objects; one that went with its object leaves an empty handle and
        // is skipped.
        std::vector<Ref<Component>> components;
        components.swap(pPendingComponentRemovals);
        for (const Ref<Component>& component : components)
            if (component) DestroyComponentNow(*component);
    }
    Compact();
    pEndingFrame = false;
}

void World::Compact() {
    if (pObjectsDirty) {
        std::erase_if(pObjects, [](const std::unique_ptr<SceneObject>& aObject) { return !aObject; });
        // Erasing shifts later objects down, so each gets its new slot number; DestroyNow would
        // empty the wrong slot otherwise.
        for (std::size_t i = 0; i < pObjects.size(); ++i) pObjects[i]->pIndex = i;
        pObjectsDirty = false;
    }
    for (DispatchList* list : {&pFixedSteps, &pFrameSteps, &pLateSteps}) {
        if (!list->dirty) continue;
        // Sorted before erasing, because removing entries from a list with a loose tail would make
        // sortedCount wrong. Afterwards the whole list counts as sorted.
        list->Order();
        std::erase_if(list->entries, [](const DispatchEntry& aEntry) { return !aEntry.component; });
        list->sortedCount = list->entries.size();
        list->dirty = false;
    }
}

}  // namespace platform
