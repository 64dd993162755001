/*
 * Fits the map camera's output to the minimap's place on the HUD and makes pointers for items.
 * Start and Update pick up the Map from Scripts, Update copies its camera size as the view radius
 * that MinimapIcon compares distances with, and LateUpdate sets the camera's rectangle and
 * switches it on. OnDisable switches the camera off again.
 */
#include "ui/Minimap.h"

#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/resources/Assets.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/AtlasManager.h"
#include "services/GenericFunctionsScript.h"
#include "ui/Map.h"
#include "ui/MinimapIcon.h"

using platform::SceneObject;

void Minimap::OnCreate() {
    if (!minimapIconsTransform)
        minimapIconsTransform = GenericFunctionsScript::FindChild(&sceneObject(), "Icons");
    pView = GenericFunctionsScript::FindChild(&sceneObject(), "MapView");
    if (!pView) pView = &sceneObject();
}

void Minimap::LateUpdate() {
    Map* found = map.Get();
    platform::Camera* camera = found ? found->mapCamera.Get() : nullptr;
    SceneObject* view = pView.Get();
    if (!camera || !view) return;
    // Reached only with a camera at hand, so the placeholder pictures stay up until there is
    // something to take their place; it then happens once.
    if (!pPlaceholdersHidden) {
        pPlaceholdersHidden = true;
        for (SceneObject* placeholder : {&sceneObject(), view})
            if (auto* image = placeholder->GetComponent<platform::Image>()) image->SetEnabled(false);
    }
    const platform::RectTransform* rect = view->GetComponent<platform::RectTransform>();
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    if (!rect || width <= 0.0f || height <= 0.0f) return;
    const platform::Rect screen = rect->screenRect();
    // The camera takes fractions of the screen, not pixels: on 1600 by 900, a view at (1200, 675)
    // sized 300 by 225 becomes 0.75, 0.75, 0.1875, 0.25.
    camera->rect = {screen.x / width, screen.y / height, screen.width / width, screen.height / height};
    // The map camera draws only into a minimap that is shown (the HUD hides it during its opening
    // and behind the end screens).
    if (!camera->enabled()) camera->SetEnabled(true);
}

void Minimap::OnEnable() { current = platform::Ref<Minimap>(this); }

void Minimap::OnDisable() {
    // Another minimap may have been enabled since and taken the place; it must keep it.
    if (current.Get() == this) current.Reset();
    if (Map* found = map.Get())
        if (platform::Camera* camera = found->mapCamera.Get()) camera->SetEnabled(false);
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
    // The template is tried once; after a failed load each call only logs and returns.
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
    // Just a starting value: the pointer's Update reads the target from the map again.
    if (Map* found = map.Get()) icon.mapTargetTransform = found->mapTargetTransform;
    icon.image = made.GetComponentInChildren<platform::Image>(true);
    if (platform::Image* image = icon.image.Get()) {
        const std::string sprite = "MinimapIcon" + std::string(aType);
        if (AtlasManager::tolvek2MinimapIconsAtlas) {
            // Without the atlas or a matching sprite the template's own picture stays.
            if (auto found = AtlasManager::tolvek2MinimapIconsAtlas->Get(sprite)) image->SetSprite(found);
        }
    }
    made.SetName(std::string(aType) + "MinimapIcon");
}
