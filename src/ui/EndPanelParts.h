#pragma once
// What the end screens (results, game over, the end of the game) share: the silence they open
// with, hiding their parts, and the labels and objective rows they reveal.
#include <string>

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace endpanel {

// Stops every sound effect and all music.
void Silence();
// Hides every child of aObject (not aObject itself).
void HideChildren(platform::SceneObject& aObject);
// Hides aPart and shows the groups between it and aPanel (which hold nothing else to hide).
void HideInShownGroups(platform::SceneObject& aPart, platform::SceneObject& aPanel);
// Shows the label with the localized text of aKey.
void ShowComment(platform::Text* aComment, const std::string& aKey);
// Shows an objective row ("Text", "Icon" and, where it has one, "Circle"): the text of aKey, white
// with the icon when met, grey with the circle when not.
void ShowObjective(platform::SceneObject& aRow, const std::string& aKey, bool aMet);

}  // namespace endpanel
