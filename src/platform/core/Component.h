#pragma once
// Component: the base of everything attached to a scene object. A kind overrides the hooks it
// needs (they are private here so that a kind never calls the base version):
//
//   OnCreate        once, inside AddComponent or cloning, when the object is active in the
//                   hierarchy; otherwise at the object's first activation
//   OnEnable        each time the component becomes enabled on an active object (also right
//                   after OnCreate)
//   Start           once, before the component's first per-frame step, in the frame after it
//                   became enabled (so its creator has finished setting it up)
//   FixedUpdate     each physics step           Update      each frame
//   LateUpdate      each frame, after animation OnDisable   when it stops being enabled+active
//   OnDestroy       when it is freed (only if OnCreate ran)
//   OnTriggerEnter, OnCollision, OnAnimationEvent: events of the object (they reach disabled
//                   components too, never inactive objects)
//   OnApplicationFocus, OnApplicationPause: sent to enabled components on active objects
//
// Per-frame, late and physics steps run only while the component is enabled and its object is
// active in the hierarchy; in each phase objects go in creation order, components in attach order.
// A kind's Update is its frame hook: a class that is stepped by hand (a manager whose Update the
// level script calls) is a plain class, or names that method otherwise, or it runs twice a frame.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/SequenceScheduler.h"

namespace platform {

class SceneObject;
class Transform;
class World;
class Collider;    // physics
struct Collision;  // physics

class Component : public detail::HandleTarget {
public:
    virtual ~Component();

    SceneObject& sceneObject() const { return *pObject; }
    // False while a document or a clone fills in the fields of a component not yet added.
    bool isAttached() const { return pObject != nullptr; }
    // The object's name for messages; a placeholder while the component is not on an object.
    std::string objectName() const;
    Transform& transform() const;

    bool enabled() const { return pEnabled; }
    void SetEnabled(bool aEnabled);
    // Enabled, on an object active in the hierarchy, and not being removed.
    bool isActiveAndEnabled() const { return pLive; }
    // Destroy was called on it (or on its object): it is freed at the end of the frame.
    bool isDestroying() const;
    // The registered kind name ("Car"), or the class name when the kind is not registered.
    std::string TypeName() const;

    // Timed sequences (see Sequence.h). Refused, with a warning, on an inactive object.
    SequenceHandle StartSequence(Sequence aSequence);
    void StopSequence(SequenceHandle aHandle);
    void StopAllSequences();
    // Calls aCall after aSeconds of scaled time (0: in the next frame, even in pause).
    DelayedCall CallLater(float aSeconds, std::function<void()> aCall);
    void CancelCall(DelayedCall aCall);
    void CancelAllCalls();

    // Lookups on the own object (see SceneObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool aIncludeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool aIncludeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool aIncludeInactive = false) const;

protected:
    Component() = default;

private:
    friend class World;
    friend class SceneObject;
    friend class SequenceScheduler;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& aOther);
    virtual void OnCollision(const Collision& aCollision);
    virtual void OnAnimationEvent(std::string_view aName, std::string_view aArgument);
    virtual void OnApplicationFocus(bool aFocused);
    virtual void OnApplicationPause(bool aPaused);

    SceneObject* pObject = nullptr;
    std::uint32_t pAttachOrder = 0;
    int pSequenceCount = 0;
    std::uint8_t pUnusedSteps = 0;  // steps found not overridden: they leave dispatch
    // Physics events found not overridden (kTriggerEvent, kCollisionEvent): pairs whose objects
    // have no other receiver cost nothing.
    std::uint8_t pUnusedEvents = 0;
    bool pEnabled = true;
    bool pCreated = false;  // OnCreate ran
    bool pLive = false;     // OnEnable delivered and not yet matched by OnDisable
    bool pStarted = false;
    bool pStartQueued = false;
    bool pRemoved = false;  // Destroy was called on the component itself
    bool pFreeing = false;
    bool pDestroyNotified = false;
};

}  // namespace platform

#include "platform/core/SceneObject.h"  // the lookup templates need the whole object
