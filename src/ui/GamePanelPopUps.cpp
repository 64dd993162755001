// The HUD's pick-up pop-ups: one on screen at a time, rising and fading at the side, the kill
// streak awards growing in with their badge.
#include "audio/AudioManager.h"
#include "data/DataError.h"
#include "data/GameData.h"
#include "economy/MedalsManager.h"
#include "economy/PickUpData.h"
#include "economy/PickUpManager.h"
#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/ObjectTree.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Atlas.h"
#include "tweens/ValueTweens.h"
#include "ui/GamePanel.h"
#include "ui/PanelParts.h"
#include "ui/PickUpPopUp.h"

using platform::Log;
using platform::SceneObject;

namespace {

// Long enough for the pop-up's rise and fade; the next pop-up replaces it sooner.
constexpr float kPopUpLife = 2.5f;
// A pop-up with a badge stands this much higher, clear of the one below it.
constexpr float kBadgeRaise = 64.0f;

void StyleText(SceneObject& aPopUp, std::string_view aPath, const std::string& aText, platform::Color aColour,
               platform::Color anOutline) {
    SceneObject* label = panel::Child(aPopUp, aPath);
    if (!label) return;
    label->SetActive(aText != "None");
    if (auto* text = label->GetComponent<platform::Text>()) {
        text->SetText(aText);
        text->SetColor(aColour);
    }
    if (auto* outline = label->GetComponent<platform::Outline>()) outline->effectColor = anOutline;
}

template <class T>
void EnableTweens(SceneObject* anObject, bool anEnabled) {
    if (!anObject) return;
    for (T* tween : anObject->GetComponents<T>()) tween->SetEnabled(anEnabled);
}

}  // namespace

void GamePanel::PickUp(std::string_view aPickUpName, std::int32_t aScore, std::int32_t aCash) {
    PickUpData record;
    try {
        record = PickUpData::FromRecord(aPickUpName);
    } catch (const DataError& error) {
        Log::Error(std::string("[GamePanel] ") + error.what());
        return;
    }
    if (aCash < 0) aCash = record.value * cashMultiplier;
    const hud::PopUpContent popUp = hud::ComposePopUp(aPickUpName, aScore, record, aCash);

    switch (popUp.animation) {
        case hud::PopUpAnimation::Score: Restart(scoreTween); break;
        case hud::PopUpAnimation::Health: Restart(healthTweenScale); break;
        case hud::PopUpAnimation::Weapon: Restart(weaponTween); break;
        case hud::PopUpAnimation::Explosive:
            if (SceneObject* panel = explosive.Get()) panel->SetActive(true);
            Restart(explosiveTween);
            break;
        case hud::PopUpAnimation::Cash:
            Restart(cashTweenScale);
            // The cash was paid when it was collected; the medal follows the most ever held.
            if (MedalsManager* medals = Scripts::medalsManager.get())
                medals->UpdateMedal(MedalsManager::MONEYMAN, GameData::cash);
            break;
        case hud::PopUpAnimation::None: break;
    }
    if (popUp.sound != "None")
        if (AudioManager* audio = Scripts::audioManager.get()) audio->PlaySFX(popUp.sound);

    SceneObject* container = pickUps.Get();
    SceneObject* original = pickUpTemplate.Get();
    if (!popUp.show || !container || !original || !container->activeInHierarchy()) return;
    // One pop-up at a time: the one shown gives way.
    for (SceneObject* shown : SceneObject::FindAllWithTag("PickUpDynamic"))
        if (shown != original && shown->transform().parent() == &container->transform())
            platform::Destroy(shown);

    SceneObject& made = platform::Clone(*original, container);
    made.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* place = made.GetComponent<platform::RectTransform>();
    const auto* from = original->GetComponent<platform::RectTransform>();
    if (place && from) place->SetAnchoredPosition(from->anchoredPosition());
    SceneObject* icon = panel::Child(made, "Icon");
    const bool badge = popUp.icon != "None";
    if (icon) icon->SetActive(badge);
    if (badge) {
        // The award's banner at its own size, over the middle of the pop-up.
        if (auto* image = icon ? icon->GetComponent<platform::Image>() : nullptr) {
            image->SetSprite(tolvek2InterfaceAtlas ? tolvek2InterfaceAtlas->Get(popUp.icon) : nullptr);
            image->SetNativeSize();
        }
        if (auto* banner = icon ? icon->GetComponent<platform::RectTransform>() : nullptr) {
            banner->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            banner->SetPivot({0.5f, 0.0f});
            banner->SetAnchoredPosition({0.0f, 4.0f});
        }
        if (place && from)
            place->SetAnchoredPosition(from->anchoredPosition() + platform::Vector2{0.0f, kBadgeRaise});
        made.transform().SetLocalScale({0.001f, 0.001f, 1.0f});
        EnableTweens<VTweenPosition>(&made, false);
        EnableTweens<VTweenScale>(&made, true);
        EnableTweens<VTweenRotation>(icon, true);
    }
    StyleText(made, "Header", popUp.header, popUp.headerColor, popUp.headerOutline);
    StyleText(made, "Description", popUp.description, popUp.descriptionColor, popUp.descriptionOutline);
    // A pop-up without a header (the score's "+100") says its one line in the middle of the panel.
    if (popUp.header.empty())
        if (SceneObject* line = panel::Child(made, "Description"))
            if (auto* rect = line->GetComponent<platform::RectTransform>()) {
                const SceneObject* header = panel::Child(made, "Header");
                const auto* above = header ? header->GetComponent<platform::RectTransform>() : nullptr;
                const platform::Vector2 at = rect->anchoredPosition();
                if (above) rect->SetAnchoredPosition({at.x, (at.y + above->anchoredPosition().y) * 0.5f});
            }
    made.SetActive(true);
    platform::Destroy(made, kPopUpLife);
}
