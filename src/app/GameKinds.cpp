#include "app/GameKinds.h"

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
}
