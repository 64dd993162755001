#include "ui/Minimap.h"

#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/resources/Assets.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "services/AtlasManager.h"
#include "services/GenericFunctionsScript.h"
#include "ui/Map.h"
#include "ui/MinimapIcon.h"

using platform::SceneObject;

void Minimap::OnCreate() {
    if (!minimapIconsTransform)
        minimapIconsTransform = GenericFunctionsScript::FindChild(&sceneObject(), "Icons");
}

void Minimap::OnEnable() { current = platform::Ref<Minimap>(this); }

void Minimap::OnDisable() {
    if (current.Get() == this) current.Reset();
}

void Minimap::Start() {
    if (!map) map = Scripts::map.Get();
    if (!map) platform::Log::Error("[Minimap] Map script not assigned!");
    if (!minimapIconsTransform) platform::Log::Error("[Minimap] MinimapIconsTransform script not assigned!");
}

void Minimap::Update() {
    if (!map) map = Scripts::map.Get();
    if (Map* found = map.Get()) minimapViewRadius = found->mapCameraSize;
}

void Minimap::CreateMinimapIcon(SceneObject& anObject, std::string_view aType) {
    if (!pTemplateTried) {
        pTemplateTried = true;
        pIconTemplate = platform::Resources::LoadTemplate("Prefabs/2D/MinimapIcon_Prefab");
    }
    if (!pIconTemplate) {
        platform::Log::Warning("[Minimap] MinimapIcon_Prefab not loaded!");
        return;
    }
    SceneObject& made = platform::Instantiate(*pIconTemplate, minimapIconsTransform.Get());
    MinimapIcon& icon = made.AddComponent<MinimapIcon>();
    icon.minimap = platform::Ref<Minimap>(this);
    icon.itemTransform = &anObject;
    if (Map* found = map.Get()) icon.mapTargetTransform = found->mapTargetTransform;
    icon.image = made.GetComponentInChildren<platform::Image>(true);
    if (platform::Image* image = icon.image.Get()) {
        const std::string sprite = "MinimapIcon" + std::string(aType);
        if (AtlasManager::tolvek2MinimapIconsAtlas) {
            if (auto found = AtlasManager::tolvek2MinimapIconsAtlas->Get(sprite)) image->SetSprite(found);
        }
    }
    made.SetName(std::string(aType) + "MinimapIcon");
}
