#pragma once
// The kill streak of the running mission: a run of enemy kills with less than three seconds
// between one and the next. Each kill shows the count ("x3"); three seconds after the last one the
// streak is awarded by its length ("OneKill" .. "MultiKill", and "UltraKill" from 10 and
// "GodLikeKill" from 25 on top) and starts again. Kills made in bullet time count into the streak
// without showing or extending it.
//
// Each award adds its "PickUps" record's value to the mission's score. The HUD listens: it shows
// the count on onKill and the award's pop-up on onAwarded.
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

class KillStreak {
public:
    KillStreak() = delete;

    static constexpr float kWindow = 3.0f;  // seconds after a kill before the streak is awarded

    static inline int killStreakAmount = 0;
    static inline float killStreakTimer = 0.0f;
    static inline bool shown = false;  // the count is on screen (a streak is pending)

    // A kill counted into the streak (its new length), shown unless in bullet time.
    static inline platform::Event<int> onKill;
    // An award of the ended streak, once per name in order.
    static inline platform::Event<std::string_view> onAwarded;

    static void AddKillStreakKill(bool aInBulletTime);
    // Runs the window down by aDeltaTime (scaled) and awards the streak when it has run out.
    static void Update(float aDeltaTime);
    // The awards of a streak of aCount kills, in order.
    static std::vector<std::string_view> Awards(int aCount);
    static void Reset();
};
