#pragma once
// One day tile of the daily-reward window: the day, the prize and its picture, coloured by whether
// it can be claimed, is claimed, or is still to come.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace platform {
class Image;
class Text;
}  // namespace platform
class Reward;

enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

class DailyRewardUI : public platform::Component {
public:
    bool showRewardName = true;
    platform::Ref<platform::Text> textDay;
    platform::Ref<platform::Text> textReward;
    // The tile's own image when the layout names none.
    platform::Ref<platform::Image> imageRewardBackground;
    platform::Ref<platform::Image> imageReward;
    platform::Color colorClaim{1.0f, 0.698f, 0.118f, 1.0f};
    platform::Color colorUnclaimed = platform::Color::White();
    int day = 0;
    platform::Ref<const Reward> reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

    void Initialize();
    void Refresh();

private:
    void OnCreate() override { Wake(); }
    // Takes the background and its colour once: when the tile wakes, or when the window fills a
    // tile that has not woken yet (one copied into a hidden window).
    void Wake();

    bool pAwake = false;
};
