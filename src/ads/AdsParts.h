#pragma once
// What the advertising components share: their parts in the interface (found by path below the
// interface root, inactive ones too), button wiring, sounds, the cash displays, and the grants the
// offers pay, each written to the store in one write.
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class SceneObject;
class Button;
class Text;
}  // namespace platform

namespace ads {

// The interface root of the game scene ("Interface"), or nullptr.
platform::SceneObject* Interface();
// A part of the interface by path below its root ("RateDialog/Window/LaterButton"), or nullptr.
platform::SceneObject* Part(std::string_view aPath);
platform::SceneObject* Child(platform::SceneObject* aObject, std::string_view aPath);
// The first descendant of aObject (or aObject itself) called aName, inactive ones included.
platform::SceneObject* Descendant(platform::SceneObject* aObject, std::string_view aName);
platform::Text* TextOf(platform::SceneObject* aObject);
void Show(platform::SceneObject* aObject, bool aShow);
void PlaySound(std::string_view aName);

// Adds aAction to the button on aObject once per key (the controller's own listener stays).
void Wire(platform::SceneObject* aObject, const std::string& aKey, std::function<void()> aAction);

// Shows the cash again wherever it is on screen (the results and the menu).
void RefreshCash();

// Pays aAmount of cash and writes the save at once; on a failed write the cash is taken back and
// false returned (an error in the log names aWhat).
[[nodiscard]] bool GrantCash(int aAmount, std::string_view aWhat);
// Lends aItem for one mission: it joins the bought items and is named under "TemporaryItem", the
// save and the key in one write; on a failed write nothing changes and false is returned.
[[nodiscard]] bool LendItem(const std::string& aItem);

}  // namespace ads
