/*
 * Runs the top-down map: a camera that follows the hero or his vehicle, and icons for characters,
 * pick-ups, shop signs and destructibles. Managers announce new objects through listeners held
 * while the map is enabled, and each announcement leads to CreateMapIcon. There the type and the
 * mission's target decide the icon's name, and the name's record gives the prefab and scale. Icons
 * also meant for the minimap are passed on, or wait in a list until FindMinimap finds one.
 */
#include "ui/Map.h"

#include <algorithm>

#include "characters/CharacterManager.h"
#include "characters/Tolvek.h"
#include "combat/DestructibleManager.h"
#include "data/DataError.h"
#include "data/GameData.h"
#include "economy/PickUpManager.h"
#include "economy/ShopItemManager.h"
#include "game/Scripts.h"
#include "game/VehicleAccess.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/resources/Assets.h"
#include "platform/resources/Resources.h"
#include "services/GenericFunctionsScript.h"
#include "ui/MapIcon.h"
#include "ui/MapIconData.h"
#include "ui/Minimap.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

bool Contains(std::string_view aText, std::string_view aPart) {
    return aText.find(aPart) != std::string_view::npos;
}

bool Bought(std::string_view anItem) {
    const auto& bought = GameData::boughtShopItems;
    return std::find(bought.begin(), bought.end(), anItem) != bought.end();
}

void SetLayerRecursively(SceneObject& anObject, int aLayer) {
    for (SceneObject* object : anObject.Subtree()) object->SetLayer(aLayer);
}

}  // namespace

// The mission's target is tested first, so it beats the shop item rules below. With the target
// "Enemy", a type needs only to contain that word, and "Traffic" leaves out types containing
// "Light". An empty result means no icon.
std::string Map::IconNameFor(std::string_view aType, std::string_view aMissionTarget, bool aVehicle) {
    const bool target =
        (!aMissionTarget.empty() && aType == aMissionTarget) ||
        (aMissionTarget == "Enemy" && Contains(aType, "Enemy")) ||
        (aMissionTarget == "Building" && Contains(aType, "Building")) ||
        (aMissionTarget == "Traffic" && Contains(aType, "Traffic") && !Contains(aType, "Light")) ||
        (aMissionTarget == "Unit" && aVehicle);
    if (target) return "Target";
    if (Contains(aType, "Safe") && Bought("ShopItem8")) return "Safe";
    if ((Contains(aType, "BeverageMachine") || Contains(aType, "ColdOne")) && !Bought("ShopItem11"))
        return {};
    return std::string(aType);
}

// Steps through 1 to 99 and starts again at 1: from 0 comes 1, from 98 comes 99, and from 99 the
// sum reaches 100 and wraps. Neighbouring icons thus lie at different heights and do not share a
// plane where they overlap.
float Map::NextDepth(float aDepth) {
    const float next = aDepth + 1.0f;
    return next >= 100.0f ? 1.0f : next;
}

void Map::OnCreate() {
    Scripts::map = platform::Ref<Map>(this);
    mapLayer = platform::Layer::Map;
    SetLayerRecursively(sceneObject(), mapLayer);
    if (Tolvek* hero = Scripts::tolvek.Get()) {
        // With a dead hero there is no target, and LateUpdate leaves the camera where it is.
        mapTargetTransform = hero->characterData.playerDead ? nullptr : &hero->sceneObject();
    } else {
        platform::Log::Info("[Map] Could not find Tolvek in Scripts!");
    }
    mapPlaneTransform = GenericFunctionsScript::FindChild(&sceneObject(), "MapPlane");
    if (!mapPlaneTransform) platform::Log::Warning("[Map] Plane not found!");
    mapCameraTransform = GenericFunctionsScript::FindChild(&sceneObject(), "MapCamera");
    if (!mapCameraTransform) {
        platform::Log::Warning("[Map] CameraTransform not found!");
    } else {
        mapCamera = mapCameraTransform->GetComponent<platform::Camera>();
        if (!mapCamera) platform::Log::Warning("[Map] Camera component not found!");
    }
    if (platform::Camera* camera = mapCamera.Get()) {
        // A mask with the map layer's bit alone, so this camera draws nothing of the city.
        camera->cullingMask = 1u << static_cast<unsigned>(mapLayer);
        // The plane and the icons lie near the far end of the camera's view; the quality level's
        // draw distance shortens the view of the city, never the map's own layer.
        camera->layerCullDistances[static_cast<std::size_t>(mapLayer)] = camera->drawnFarClipPlane();
        // Off until a shown minimap gives it its place on the screen.
        camera->SetEnabled(false);
    }
    mapIconsTransform = GenericFunctionsScript::FindChild(&sceneObject(), "MapIcons");
    if (!mapIconsTransform) platform::Log::Warning("[Map] Icons not found!");
    pDefaultIcon = platform::Resources::LoadTemplate("Prefabs/2D/MapIconTarget_Prefab");
    if (!pDefaultIcon) platform::Log::Warning("[Map] Could not load MapIconDefault_Prefab!");
    mapIconDepth = 0.0f;
    FindMinimap();
    if (!minimap) platform::Log::Info("[Map] Minimap not found!");
}

void Map::OnEnable() {
    // A second subscription would overwrite the stored handles, and the first listeners could then
    // no longer be removed.
    if (pSubscribed) return;
    // The listener holds a Ref and checks it on each call, so an announcement after the map is
    // gone does nothing.
    platform::Ref<Map> self = this;
    auto icon = [self](SceneObject& anObject, std::string_view aType) {
        if (Map* map = self.Get()) map->CreateMapIcon(anObject, aType);
    };
    pCharacterListener = CharacterManager::onCharacterAdded.AddListener(icon);
    pPickUpListener = PickUpManager::onPickUpAdded.AddListener(icon);
    pSignListener = ShopItemManager::onSignShown.AddListener(icon);
    pDestructibleListener = DestructibleManager::onDestructibleAdded.AddListener(icon);
    pSubscribed = true;
}

void Map::OnDisable() {
    if (!pSubscribed) return;
    CharacterManager::onCharacterAdded.RemoveListener(pCharacterListener);
    PickUpManager::onPickUpAdded.RemoveListener(pPickUpListener);
    ShopItemManager::onSignShown.RemoveListener(pSignListener);
    DestructibleManager::onDestructibleAdded.RemoveListener(pDestructibleListener);
    pSubscribed = false;
}

void Map::OnDestroy() {
    // Clears the shared reference only if it still points here, so a map that has since taken its
    // place stays registered.
    if (Scripts::map.Get() == this) Scripts::map.Reset();
}

// The minimap may appear after the map, so this is tried on creation, each frame and before an
// icon is handed over. Once one is found it returns at once.
void Map::FindMinimap() {
    if (minimap) return;
    minimap = Minimap::current;
    if (!minimap) return;
    Minimap& found = *minimap;
    // A minimap that already has a map keeps it.
    if (!found.map) found.map = platform::Ref<Map>(this);
    // Objects destroyed while waiting are skipped, and the list is then emptied so that no icon is
    // made twice.
    for (const Pending& pending : pPendingMinimapIcons)
        if (SceneObject* item = pending.item.Get()) found.CreateMinimapIcon(*item, pending.icon);
    pPendingMinimapIcons.clear();
}

void Map::LateUpdate() {
    FindMinimap();
    // After the hero's death the last target and size stay in use.
    if (Tolvek* hero = Scripts::tolvek.Get(); hero && !hero->characterData.playerDead) {
        SceneObject* vehicle = hero->vehicleData.isInVehicle ? hero->vehicleData.vehicle.Get() : nullptr;
        // Falls back to the hero if he counts as in a vehicle but the vehicle object is gone.
        mapTargetTransform = vehicle ? vehicle : &hero->sceneObject();
        mapCameraSize = vehicle ? kVehicleSize : kOnFootSize;
    }
    SceneObject* target = mapTargetTransform.Get();
    SceneObject* cameraObject = mapCameraTransform.Get();
    if (!target || !cameraObject) return;
    if (platform::Camera* camera = mapCamera.Get()) camera->orthographicSize = mapCameraSize;
    // Over the target at the map's own height, looking down, turned with the target.
    const Vector3 local = transform().InverseTransformPoint(target->transform().position());
    cameraObject->transform().SetLocalPosition(Vector3(local.x, 0.0f, local.z));
    cameraObject->transform().SetLocalEulerAngles(Vector3(90.0f, target->transform().eulerAngles().y, 0.0f));
}

// "None" is looked up like any other type, so an icon appears if a record of that name exists, or
// if the object is a vehicle and the mission's target is "Unit".
void Map::CreateMapIcon(SceneObject& anObject) { CreateMapIcon(anObject, "None"); }

// The name is settled when the icon is made, so a later purchase or a new mission target does not
// change icons already placed. There is no check for an earlier icon, and calling twice for one
// object makes two.
void Map::CreateMapIcon(SceneObject& anObject, std::string_view aType) {
    missionTarget = missionTargetSource ? missionTargetSource() : std::string();
    const bool vehicle = Scripts::vehicleAccess && !Scripts::vehicleAccess->VehicleType(anObject).empty();
    mapIconName = IconNameFor(aType, missionTarget, vehicle);
    // A name without a record is dropped silently, whereas a record that fails to load is logged
    // below.
    if (mapIconName.empty() || !MapIconData::Exists(mapIconName)) return;
    MapIconData data;
    try {
        data = MapIconData::FromRecord(mapIconName);
    } catch (const DataError& error) {
        platform::Log::Error(std::string("[Map] ") + error.what());
        return;
    }
    const auto icon = platform::Resources::LoadTemplate("Prefabs/2D/" + data.prefab + "_Prefab");
    if (!icon) {
        platform::Log::Warning("[Map] Loading BundleAssets/Shared/Prefabs/2D/" + data.prefab +
                               "_Prefab failed!!!");
        return;
    }
    // Advanced only once the prefab has loaded, so failed icons use up no depth.
    mapIconDepth = NextDepth(mapIconDepth);
    SceneObject& made = platform::Instantiate(*icon, mapIconsTransform.Get());
    // The camera draws just this layer, so an icon left on its prefab's layer would not be seen.
    SetLayerRecursively(made, mapLayer);
    MapIcon& mapIcon = made.AddComponent<MapIcon>();
    mapIcon.itemTransform = &anObject;
    made.transform().SetLocalPosition(Vector3(0.0f, mapIconDepth, 0.0f));
    made.transform().SetLocalScale(Vector3(data.scale, 1.0f, data.scale));
    // Named after the type and not the icon chosen, so a "Tank" shown as a target is still
    // "TankMapIcon".
    made.SetName(std::string(aType) + "MapIcon");

    if (data.minimapIcon) {
        FindMinimap();
        if (Minimap* mini = minimap.Get()) {
            mini->CreateMinimapIcon(anObject, mapIconName);
        } else {
            // Stored under the name already worked out, so the minimap later shows the same kind
            // of icon as the map.
            pPendingMinimapIcons.push_back({&anObject, mapIconName});
        }
    }
}
