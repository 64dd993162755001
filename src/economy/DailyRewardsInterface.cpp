/*
 * Runs the daily-reward window: builds a tile for each reward, shows which day can be claimed and
 * counts down to the next one. DailyRewards holds the state. UpdateUI has it check again and
 * copies the result to the tiles and buttons, while Update moves its clock and watches for the
 * moment the next prize is due. The claim button calls ClaimPrize, whose events come back here to
 * open the prize pop-up and refresh the cash. readyToClaim links the two paths: while it is set,
 * the countdown rests.
 */
#include "economy/DailyRewardsInterface.h"

#include <algorithm>
#include <chrono>

#include "audio/AudioManager.h"
#include "economy/DailyRewardUI.h"
#include "economy/DailyRewards.h"
#include "economy/Reward.h"
#include "game/CashDisplay.h"
#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/ObjectTree.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/AssetSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using platform::SceneObject;

namespace {

void PlaySound(std::string_view aName) {
    if (Scripts::audioManager) Scripts::audioManager->PlaySFX(aName);
}

// A button's click calls aAction on the window while it exists (one listener of the window's own).
void Wire(const platform::Ref<platform::Button>& aButton, platform::Ref<DailyRewardsInterface> aWindow,
          void (DailyRewardsInterface::*aAction)()) {
    if (!aButton) return;
    aButton->onClick.AddListenerOnce("DailyRewardsInterface", [aWindow, aAction] {
        if (DailyRewardsInterface* window = aWindow.Get()) (window->*aAction)();
    });
}

}  // namespace

void DailyRewardsInterface::OnCreate() {
    dailyRewards = GetComponent<DailyRewards>();
    // Hidden until OnInitialize decides whether the window should open.
    Show(dailyRewardPanel.Get(), false);
}

void DailyRewardsInterface::OnEnable() { Subscribe(); }

void DailyRewardsInterface::Subscribe() {
    if (!dailyRewards) dailyRewards = GetComponent<DailyRewards>();
    DailyRewards* rewards = dailyRewards.Get();
    // OnEnable and Start both come here; the flag keeps a second call from adding the listeners
    // twice, which would run each handler twice for one event.
    if (!rewards || pSubscribed) return;
    platform::Ref<DailyRewardsInterface> self = this;
    // The listeners hold a Ref and test it, so an event published after the window is gone does
    // nothing. The returned handles are kept for OnDisable.
    pClaimListener = rewards->onClaimPrize.AddListener([self](int aDay) {
        if (self) self->OnClaimPrize(aDay);
    });
    pInitializeListener = rewards->onInitialize.AddListener([self](bool aError, const std::string&) {
        if (self) self->OnInitialize(aError);
    });
    // Nothing (more) to claim closes the window, but not over the prize just claimed: its pop-up
    // stays until the player has seen it.
    pNothingListener = rewards->onNothingToClaim.AddListener([self] {
        if (!self || !self->dailyRewardPanel) return;
        if (self->panelReward && self->panelReward->activeSelf()) return;
        self->dailyRewardPanel->SetActive(false);
    });
    pCompletedListener = rewards->onClaimCompleted.AddListener([self](int) {
        if (self) self->UpdateCash();
    });
    pSubscribed = true;
}

void DailyRewardsInterface::OnDisable() {
    if (DailyRewards* rewards = dailyRewards.Get(); rewards && pSubscribed) {
        rewards->onClaimPrize.RemoveListener(pClaimListener);
        rewards->onInitialize.RemoveListener(pInitializeListener);
        rewards->onNothingToClaim.RemoveListener(pNothingListener);
        rewards->onClaimCompleted.RemoveListener(pCompletedListener);
    }
    // Cleared so that the next OnEnable adds the listeners again.
    pSubscribed = false;
}

void DailyRewardsInterface::Start() {
    Subscribe();  // the rewards may have come after the window
    // The tiles must exist before UpdateUI at the end of Start, which sets their states.
    InitializeDailyRewardsUI();
    Show(panelDebug.Get(), isDebug);
    if (buttonClose) Show(&buttonClose->sceneObject(), false);
    const platform::Ref<DailyRewardsInterface> self = this;
    Wire(buttonClaim, self, &DailyRewardsInterface::OnClaim);
    Wire(buttonCloseReward, self, &DailyRewardsInterface::OnCloseReward);
    Wire(buttonClose, self, &DailyRewardsInterface::OnClose);
    Wire(buttonCloseWindow, self, &DailyRewardsInterface::OnClose);
    if (isDebug) {
        Wire(buttonAdvanceDay, self, &DailyRewardsInterface::OnAdvanceDay);
        Wire(buttonAdvanceHour, self, &DailyRewardsInterface::OnAdvanceHour);
        Wire(buttonReset, self, &DailyRewardsInterface::OnReset);
        if (buttonReloadScene)
            buttonReloadScene->onClick.AddListenerOnce("DailyRewardsInterface", [] {
                platform::SceneManager::LoadScene(platform::SceneManager::activeSceneName());
            });
    }
    UpdateUI();
}

void DailyRewardsInterface::InitializeDailyRewardsUI() {
    DailyRewards* rewards = dailyRewards.Get();
    if (!rewards || !dailyRewardTemplate || !dailyRewardsGroup) return;
    // Adds to dailyRewardsUI without clearing it, so a second call would double the tiles.
    for (int day = 1; day <= rewards->rewardCount(); ++day) {
        SceneObject& tile = platform::Clone(*dailyRewardTemplate, dailyRewardsGroup.Get());
        tile.SetActive(true);
        tile.transform().SetLocalScale({1, 1, 1});
        auto* ui = tile.GetComponent<DailyRewardUI>();
        if (!ui) continue;
        // Day and reward are set first, because Initialize reads them to fill the texts and the
        // picture.
        ui->day = day;
        ui->reward = rewards->GetReward(day);
        ui->Initialize();
        dailyRewardsUI.emplace_back(ui);
    }
}

void DailyRewardsInterface::OnInitialize(bool aError) {
    if (aError) return;
    // Comes before the test below, which needs the availableReward that this check works out.
    UpdateUI();
    DailyRewards* rewards = dailyRewards.Get();
    if (rewards && (rewards->keepOpen || rewards->availableReward > 0)) Show(dailyRewardPanel.Get(), true);
    // UpdateUI scrolls only when a prize is available; this also covers a window kept open with
    // nothing to claim.
    SnapToReward();
    // Fills in the countdown at once when nothing can be claimed yet.
    CheckTimeDifference();
}

void DailyRewardsInterface::UpdateUI() {
    DailyRewards* rewards = dailyRewards.Get();
    if (!rewards) return;
    // Once the clock has started, a check that finds nothing publishes onNothingToClaim, so this
    // call can itself close the window.
    rewards->CheckRewards();
    const bool available = rewards->availableReward > 0;
    for (const auto& tile : dailyRewardsUI) {
        DailyRewardUI* ui = tile.Get();
        if (!ui) continue;
        // Tested first, because the available day is also greater than lastReward. With lastReward
        // 2 and day 3 available, days 1 and 2 are claimed, 3 can be claimed, and 4 onwards are
        // still to come.
        if (ui->day == rewards->availableReward) ui->state = DailyRewardState::UNCLAIMED_AVAILABLE;
        else if (ui->day > rewards->lastReward) ui->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
        else ui->state = DailyRewardState::CLAIMED;
        ui->Refresh();
    }
    if (buttonClaim) Show(&buttonClaim->sceneObject(), available);
    // The close button takes the place of the claim button, so only one of the two is shown at a
    // time.
    if (buttonClose) Show(&buttonClose->sceneObject(), !available);
    if (available) {
        SnapToReward();
        if (textTimeDue) textTimeDue->SetText("You can claim your reward!");
    }
    // While a prize waits, CheckTimeDifference returns early: the claim text stays and the tiles
    // are not refreshed on each frame.
    readyToClaim = available;
}

void DailyRewardsInterface::Update() {
    DailyRewards* rewards = dailyRewards.Get();
    if (!rewards) return;
    // The clock moves before the countdown is worked out, so the text shows this frame's time.
    rewards->TickTime();
    CheckTimeDifference();
}

void DailyRewardsInterface::CheckTimeDifference() {
    DailyRewards* rewards = dailyRewards.Get();
    if (!rewards || readyToClaim) return;
    const TimeSpan remaining = rewards->GetTimeDifference();
    // Reached 24 hours after the last claim, the same limit at which CheckRewards counts a first
    // whole day, so the UpdateUI below finds a prize.
    if (remaining <= TimeSpan::zero()) {
        readyToClaim = true;
        UpdateUI();
        SnapToReward();
    } else if (textTimeDue) {
        textTimeDue->SetText("Come back in " + DailyRewardsCore::GetFormattedTime(remaining) +
                             " for your next reward");
    }
}

void DailyRewardsInterface::SnapToReward() {
    DailyRewards* rewards = dailyRewards.Get();
    if (!scrollRect || !rewards || dailyRewardsUI.empty()) return;
    // Days count from 1 and tiles from 0, so lastReward is also the index of the day after it:
    // after day 3, index 3 is the tile of day 4. After the last day the index is held at the last
    // tile.
    const std::size_t index = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(rewards->lastReward, 0)), dailyRewardsUI.size() - 1);
    // A tile with sibling index 3 among 8 tiles gives position 3 / 8 = 0.375.
    if (DailyRewardUI* tile = dailyRewardsUI[index].Get())
        scrollRect->SetHorizontalNormalizedPosition(static_cast<float>(tile->sceneObject().siblingIndex()) /
                                                    static_cast<float>(dailyRewardsUI.size()));
}

void DailyRewardsInterface::OnClaim() {
    // The events run inside this call: on return the pop-up has been opened and, if the claim was
    // stored, the cash display refreshed.
    if (DailyRewards* rewards = dailyRewards.Get()) rewards->ClaimPrize();
    readyToClaim = false;
    platform::Log::Info("CLAIM CLICKED");
    UpdateUI();
    PlaySound("Interface/Buy");
}

void DailyRewardsInterface::OnClaimPrize(int aDay) {
    const DailyRewards* rewards = dailyRewards.Get();
    const Reward* prize = rewards ? rewards->GetReward(aDay) : nullptr;
    // Opened before ClaimPrize makes its closing check; the onNothingToClaim listener sees it
    // active and leaves the window open.
    Show(panelReward.Get(), true);
    if (!prize) return;
    if (imageReward && !prize->sprite.empty()) imageReward->SetSprite(platform::SpriteFromKey(prize->sprite));
    if (textReward)
        textReward->SetText(prize->reward > 0
                                ? "You got " + std::to_string(prize->reward) + " " + prize->unit + "!"
                                : "You got " + prize->unit + "!");
}

void DailyRewardsInterface::OnCloseReward() {
    Show(panelReward.Get(), false);
    const DailyRewards* rewards = dailyRewards.Get();
    // That listener did nothing while the pop-up was open, so whether the window stays is settled
    // here, by keepOpen.
    Show(dailyRewardPanel.Get(), rewards && rewards->keepOpen);
    PlaySound("Interface/Back");
}

void DailyRewardsInterface::OnClose() {
    Show(dailyRewardPanel.Get(), false);
    PlaySound("Interface/Back");
}

void DailyRewardsInterface::OnAdvanceDay() {
    // One press after a claim makes the next day available; two presses make 48 hours, and the row
    // starts again at day 1. The offset is stored only with a claim, so a scene reload before that
    // goes back to the stored one.
    if (DailyRewards* rewards = dailyRewards.Get()) rewards->debugTime += std::chrono::hours(24);
    UpdateUI();
}

void DailyRewardsInterface::OnAdvanceHour() {
    if (DailyRewards* rewards = dailyRewards.Get()) rewards->debugTime += std::chrono::hours(1);
    UpdateUI();
}

void DailyRewardsInterface::OnReset() {
    if (DailyRewards* rewards = dailyRewards.Get()) {
        rewards->Reset();
        // Reset deletes the stored keys only; without this the next claim would store the old
        // offset again.
        rewards->debugTime = TimeSpan::zero();
        rewards->lastRewardTime = DateTime::min();
    }
    readyToClaim = false;
}

// Runs from onClaimCompleted, after the new cash has been stored, so the menu does not show a
// grant that was taken back.
void DailyRewardsInterface::UpdateCash() {
    if (!menuPanel) return;
    if (auto* display = menuPanel->GetComponent<CashDisplay>()) display->UpdateCash();
}

void DailyRewardsInterface::Show(SceneObject* aObject, bool aShow) {
    // Accepts nullptr, so callers can pass a panel that the layout leaves unset.
    if (aObject) aObject->SetActive(aShow);
}
