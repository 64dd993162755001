/*
 * Counts each triggered event and logs it with the object's name.
 */
#include "services/AnalyticsTracker.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void AnalyticsTracker::TriggerEvent() {
    ++pTriggered;
    platform::Log::Info("[Analytics] " + sceneObject().name() + ": " + eventName);
}
