/*
 * Ties each service component's name to its class and to the members a document can set. The
 * strings are what documents refer to, so changing one breaks the documents that use it, while a
 * renamed class or member can keep its string.
 */
#include "services/ServiceKinds.h"

#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"
#include "services/AnalyticsTracker.h"
#include "services/AutoDestruct.h"
#include "services/RotateAround.h"

// Has to run before a document that names one of these kinds is read.
void RegisterServiceKinds() {
    using platform::KindFields;
    using platform::TypeRegistry;
    TypeRegistry::RegisterComponent<AutoDestruct>(
        "AutoDestruct", KindFields<AutoDestruct>().Add("time", &AutoDestruct::time));
    TypeRegistry::RegisterComponent<RotateAround>("RotateAround",
                                                  KindFields<RotateAround>()
                                                      .Add("menuCharacter", &RotateAround::menuCharacter)
                                                      .Add("offsetY", &RotateAround::offsetY));
    TypeRegistry::RegisterComponent<AnalyticsTracker>(
        "AnalyticsTracker", KindFields<AnalyticsTracker>().Add("eventName", &AnalyticsTracker::eventName));
}
