#pragma once
// Small helpers the panels share: children by path (inactive ones too), texts, showing and the
// sounds of the interface.
#include <string>
#include <string_view>

namespace platform {
class SceneObject;
class Text;
class Image;
class Button;
}  // namespace platform

namespace panel {

platform::SceneObject* Child(platform::SceneObject& aObject, std::string_view aPath);
platform::Text* TextOf(platform::SceneObject& aObject, std::string_view aPath);
platform::Image* ImageOf(platform::SceneObject& aObject, std::string_view aPath);
void SetText(platform::SceneObject& aObject, std::string_view aPath, const std::string& aText);
// The localized text of aKey on the label at aPath, kept on the label's localizer (if it has one)
// so a change of language shows it again.
void SetLocalized(platform::SceneObject& aObject, std::string_view aPath, const std::string& aKey);
void Show(platform::SceneObject* aObject, bool aShow);
void Show(platform::SceneObject& aObject, std::string_view aPath, bool aShow);
void Sound(std::string_view aName);
void Fade(std::string_view aName);
void Select(platform::SceneObject* aObject);
// "$" and the amount with "," between groups of three digits.
std::string Money(int aAmount);
// The level of the menus' and the results' music: the shared data's "Misc" music volume (1 when
// it is missing).
float MenuMusicVolume();

}  // namespace panel
