#pragma once
// What the medals need of the interface: showing the pop-up of a medal just obtained.
class AchievementDisplay {
public:
    virtual ~AchievementDisplay() = default;
    virtual void DisplayAchievement(int aMedal) = 0;
};
