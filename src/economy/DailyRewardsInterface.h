#pragma once
// The daily-reward window of the main menu: the row of day tiles, the claim and close buttons, the
// countdown to the next prize, the prize pop-up and (for developers) buttons that move the clock.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiEvent.h"

namespace platform {
class Button;
class Image;
class ScrollRect;
class SceneObject;
class Text;
}  // namespace platform
class DailyRewardUI;
class DailyRewards;

class DailyRewardsInterface : public platform::Component {
public:
    platform::Ref<platform::SceneObject> dailyRewardPanel;
    platform::Ref<platform::SceneObject> dailyRewardTemplate;
    bool isDebug = false;
    platform::Ref<platform::SceneObject> panelDebug;
    platform::Ref<platform::Button> buttonAdvanceDay;
    platform::Ref<platform::Button> buttonAdvanceHour;
    platform::Ref<platform::Button> buttonReset;
    platform::Ref<platform::Button> buttonReloadScene;
    platform::Ref<platform::SceneObject> panelReward;
    platform::Ref<platform::Text> textReward;
    platform::Ref<platform::Button> buttonCloseReward;
    platform::Ref<platform::Image> imageReward;
    platform::Ref<platform::Button> buttonClaim;
    platform::Ref<platform::Button> buttonClose;
    platform::Ref<platform::Button> buttonCloseWindow;
    platform::Ref<platform::Text> textTimeDue;
    platform::Ref<platform::SceneObject> dailyRewardsGroup;
    platform::Ref<platform::ScrollRect> scrollRect;
    // The main menu's panel, told to show the cash again after a prize.
    platform::Ref<platform::SceneObject> menuPanel;
    bool readyToClaim = false;
    std::vector<platform::Ref<DailyRewardUI>> dailyRewardsUI;
    platform::Ref<DailyRewards> dailyRewards;

    void UpdateUI();
    void UpdateCash();
    // The window's buttons.
    void OnClaim();
    void OnCloseReward();
    void OnClose();
    void OnAdvanceDay();
    void OnAdvanceHour();
    void OnReset();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    // Finds the rewards on the object and listens to their claims and start, once.
    void Subscribe();
    void OnInitialize(bool aError);
    void OnClaimPrize(int aDay);
    void InitializeDailyRewardsUI();
    void SnapToReward();
    void CheckTimeDifference();
    void Show(platform::SceneObject* aObject, bool aShow);

    platform::UiEvent<int>::ListenerId pClaimListener = 0;
    platform::UiEvent<bool, std::string>::ListenerId pInitializeListener = 0;
    platform::UiEvent<>::ListenerId pNothingListener = 0;
    platform::UiEvent<int>::ListenerId pCompletedListener = 0;
    bool pSubscribed = false;
};
