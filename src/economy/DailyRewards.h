#pragma once
// The daily rewards' claims: one prize a calendar day, in the order of the rewards (the Reward
// components on this object's children). Claiming on consecutive days walks the row, a gap of two
// days or more starts it again at day 1, and after the last day comes day 1. The claim history is
// kept in the key-value store ("LastRewardTime", "LastReward", "DebugTime").
#include <vector>

#include "economy/DailyRewardsCore.h"
#include "platform/core/Ref.h"

class AnalyticsTracker;
class Reward;

class DailyRewards : public DailyRewardsCore {
public:
    std::vector<platform::Ref<Reward>> rewards;
    DateTime lastRewardTime{};
    int availableReward = 0;  // the day that can be claimed now (from 1), 0 for none
    int lastReward = 0;       // the day claimed last
    bool keepOpen = true;
    platform::UiEvent<int> onClaimPrize;
    // Published by a check that finds nothing to claim today, once the clock has started (the
    // window closes).
    platform::UiEvent<> onNothingToClaim;
    // Published at the end of every claim, after its grant and the save (the menu shows the cash).
    platform::UiEvent<int> onClaimCompleted;
    platform::Ref<AnalyticsTracker> analyticsTracker;
    TimeSpan debugTime{};  // a developer's offset added to the clock

    void InitializeTimer();
    void CheckRewards();
    void ClaimPrize();
    // Until the next claim: the last claim plus a day less the clock (negative once due).
    TimeSpan GetTimeDifference() const;
    // The prize of a day (from 1), or nullptr.
    const Reward* GetReward(int aDay) const;
    // Forgets the claims (the developer's reset).
    void Reset();
    int rewardCount() const { return static_cast<int>(rewards.size()); }

private:
    void OnCreate() override;
    void Start() override { InitializeTimer(); }
    void OnApplicationPause(bool aPaused) override;
    void LoadDebugTime();

    bool pClockStarted = false;
};
