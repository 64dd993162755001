#include "services/ServiceKinds.h"

#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"
#include "services/AutoDestruct.h"
#include "services/CameraScript.h"
#include "services/PauseFreeCamera.h"
#include "services/PoolVisualizer.h"
#include "services/RotateAround.h"
#include "services/SkyboxCameraScript.h"
#include "services/VLocalize.h"

void RegisterServiceKinds() {
    using platform::KindFields;
    using platform::TypeRegistry;
    TypeRegistry::RegisterComponent<AutoDestruct>(
        "AutoDestruct", KindFields<AutoDestruct>().Add("time", &AutoDestruct::time));
    TypeRegistry::RegisterComponent<RotateAround>("RotateAround",
                                                  KindFields<RotateAround>()
                                                      .Add("menuCharacter", &RotateAround::menuCharacter)
                                                      .Add("offsetY", &RotateAround::offsetY));
    TypeRegistry::RegisterComponent<PoolVisualizer>("PoolVisualizer");
    TypeRegistry::RegisterComponent<VLocalize>("VLocalize",
                                               KindFields<VLocalize>().Add("Key", &VLocalize::Key));
    // The game camera's component is added by CameraManager::AddCamera, never by a document.
    TypeRegistry::RegisterComponent<CameraScript>("CameraScript");
    TypeRegistry::RegisterComponent<SkyboxCameraScript>(
        "SkyboxCameraScript",
        KindFields<SkyboxCameraScript>().Add("verticalOffset", &SkyboxCameraScript::verticalOffset));
    TypeRegistry::RegisterComponent<PauseFreeCamera>("PauseFreeCamera",
                                                     KindFields<PauseFreeCamera>()
                                                         .Add("turnSpeed", &PauseFreeCamera::turnSpeed)
                                                         .Add("panSpeed", &PauseFreeCamera::panSpeed)
                                                         .Add("zoomSpeed", &PauseFreeCamera::zoomSpeed));
    RegisterTweenKinds();
}
