#pragma once
// The cash-for-a-video offer and the rating dialog (on "MyEdit"). The earn buttons of the menu,
// the results screen and the play screen's panel read "EARN $5k"; a finished sponsor screen pays
// 5000 and the save is written at once. While `onMenu` is set (the name is inverted: it is set
// when play starts) the play screen's earn panel is hidden.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

class Ads : public platform::Component {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    static constexpr int videoCash = 5000;

    std::vector<platform::Ref<platform::Button>> getKButton;
    std::vector<platform::Ref<platform::Text>> getKText;
    ObjectRef panel, rateDialog, rewardedVideoEarnPanel;
    bool onMenu = false;

    void ShowRewardedAd();
    void RateClicked();
    void LaterClicked();
    void NeverClicked();
    void OnTestClicked();
    // The results screen's rate panel button.
    void FRateClicked();

private:
    void Start() override;
    void Update() override;
    void FindParts();

    bool pFound = false;
};
