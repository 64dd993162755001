/*
 * Counts each trigger, then records eventName under the owning object's name.
 */
#include "services/AnalyticsTracker.h"

#include "platform/core/SceneObject.h"
#include "platform/services/Analytics.h"

void AnalyticsTracker::TriggerEvent() {
    ++pTriggered;
    platform::Analytics::Record(sceneObject().name(), eventName);
}
