#pragma once
// The doubled-reward offer of the results screen (on the results panel): for about 7.6 seconds a
// button offers to pay the mission's reward once more for the sponsor screen. The reward is the
// cash gained since the mission started ("LevelStartCash"), never below 0; an offer of nothing is
// not made. A finished sponsor screen pays it and writes the save at once.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class DoubleRevenue : public platform::Component {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    ObjectRef doubleReward, doubleRewardBackground, rewardText;
    platform::Ref<platform::Image> image;  // the countdown's fill
    int rewardedCash = 0;

    void OnDoubleClicked();
    bool offerShown() const;

private:
    void OnEnable() override;
    void FindParts();
    platform::Sequence Countdown();

    platform::SequenceHandle pCountdown{};
    bool pFound = false;
};
