#pragma once
// The main menu. The first time it shows after the game scene is loaded it builds its title word
// by word with camera shakes, flashes and gunshots, then shows its buttons (later visits in the
// run, and a skip, show everything at once). It shows the player's cash and keeps the main
// theme playing.
#include "game/CashDisplay.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

class MenuPanel : public platform::Component, public CashDisplay {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    ObjectRef titleWord, titleNumber, titleSubtitle, smallPrint;
    ObjectRef shopButton, earnButton, HouseAd, achievementsButton, creditsButton, moreGamesButton, playButton,
        menuSkipButton, quitApplicationButton, privacyButton;
    ObjectRef dailyReward, cash;
    platform::Ref<platform::Text> cashText;

    void SkipMenuPanelSequence();
    void UpdateCash() override;
    void ChangeNavigation();
    bool sequenceRunning() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    platform::Sequence MenuPanelSequence();
    void HideParts();
    void ShowButtons();
    // The house advertisement's slot, when the house advertisement of the menu has its picture.
    void ShowHouseAd();
    static void Shake(float aIntensity);

    bool pBuilt = false;
    platform::SequenceHandle pSequence{};
};
