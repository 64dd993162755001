/*
 * Works out what the mission earned and offers to pay it a second time for a finished rewarded
 * show. OnEnable starts the offer and its countdown; the offer ends when the countdown runs out or
 * the button is clicked, whichever comes first. Whether doubleReward is active serves as the state
 * of the offer: both endings hide it, and a click while it is hidden is ignored.
 */
#include "ads/DoubleRevenue.h"

#include <algorithm>

#include "ads/AdsParts.h"
#include "data/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/Advertising.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::Log;

namespace {

void SetReward(platform::SceneObject* aText, long long aAmount) {
    if (platform::Text* text = ads::TextOf(aText)) text->SetText("REWARD: " + std::to_string(aAmount) + "$");
}

}  // namespace

void DoubleRevenue::FindParts() {
    if (pFound) return;
    pFound = true;
    platform::SceneObject& self = sceneObject();
    doubleReward = ads::Child(&self, "DoubleReward");
    doubleRewardBackground = ads::Child(&self, "DoubleReward/Background");
    rewardText = ads::Child(&self, "RewardText");
    if (doubleRewardBackground) image = doubleRewardBackground->GetComponent<platform::Image>();
    platform::Ref<DoubleRevenue> offer(this);
    ads::Wire(doubleReward.Get(), "DoubleRevenue", [offer] {
        if (offer) offer->OnDoubleClicked();
    });
}

bool DoubleRevenue::offerShown() const { return doubleReward && doubleReward->activeSelf(); }

void DoubleRevenue::OnEnable() {
    FindParts();
    // A stale or edited start cash never makes the reward negative.
    const long long start = platform::KeyValueStore::GetInt("LevelStartCash", GameData::cash);
    // With 12000 in cash and a start of 9500 the reward is 2500; a start of 15000 gives 0. Without
    // the stored key the start equals the cash, so the reward is 0 and no offer is made.
    rewardedCash = static_cast<int>(std::clamp<long long>(GameData::cash - start, 0, GameData::cash));
    SetReward(rewardText.Get(), rewardedCash);
    const bool offer = rewardedCash > 0;
    ads::Show(doubleReward.Get(), offer);
    ads::Show(doubleRewardBackground.Get(), offer);
    ads::Show(rewardText.Get(), true);
    if (offer) pCountdown = StartSequence(Countdown());
}

// A step of 0.075 s from 100 down to 0, counted on the game's clock so that the offer lasts
// 101 steps (about 7.6 s) at any frame rate.
platform::Sequence DoubleRevenue::Countdown() {
    float elapsed = 0.0f;
    // The step is worked out anew from the elapsed time, so a slow frame skips steps instead of
    // stretching the offer. After 0.2 s the quotient 0.2 / 0.075 is cut to 2 and i is 98; from
    // about 7.575 s on it is 101, i is -1 and the loop ends.
    for (int i = 100; i >= 0; i = 100 - static_cast<int>(elapsed / 0.075f)) {
        if (platform::Image* fill = image.Get()) fill->SetFillAmount(static_cast<float>(i) / 100.0f);
        co_await platform::WaitFrames(1);
        elapsed += platform::Time::deltaTime();
    }
    ads::Show(doubleReward.Get(), false);
    ads::Show(doubleRewardBackground.Get(), false);
}

void DoubleRevenue::OnDoubleClicked() {
    if (!offerShown()) return;
    StopSequence(pCountdown);
    ads::Show(doubleReward.Get(), false);
    ads::Show(doubleRewardBackground.Get(), false);
    platform::AdvertisingService& service = platform::Advertising::Service();
    if (!service.IsReady(platform::LocalAdvertising::rewardedPlacement)) return;
    const platform::Ref<DoubleRevenue> self(this);
    // Copied now, because a later OnEnable may change rewardedCash before the result arrives.
    const int reward = rewardedCash;
    service.Show(platform::LocalAdvertising::rewardedPlacement, [self, reward](platform::ShowResult aResult) {
        switch (aResult) {
            case platform::ShowResult::Finished:
                Log::Info("The ad was successfully shown.");
                if (!ads::GrantCash(reward, "the doubled reward")) return;
                ads::RefreshCash();
                // The grant needs no component, only this text does. It shows the mission's reward
                // and the paid one together, 2500 becoming 5000; the long long factor keeps a
                // large reward from overflowing int.
                if (DoubleRevenue* offer = self.Get()) SetReward(offer->rewardText.Get(), 2LL * reward);
                break;
            case platform::ShowResult::Skipped:
                Log::Info("The ad was skipped before reaching the end.");
                break;
            case platform::ShowResult::Failed: Log::Error("The ad failed to be shown."); break;
        }
    });
}
