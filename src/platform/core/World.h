#pragma once
// World: every scene object of the running game, the clock, the timed sequences and delayed calls,
// and the frame phases that dispatch the component hooks. One world exists while the game runs
// (scene loads keep it and replace its objects); the newest live World is the current one, which
// SceneObject::Create, Find, Destroy and Time use. Game thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/InputState.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Time.h"

namespace platform {

class World {
public:
    World();
    // Destroys every object (running OnDisable and OnDestroy) and makes the previous world current.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world; aborts with a message when there is none (a programming error).
    static World& Current();
    static World* CurrentOrNull();

    Clock& clock() { return pClock; }
    const Clock& clock() const { return pClock; }
    SequenceScheduler& sequences() { return pSequences; }
    DelayedCalls& delayedCalls() { return pDelayedCalls; }
    // This frame's input, and the events queued for the next frame.
    InputState& input() { return pInput; }
    InputQueue& inputQueue() { return pInputQueue; }

    SceneObject& CreateObject(std::string aName);
    // Every object in creation order, inactive and dying ones included (a copy).
    std::vector<SceneObject*> Objects() const;
    std::vector<SceneObject*> RootObjects() const { return pRoots; }
    std::size_t objectCount() const { return pObjectCount; }

    // Objects created between Begin and End get no hooks until End: then the hooks of each new
    // tree run parents first, components in attach order, so every OnCreate sees the whole tree.
    // Scene loading and template cloning build their trees this way. Scopes nest.
    // A tree that cannot be finished (a broken document) is destroyed with DestroyImmediate before
    // the scope ends: its hooks never run.
    void BeginConstruction() { ++pConstructionDepth; }
    void EndConstruction();
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& aWorld) : pWorld(aWorld) { pWorld.BeginConstruction(); }
        ~ConstructionScope() { pWorld.EndConstruction(); }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& pWorld;
    };

    void Destroy(SceneObject& aObject);
    void Destroy(SceneObject& aObject, float aSeconds);
    void Destroy(Component& aComponent);
    void DestroyImmediate(SceneObject& aObject);
    void DestroyImmediate(Component& aComponent);
    // Destroys every root object that is not persistent, with its subtree, at once (scene load).
    void DestroySceneObjects();

    // The frame phases, in the order the frame loop calls them.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void AdvanceSequencesAndCalls();
    void RunLateUpdate();
    // Due delayed removals, then every pending removal; frees what was removed.
    void EndFrame();

    void BroadcastApplicationFocus(bool aFocused);
    void BroadcastApplicationPause(bool aPaused);

private:
    friend class SceneObject;
    friend class Component;

    enum Step : std::uint8_t { kFixedStep = 1, kFrameStep = 2, kLateStep = 4 };
    struct DispatchEntry {
        std::uint64_t order;
        Ref<Component> component;
    };
    // Entries sorted by order, except a tail of late joiners (components started on older
    // objects) that is merged in once before the next walk.
    struct DispatchList {
        std::vector<DispatchEntry> entries;
        std::size_t sortedCount = 0;
        bool dirty = false;  // holds entries of freed or pruned components
        void Add(std::uint64_t aOrder, Component& aComponent);
        void Order();
    };
    struct TimedRemoval {
        Ref<SceneObject> object;
        double due;
    };

    void Attach(SceneObject& aObject, std::unique_ptr<Component> aComponent);
    // Brings one component's hooks in line with its state (created, enabled, active, removed).
    void Refresh(Component& aComponent);
    // Recomputes activity below aObject, then refreshes every component there.
    void RefreshSubtree(SceneObject& aObject);
    void QueueStart(Component& aComponent);
    void AddToDispatch(Component& aComponent);
    void Dispatch(DispatchList& aList, Step aStep, void (Component::*aHook)());
    void DestroyNow(SceneObject& aObject);
    void DestroyComponentNow(Component& aComponent);
    void Detach(SceneObject& aObject);
    void AttachTo(SceneObject& aObject, SceneObject* aParent);
    void Compact();
    void Broadcast(void (Component::*aHook)(bool), const char* aName, bool aValue);
    void MarkDispatchDirty();

    static World* pCurrent;
    World* pPrevious;

    Clock pClock;
    SequenceScheduler pSequences{pClock};
    DelayedCalls pDelayedCalls{pClock};
    InputState pInput;
    InputQueue pInputQueue;

    std::vector<std::unique_ptr<SceneObject>>
        pObjects;  // creation order; freed ones are null until compacted
    std::size_t pObjectCount = 0;
    bool pObjectsDirty = false;
    std::vector<SceneObject*> pRoots;
    std::uint32_t pNextObjectOrder = 1;
    std::uint32_t pNextComponentOrder = 1;

    int pConstructionDepth = 0;
    std::vector<Ref<SceneObject>> pConstructed;

    std::vector<Ref<Component>> pPendingStarts;
    DispatchList pFixedSteps, pFrameSteps, pLateSteps;
    std::vector<Ref<SceneObject>> pPendingObjectRemovals;
    std::vector<Ref<Component>> pPendingComponentRemovals;
    std::vector<TimedRemoval> pTimedRemovals;
    bool pEndingFrame = false;
};

}  // namespace platform
