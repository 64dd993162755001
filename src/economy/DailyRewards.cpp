/*
 * Decides which day's prize can be claimed and grants it. CheckRewards works this out from the
 * stored claim and the clock, and ClaimPrize acts on its result, stores the claim with the
 * player's save, then checks again. The window follows through the events, which are invoked in
 * the middle of these methods, so their order matters. The clock must be set before a check, and
 * the rewards collected before that, since a stored day is tested against their count.
 */
#include "economy/DailyRewards.h"

#include <algorithm>
#include <cmath>

#include "data/Data.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "economy/DailyRewardsInterface.h"
#include "economy/Reward.h"
#include "game/Saturating.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/KeyValueStore.h"
#include "services/AnalyticsTracker.h"

using platform::KeyValueStore;
using platform::Log;

namespace {

constexpr std::string_view kLastRewardTime = "LastRewardTime";
constexpr std::string_view kLastReward = "LastReward";
constexpr std::string_view kDebugTime = "DebugTime";

double Hours(TimeSpan aSpan) { return std::chrono::duration<double, std::ratio<3600>>(aSpan).count(); }

}  // namespace

void DailyRewards::OnCreate() {
    rewards.clear();
    // The order in which the children are returned is the order of the days: the first one is day
    // 1.
    for (Reward* reward : GetComponentsInChildren<Reward>(true)) rewards.emplace_back(reward);
    if (platform::SceneObject* tracker = platform::SceneObject::Find("AnalyticsDailyReward"))
        analyticsTracker = tracker->GetComponent<AnalyticsTracker>();
}

void DailyRewards::InitializeTimer() {
    InitializeDate();
    if (!isErrorConnect) {
        LoadDebugTime();
        CheckRewards();
        onInitialize.Invoke(false, std::string());
    } else {
        onInitialize.Invoke(true, errorMessage);
    }
    // Set last, so that the checks made during initialization, including the one the window makes
    // from onInitialize, do not publish onNothingToClaim.
    pClockStarted = true;
}

void DailyRewards::LoadDebugTime() {
    // The developer clock counts only where its buttons are there to set it.
    const DailyRewardsInterface* window = GetComponent<DailyRewardsInterface>();
    // With the debug buttons off a stored offset is ignored, so it cannot shift a player's clock.
    const std::int64_t stored = window && window->isDebug ? KeyValueStore::GetInt(kDebugTime, 0) : 0;
    debugTime = std::chrono::duration_cast<TimeSpan>(std::chrono::hours(stored));
}

void DailyRewards::OnApplicationPause(bool aPaused) {
    if (aPaused) return;
    // Frame time does not cover the time spent in the background, so the clock is read anew before
    // the check.
    RefreshTime();
    CheckRewards();
}

void DailyRewards::CheckRewards() {
    const std::string stored = KeyValueStore::GetString(kLastRewardTime, "");
    const std::int64_t storedReward = KeyValueStore::GetInt(kLastReward, 0);
    if (storedReward < 0 || storedReward > rewardCount()) {
        // A day the row does not have (a shorter row, an edited store): the row starts again.
        Log::Warning("[DailyRewards] The stored last reward " + std::to_string(storedReward) +
                     " is not a day of the row; it starts again.");
        lastReward = 0;
    } else {
        lastReward = static_cast<int>(storedReward);
    }
    const std::optional<DateTime> last = stored.empty() ? std::nullopt : ParseRoundTrip(stored);
    if (!last) {
        // Never claimed, or a stored time that cannot be read: the row starts at day 1.
        if (!stored.empty()) Log::Warning("[DailyRewards] The stored claim time cannot be read: " + stored);
        availableReward = 1;
        return;
    }
    lastRewardTime = *last;
    const TimeSpan elapsed = now + debugTime - lastRewardTime;
    Log::Info(" Last claim was " + std::to_string(static_cast<long long>(Hours(elapsed))) + " hours ago.");
    // Counts whole 24-hour spans since the claim, not dates: 23 hours give 0 (nothing yet), 30
    // give 1 (the next day of the row), 48 give 2 (the row starts again).
    const long long days = static_cast<long long>(std::fabs(Hours(elapsed)) / 24.0);
    if (days == 0) {
        if (pClockStarted) onNothingToClaim.Invoke();
        Log::Info("No Reward Available");
        availableReward = 0;
    } else if (days == 1) {
        if (lastReward == rewardCount()) {
            availableReward = 1;
            // The row was finished, so it wraps to day 1; with 0 here the window shows no tile as
            // claimed. Only the member changes, the stored day stays until the next claim.
            lastReward = 0;
        } else {
            availableReward = lastReward + 1;
            Log::Info(" Player can claim prize " + std::to_string(availableReward));
        }
    } else {
        availableReward = 1;
        lastReward = 0;
        Log::Info(" Prize reset ");
    }
}

void DailyRewards::ClaimPrize() {
    if (availableReward < 1) {
        Log::Error("Error! The player is trying to claim the same reward twice.");
        CheckRewards();
        return;
    }
    // Kept in a local because the listeners called below may run CheckRewards, which sets
    // availableReward again.
    const int day = availableReward;
    const Reward* prize = GetReward(day);
    // Comes before the grant so that the prize pop-up is already open when the check at the end
    // publishes onNothingToClaim; the window stays open behind it for that reason.
    onClaimPrize.Invoke(day);
    // The claim and what it grants are one write: a kill or a failed disk keeps both or neither.
    const int cashBefore = GameData::cash;
    // The item is appended at the end, so cutting the list back to this size undoes the grant.
    const std::size_t itemsBefore = GameData::boughtShopItems.size();
    bool granted = true;
    if (day == 1 || day == 2 || day == 4 || day == 5 || day == 7) {
        GameData::cash = SaturatingAdd(GameData::cash, prize ? prize->reward : 0);
    } else if ((day == 3 || day == 6 || day == 8) && prize) {
        // An item the player owns already stays owned once (never two of one item).
        const std::string item = prize->SpriteName();
        if (std::find(GameData::boughtShopItems.begin(), GameData::boughtShopItems.end(), item) ==
            GameData::boughtShopItems.end())
            GameData::boughtShopItems.push_back(item);
    } else {
        // A day outside both lists, such as 9, or an item day without a prize. The claim is still
        // committed below, without a new save, so the row moves on.
        granted = false;
        Log::Warning("[DailyRewards] Day " + std::to_string(day) + " grants nothing.");
    }
    KeyValueStore::Transaction claim;
    // The offset is stored in whole hours, which is enough because the debug buttons add 1 or 24
    // hours at a time.
    claim.SetInt(kLastReward, day)
        .SetString(kLastRewardTime, FormatRoundTrip(now + debugTime))
        .SetInt(kDebugTime, std::chrono::duration_cast<std::chrono::hours>(debugTime).count());
    // When the save cannot be composed, Commit is not reached and the claim keys are not written
    // either.
    if ((granted && !UserData::Save(claim)) || !claim.Commit()) {
        GameData::cash = cashBefore;
        GameData::boughtShopItems.resize(itemsBefore);
        Log::Error("[DailyRewards] The reward of day " + std::to_string(day) +
                   " could not be stored: it stays unclaimed");
        CheckRewards();
        return;
    }
    Log::Info(" Reward [" + std::to_string(prize ? prize->reward : 0) + "] Claimed!");
    if (AnalyticsTracker* tracker = analyticsTracker.Get()) {
        tracker->eventName = "Claimed Reward: " + std::to_string(day);
        tracker->TriggerEvent();
    }
    onClaimCompleted.Invoke(day);
    CheckRewards();
}

TimeSpan DailyRewards::GetTimeDifference() const {
    // With a claim at 10:00 and the clock at 09:30 the next day, 30 minutes are left.
    return lastRewardTime + std::chrono::duration_cast<TimeSpan>(std::chrono::hours(24)) - (now + debugTime);
}

const Reward* DailyRewards::GetReward(int aDay) const {
    // Days count from 1 and the vector from 0; day 0, meaning nothing to claim, gives nullptr.
    if (aDay < 1 || aDay > rewardCount()) return nullptr;
    return rewards[static_cast<std::size_t>(aDay - 1)].Get();
}

void DailyRewards::Reset() {
    KeyValueStore::DeleteKey(kLastReward);
    KeyValueStore::DeleteKey(kLastRewardTime);
    KeyValueStore::DeleteKey(kDebugTime);
}
