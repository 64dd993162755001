/*
 * Turns a collider's entry into a named Trigger call on the interface script, letting through one
 * layer and falling back on the object's name.
 */
#include "app/TriggerInterface.h"

#include "app/InterfaceScript.h"
#include "game/Scripts.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

void TriggerInterface::Start() {
    if (triggerName.empty()) triggerName = sceneObject().name();
}

void TriggerInterface::OnTriggerEnter(platform::Collider& aOther) {
    if (aOther.sceneObject().layer() != platform::Layer::Tolvek) return;
    platform::Log::Info("[TriggerInterface] CinematicTrigger activated: " + sceneObject().name());
    // Matters when an entry arrives before Start has filled the name in.
    if (triggerName.empty()) triggerName = sceneObject().name();
    if (InterfaceScript* controller = Scripts::interfaceScript.Get()) controller->Trigger(triggerName);
    sceneObject().SetActive(false);
}
