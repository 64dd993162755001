#pragma once
// What the panels of the interface ask of its controller (which sits above them, in app/): the
// named fades, the selection for keyboard and game-controller navigation, the buttons they hand
// back (a panel's Escape), and the way into the game through the rewarded offer (which, from the
// advertising below the panels, asks for the ways on).
#include <string_view>

namespace platform {
class SceneObject;
}

class InterfaceController {
public:
    virtual ~InterfaceController() = default;

    virtual void Fade(std::string_view aName) = 0;
    // Selects aObject while keyboard or game-controller navigation is in use; nothing otherwise.
    virtual void SetSelectedSceneObject(platform::SceneObject* aObject) = 0;
    virtual void OnButton(std::string_view aName) = 0;
    // The rewarded-offer panel in a mode ("" start, "Retry", "Continue"); without one, the way on
    // that declining it takes.
    virtual void OpenRewardedOffer(std::string_view aMode) = 0;
    // The ways on from the rewarded offer: leave the menu into the game, the next mission, the same
    // mission again.
    virtual void EndMenu() = 0;
    virtual void ContinueGame() = 0;
    virtual void RetryGame() = 0;
    // The options strip shown with the menu and the pause screen.
    virtual platform::SceneObject* optionsStrip() = 0;
    // Whether aPanel (a screen below the interface root) is shown.
    virtual bool IsShown(std::string_view aPanel) = 0;
};
