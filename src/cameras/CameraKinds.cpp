/*
 * Registers three camera components under their text names, together with the members a document
 * may set on two of them. It has to run before a document that names one of these kinds is read.
 */
#include "cameras/CameraKinds.h"

#include "cameras/CameraScript.h"
#include "cameras/PauseFreeCamera.h"
#include "cameras/SkyboxCameraScript.h"
#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"

void RegisterCameraKinds() {
    using platform::KindFields;
    using platform::TypeRegistry;
    // The game camera's component is added by CameraManager::AddCamera, never by a document.
    TypeRegistry::RegisterComponent<CameraScript>("CameraScript");
    // The offset is the only member open to documents.
    TypeRegistry::RegisterComponent<SkyboxCameraScript>(
        "SkyboxCameraScript",
        KindFields<SkyboxCameraScript>().Add("verticalOffset", &SkyboxCameraScript::verticalOffset));
    // Only the three speeds are listed; cameraScriptToDisable is filled in code by
    // CameraManager::AddCamera.
    TypeRegistry::RegisterComponent<PauseFreeCamera>("PauseFreeCamera",
                                                     KindFields<PauseFreeCamera>()
                                                         .Add("turnSpeed", &PauseFreeCamera::turnSpeed)
                                                         .Add("panSpeed", &PauseFreeCamera::panSpeed)
                                                         .Add("zoomSpeed", &PauseFreeCamera::zoomSpeed));
}
