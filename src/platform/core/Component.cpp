/*
 * Links a component to the world of its object: enabling, timed sequences and delayed calls go
 * through pObject to the world's own services, with the component passed along as their owner. The
 * base versions of the step and physics hooks set a bit in a mask when they run, which happens
 * only if the kind has not overridden them. Most calls here need an attached component, as they
 * follow pObject unchecked.
 */
#include "platform/core/Component.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const { return pObject->transform(); }

std::string Component::objectName() const { return pObject ? pObject->name() : "an object not yet built"; }

void Component::SetEnabled(bool aEnabled) {
    if (pEnabled == aEnabled) return;
    pEnabled = aEnabled;
    // While a document or clone fills in the fields there is no object yet, so only the flag is
    // stored.
    if (pObject) pObject->world().Refresh(*this);
}

bool Component::isDestroying() const { return pRemoved || (pObject && pObject->isDestroying()); }

// typeid on the dereferenced object gives the most derived kind, not Component.
std::string Component::TypeName() const { return TypeRegistry::NameOf(typeid(*this)); }

SequenceHandle Component::StartSequence(Sequence aSequence) {
    // An empty handle is returned on refusal, and aSequence is dropped without being handed to the
    // scheduler.
    if (!pObject->activeInHierarchy() || pObject->pUnderConstruction || pRemoved) {
        Log::Warning("[" + TypeName() + "] A timed sequence cannot start on " + pObject->name() +
                     ": the object is inactive.");
        return {};
    }
    return pObject->world().sequences().Start(std::move(aSequence), *this);
}

void Component::StopSequence(SequenceHandle aHandle) { pObject->world().sequences().Stop(aHandle); }

void Component::StopAllSequences() {
    // The count spares the scheduler a call when this component has no sequences.
    if (pSequenceCount > 0) pObject->world().sequences().StopAllOf(*this);
}

DelayedCall Component::CallLater(float aSeconds, std::function<void()> aCall) {
    // Unlike StartSequence, this does not check for an inactive object; only a removed component
    // is turned away, without a warning.
    if (pRemoved) return {};
    return pObject->world().delayedCalls().Add(*this, aSeconds, std::move(aCall));
}

void Component::CancelCall(DelayedCall aCall) { pObject->world().delayedCalls().Cancel(aCall); }

void Component::CancelAllCalls() { pObject->world().delayedCalls().CancelAllOf(*this); }

// The base steps do nothing; the first call tells the world that the kind does not use them,
// and the component leaves that dispatch list.
void Component::FixedUpdate() { pUnusedSteps |= World::kFixedStep; }
void Component::Update() { pUnusedSteps |= World::kFrameStep; }
void Component::LateUpdate() { pUnusedSteps |= World::kLateStep; }

// Likewise the physics events: the first call tells physics that this component does not want them.
void Component::OnTriggerEnter(Collider&) { pUnusedEvents |= SceneObject::kTriggerEvent; }
void Component::OnCollision(const Collision&) { pUnusedEvents |= SceneObject::kCollisionEvent; }
void Component::OnAnimationEvent(std::string_view, std::string_view) {}
void Component::OnApplicationFocus(bool) {}
void Component::OnApplicationPause(bool) {}

}  // namespace platform
