/*
 * Fills the kind registry by calling one registration function for each folder and then
 * RegisterAppKinds for the scripts of this folder. Each entry ties a name in text to a C++
 * component type and, where given, names of fields to its members. The names are what documents
 * refer to, so changing one here means changing the documents too.
 */
#include "app/GameKinds.h"

#include "ads/AdsKinds.h"
#include "app/InterfaceScript.h"
#include "app/LevelScript.h"
#include "app/LoaderScript.h"
#include "app/StartUpCode.h"
#include "app/TriggerInterface.h"
#include "cameras/CameraKinds.h"
#include "characters/CharacterKinds.h"
#include "combat/CombatKinds.h"
#include "economy/EconomyKinds.h"
#include "localization/LocalizationKinds.h"
#include "missions/MissionKinds.h"
#include "platform/animation/AnimationKinds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsKinds.h"
#include "platform/render/RenderKinds.h"
#include "platform/ui/InterfaceKinds.h"
#include "pools/PoolKinds.h"
#include "services/ServiceKinds.h"
#include "tweens/TweenKinds.h"
#include "ui/UiKinds.h"

namespace {

void RegisterAppKinds() {
    using platform::KindFields;
    using platform::TypeRegistry;
    // Both texts can be set from a document because they are listed here by name and member
    // pointer. A field left out of such a list is not registered by this call.
    TypeRegistry::RegisterComponent<StartUpCode>("StartUpCode",
                                                 KindFields<StartUpCode>()
                                                     .Add("globalsText", &StartUpCode::globalsText)
                                                     .Add("sharedText", &StartUpCode::sharedText));
    // Registered by name alone: no fields are offered for this kind, nor for the next two.
    TypeRegistry::RegisterComponent<LoaderScript>("LoaderScript");
    TypeRegistry::RegisterComponent<LevelScript>("LevelScript");
    TypeRegistry::RegisterComponent<InterfaceScript>("InterfaceScript");
    // The name is the one field offered, so each placed trigger can carry its own.
    TypeRegistry::RegisterComponent<TriggerInterface>(
        "TriggerInterface",
        KindFields<TriggerInterface>().Add("triggerName", &TriggerInterface::triggerName));
}

}  // namespace

// One call a folder, the engine's first, then the game's from the bottom layer up.
void RegisterGameKinds() {
    platform::RegisterRenderKinds();
    platform::RegisterPhysicsKinds();
    platform::RegisterAnimationKinds();
    platform::RegisterAudioComponents();
    platform::RegisterInterfaceKinds();
    RegisterServiceKinds();
    RegisterPoolKinds();
    RegisterLocalizationKinds();
    RegisterTweenKinds();
    RegisterCameraKinds();
    RegisterCombatKinds();
    RegisterCharacterKinds();
    RegisterEconomyKinds();
    RegisterMissionKinds();
    RegisterAdsKinds();
    RegisterUiKinds();
    RegisterAppKinds();
}
