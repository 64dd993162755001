#pragma once
// The item-for-a-video offer (on "MyEdit"): on the way into a mission (start mode), before a retry
// or a continue, the panel offers one shop item the player has not bought, lent for the next
// mission in return for the sponsor screen. Declining, or a sponsor screen that fails, goes the
// way the mode goes (start: leave the menu into the game; continue: the next mission; retry: the
// same mission again); when every offered item is owned the panel is not shown and the way on is
// taken at once.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

class RewardedVideosMain : public platform::Component {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    ObjectRef videoUpgradePanel, itemImage;
    platform::Ref<platform::Text> titleText;
    // The item pictures, named after the shop items they stand for, and their display names.
    std::vector<ObjectRef> itemSprite;
    std::vector<std::string> itemName;
    // Screens hidden while the panel shows (by name below the interface root).
    std::vector<std::string> toDisableNames{"MissionSelectPanel", "PausePanel", "GameOverPanel",
                                            "ResultsPanel", "OptionsPanel"};
    std::vector<ObjectRef> toDisable;
    std::string currentItemName;
    bool boolStartLevel = true;
    bool boolContinue = false;
    bool boolRetry = false;

    // Opens the panel: "" on the way into a mission, "Continue", "Retry".
    void SetPanelActive(std::string_view aMode = "");
    void OnWatchVideoClicked();
    void OnNotWatchVideoClicked();
    bool panelShown() const;

private:
    void Start() override;
    void FindParts();
    bool AllOwned() const;
    void Offer(std::size_t aIndex);
    void PickRandom();
    // The way on of the current mode (declining the offer).
    void GoOn(bool aHidePanel);

    bool pFound = false;
};
