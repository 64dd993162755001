#pragma once
// The rating prompt: a small "rate the game" panel on the results screen when the promotion
// document asks for it, and every third results screen the rating dialog ("Rate", "Later",
// "Never"). The store keeps "Rated" (0 until the player goes to the store, then 10) and
// "RateCounter" (results screens since the dialog was last put off; 999 after "Never", so it is
// never exactly 3 again). Both are harmless with any value.
namespace platform {
class SceneObject;
}

class FRatePanel {
public:
    FRatePanel() = delete;

    static constexpr const char* ratedKey = "Rated";
    static constexpr const char* counterKey = "RateCounter";

    static bool rated();
    // The results screen's step: shows aRatePanel when the promotion asks for a rating and the
    // player has not rated; counts the results screen and opens aRateDialog on the third.
    static void OnResults(platform::SceneObject* aRatePanel, platform::SceneObject* aRateDialog);
    // Opens the store page of this application (the configured store address) and remembers that
    // the player rated; aHide (the panel or dialog) is hidden. Returns whether the page was opened.
    static bool Rate(platform::SceneObject* aHide);
    // The dialog returns after three more results screens.
    static void Later(platform::SceneObject* aDialog);
    static void Never(platform::SceneObject* aDialog);
};
