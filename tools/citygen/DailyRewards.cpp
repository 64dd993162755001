// The daily rewards: the window's parts in the interface and one prize a day on the children.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "CityScene.h"

namespace city {

namespace {

// Builds the object that ties the daily rewards window to its parts, given as paths into the
// interface, and hangs one child with a Reward component under it for each entry of the plan, in
// the plan's order. It takes nothing from the random stream, so adding or removing a day leaves
// the streets and buildings placed afterwards unchanged.
Json DailyRewards(CityScene& aCity) {
    const std::string window = "Interface/DailyRewardsPanel/Window/";
    Json daily = aCity.Object("DailyRewards", {0, 0, 0});
    aCity.Components(daily, Json::array({{{"kind", "DailyRewardsInterface"},
                                          {"dailyRewardPanel", "Interface/DailyRewardsPanel"},
                                          {"dailyRewardTemplate", window + "DailyRewardTemplate"},
                                          {"panelDebug", window + "Debug"},
                                          {"buttonAdvanceDay", window + "Debug/AdvanceDayButton"},
                                          {"buttonAdvanceHour", window + "Debug/AdvanceHourButton"},
                                          {"buttonReset", window + "Debug/ResetButton"},
                                          {"buttonReloadScene", window + "Debug/ReloadButton"},
                                          {"panelReward", window + "RewardPopUp"},
                                          {"textReward", window + "RewardPopUp/Text"},
                                          {"buttonCloseReward", window + "RewardPopUp/OkButton"},
                                          {"imageReward", window + "RewardPopUp/Image"},
                                          {"buttonClaim", window + "ClaimButton"},
                                          {"buttonClose", window + "DoneButton"},
                                          {"buttonCloseWindow", window + "CloseButton"},
                                          {"textTimeDue", window + "TimeDue"},
                                          {"dailyRewardsGroup", window + "Days"},
                                          {"menuPanel", "Interface/MenuPanel"}},
                                         {{"kind", "DailyRewards"}}}));
    Json children = Json::array();
    // A plan without dailyRewards gives an empty list, and so an object with no days.
    const Json& days = aCity.planJson.value("dailyRewards", Json::array());
    for (std::size_t k = 0; k < days.size(); ++k) {
        const content::Where where{"City.json", "/dailyRewards/" + std::to_string(k)};
        content::CheckMembers(days[k], where, {"reward", "unit", "sprite"});
        // Names count from 1 but places in the plan from 0: Day1 comes from /dailyRewards/0.
        Json day = aCity.Object("Day" + std::to_string(k + 1), {0, 0, 0});
        // A missing member reaches its reader as null, together with its place in the plan. The
        // cast to int drops any fraction of the reward, so 2.5 becomes 2.
        aCity.Components(
            day, Json::array({{{"kind", "Reward"},
                               {"unit", content::ReadString(days[k].value("unit", Json()), where.At("unit"))},
                               {"reward", static_cast<int>(content::ReadNumber(
                                              days[k].value("reward", Json()), where.At("reward")))},
                               {"sprite", "Sprites/" + content::ReadString(days[k].value("sprite", Json()),
                                                                           where.At("sprite"))}}}));
        children.push_back(std::move(day));
    }
    daily["children"] = children;
    return daily;
}

}  // namespace

// The array around the single object is needed because GameObjects loops over what a placement
// returns; looping over the bare object would yield its members instead.
Json PlaceDailyRewards(CityScene& aCity) { return Json::array({DailyRewards(aCity)}); }

}  // namespace city
