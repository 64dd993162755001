#include "app/GameKinds.h"

#include "app/LevelScript.h"
#include "app/LoaderScript.h"
#include "app/StartUpCode.h"
#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsKinds.h"
#include "platform/render/RenderKinds.h"
#include "platform/ui/InterfaceKinds.h"
#include "services/ServiceKinds.h"

void RegisterGameKinds() {
    platform::RegisterRenderKinds();
    platform::RegisterPhysicsKinds();
    platform::RegisterAudioComponents();
    platform::RegisterInterfaceKinds();
    RegisterServiceKinds();
    using platform::KindFields;
    using platform::TypeRegistry;
    TypeRegistry::RegisterComponent<StartUpCode>(
        "StartUpCode",
        KindFields<StartUpCode>().Add("globalsText", &StartUpCode::globalsText).Add("sharedText", &StartUpCode::sharedText));
    TypeRegistry::RegisterComponent<LoaderScript>("LoaderScript");
    TypeRegistry::RegisterComponent<LevelScript>("LevelScript");
}
