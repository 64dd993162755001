#pragma once
// The results screen after a completed mission. The first time it shows after the game scene is
// loaded it stops every sound, hides all its parts and reveals them one by one with sounds: the
// header, a comment, the score (and a new high score), the time, the three secondary objectives,
// the cash with the mission's reward, and then the buttons (continue and quit, or the way to the
// end of the game after the last mission), the rewarded offers and the rate button. At its end
// the user save is written. The score and the cash count up to their values in half a second.
#include <string>

#include "game/CashDisplay.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

class ResultsPanel : public platform::Component, public CashDisplay {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    // The parts, found below the panel by the layout's names.
    ObjectRef filter, cash, time, header, score, newHighscore, quitButton, continueButton, submitButton,
        earnButton, rateButton, doubleReward, doubleRewardBackground, endGameButton, progress;
    platform::Ref<platform::Text> timeValueText, comment, rewardText;

    // Shows the cash (after a rewarded video paid some) with its sound.
    void UpdateCash() override;
    bool sequenceRunning() const { return pSequence.IsRunning(); }
    // Whether the sequence has run to its end (the buttons are shown).
    bool sequenceEnded() const { return pEnded; }

private:
    void OnCreate() override;
    void OnEnable() override;
    platform::Sequence ResultsPanelSequence();
    platform::Sequence ProgressSequence();
    // Counts the label up from aFrom to aTo (as money or as a number).
    platform::Sequence CountUp(platform::Ref<platform::Text> aLabel, int aFrom, int aTo, bool aMoney);
    void ShowButtons();

    bool pBuilt = false;
    bool pEnded = false;
    // The rating panel as the controller left it on the way in (shown when the promotion asks
    // for a rating): it comes back with the buttons.
    bool pRateAsked = false;
    platform::SequenceHandle pSequence{};
    platform::SequenceHandle pCashCount{};
};
