/*
 * Gives the advertising components null-tolerant access to the interface and pays out what the
 * offers promise. The lookups return nullptr for a missing part, and Show, Wire and TextOf accept
 * that, so callers can chain them without checks. The two grants follow one pattern: change the
 * data in memory, save it through a transaction, and undo the change if the save or the commit
 * fails.
 */
#include "ads/AdsParts.h"

#include "audio/AudioManager.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "game/CashDisplay.h"
#include "game/Saturating.h"
#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using platform::SceneObject;

namespace ads {

SceneObject* Interface() { return SceneObject::Find("Interface"); }

SceneObject* Child(SceneObject* aObject, std::string_view aPath) {
    if (!aObject) return nullptr;
    platform::Transform* found = aObject->transform().Find(aPath);
    return found ? &found->sceneObject() : nullptr;
}

SceneObject* Part(std::string_view aPath) { return Child(Interface(), aPath); }

// Searches depth first: the object itself, then each child with everything below it before the
// next child. A deep match under the first child therefore wins over a direct second child of that
// name.
SceneObject* Descendant(SceneObject* aObject, std::string_view aName) {
    if (!aObject) return nullptr;
    if (aObject->name() == aName) return aObject;
    platform::Transform& transform = aObject->transform();
    for (int i = 0; i < transform.childCount(); ++i)
        if (SceneObject* found = Descendant(&transform.GetChild(i)->sceneObject(), aName)) return found;
    return nullptr;
}

platform::Text* TextOf(SceneObject* aObject) {
    if (!aObject) return nullptr;
    if (auto* text = aObject->GetComponent<platform::Text>()) return text;
    return aObject->GetComponentInChildren<platform::Text>(true);
}

void Show(SceneObject* aObject, bool aShow) {
    if (aObject) aObject->SetActive(aShow);
}

void PlaySound(std::string_view aName) {
    if (Scripts::audioManager) Scripts::audioManager->PlaySFX(aName);
}

void Wire(SceneObject* aObject, const std::string& aKey, std::function<void()> aAction) {
    if (!aObject) return;
    if (auto* button = aObject->GetComponent<platform::Button>())
        button->onClick.AddListenerOnce(aKey, std::move(aAction));
}

void RefreshCash() {
    for (const char* path : {"ResultsPanel", "MenuPanel"})
        if (SceneObject* panel = Part(path))
            for (platform::Component* component : panel->GetComponents<platform::Component>())
                if (auto* display = dynamic_cast<CashDisplay*>(component)) display->UpdateCash();
}

bool GrantCash(int aAmount, std::string_view aWhat) {
    // The old amount is kept instead of subtracting aAmount later: where SaturatingAdd has stopped
    // at its limit, a subtraction would take away more than was added.
    const int before = GameData::cash;
    GameData::cash = SaturatingAdd(GameData::cash, aAmount);
    platform::KeyValueStore::Transaction grant;
    if (!UserData::Save(grant) || !grant.Commit()) {
        GameData::cash = before;
        platform::Log::Error("[Ads] The cash of " + std::string(aWhat) + " could not be stored: not paid.");
        return false;
    }
    return true;
}

bool LendItem(const std::string& aItem) {
    // The item goes to the end of the list, so pop_back takes back exactly this entry, even if the
    // same item was already there.
    GameData::boughtShopItems.push_back(aItem);
    platform::KeyValueStore::Transaction loan;
    loan.SetString("TemporaryItem", aItem);
    if (!UserData::Save(loan) || !loan.Commit()) {
        GameData::boughtShopItems.pop_back();
        platform::Log::Error("[Ads] The loan of " + aItem + " could not be stored: not lent.");
        return false;
    }
    return true;
}

}  // namespace ads
