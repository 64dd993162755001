/*
 * Collects kills into a streak and pays it out when the window closes. An ordinary kill restarts
 * the timer; Update runs it down, then scores each award before telling its listeners and clears
 * the streak.
 */
#include "missions/KillStreak.h"

#include "missions/MissionManager.h"

void KillStreak::AddKillStreakKill(bool aInBulletTime) {
    ++killStreakAmount;
    // The kill is already counted, but without a shown streak it waits for the next ordinary kill
    // to start the window.
    if (aInBulletTime) return;
    shown = true;
    killStreakTimer = kWindow;
    onKill.Invoke(killStreakAmount);
}

void KillStreak::Update(float aDeltaTime) {
    if (killStreakTimer > 0.0f) killStreakTimer -= aDeltaTime;
    if (killStreakTimer > 0.0f || !shown) return;
    for (std::string_view award : Awards(killStreakAmount)) {
        MissionManager::AddAwardScore(award);
        onAwarded.Invoke(award);
    }
    killStreakAmount = 0;
    shown = false;
}

std::vector<std::string_view> KillStreak::Awards(int aCount) {
    if (aCount <= 0) return {};
    if (aCount == 1) return {"OneKill"};
    if (aCount == 2) return {"DoubleKill"};
    if (aCount == 3) return {"TripleKill"};
    // The longer awards come on top: 12 kills give MultiKill and UltraKill, 30 give all three.
    std::vector<std::string_view> awards{"MultiKill"};
    if (aCount >= 10) awards.push_back("UltraKill");
    if (aCount >= 25) awards.push_back("GodLikeKill");
    return awards;
}

void KillStreak::Reset() {
    killStreakAmount = 0;
    killStreakTimer = 0.0f;
    shown = false;
}
