/*
 * Gives panels null-tolerant access to their layout and to the shared services. The path helpers
 * build on Child, and a path that leads nowhere yields null or no action. Sound, Fade and Select
 * pass their argument on to the audio manager or the interface controller and do nothing while
 * that is absent.
 */
#include "ui/PanelParts.h"

#include "audio/AudioManager.h"
#include "data/Data.h"
#include "game/InterfaceController.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "localization/VLocalize.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GenericFunctionsScript.h"

namespace panel {

platform::SceneObject* Child(platform::SceneObject& aObject, std::string_view aPath) {
    platform::Transform* found = aObject.transform().Find(aPath);
    return found ? &found->sceneObject() : nullptr;
}

// The component is taken from the object at the path itself; null means that either the object or
// its Text is missing.
platform::Text* TextOf(platform::SceneObject& aObject, std::string_view aPath) {
    platform::SceneObject* child = Child(aObject, aPath);
    return child ? child->GetComponent<platform::Text>() : nullptr;
}

platform::Image* ImageOf(platform::SceneObject& aObject, std::string_view aPath) {
    platform::SceneObject* child = Child(aObject, aPath);
    return child ? child->GetComponent<platform::Image>() : nullptr;
}

void SetText(platform::SceneObject& aObject, std::string_view aPath, const std::string& aText) {
    if (platform::Text* text = TextOf(aObject, aPath)) text->SetText(aText);
}

// The localizer takes precedence: it keeps the key and loads the text from it. A label with only a
// Text gets the string for the current language and doesn't remember the key.
void SetLocalized(platform::SceneObject& aObject, std::string_view aPath, const std::string& aKey) {
    platform::SceneObject* child = Child(aObject, aPath);
    if (!child) return;
    if (VLocalize* localize = child->GetComponent<VLocalize>()) {
        localize->Key = aKey;
        localize->LoadKey();
    } else if (platform::Text* text = child->GetComponent<platform::Text>()) {
        text->SetText(VLocalization::Get(aKey));
    }
}

void Show(platform::SceneObject* aObject, bool aShow) {
    if (aObject) aObject->SetActive(aShow);
}

void Show(platform::SceneObject& aObject, std::string_view aPath, bool aShow) {
    Show(Child(aObject, aPath), aShow);
}

void Sound(std::string_view aName) {
    if (Scripts::audioManager) Scripts::audioManager->PlaySFX(aName);
}

void Fade(std::string_view aName) {
    if (InterfaceController* controller = Scripts::interfaceController()) controller->Fade(aName);
}

void Select(platform::SceneObject* aObject) {
    if (InterfaceController* controller = Scripts::interfaceController())
        controller->SetSelectedSceneObject(aObject);
}

// For example, 1234567 gives "$1,234,567".
std::string Money(int aAmount) { return "$" + GenericFunctionsScript::AddSeparatorInInt(aAmount, ","); }

// Data::Shared has to be set before the call. Both entries are checked for their type before they
// are read, so a "MusicVolume" stored as anything but a float also gives 1.
float MenuMusicVolume() {
    if (const DicEntry* misc = Data::Shared->Find("Misc"); misc && misc->type() == EntryType::DICT)
        if (const DicEntry* entry = misc->d().Find("MusicVolume"); entry && entry->type() == EntryType::FLOAT)
            return entry->f();
    return 1.0f;
}

}  // namespace panel
