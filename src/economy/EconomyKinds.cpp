/*
 * Links the names that documents use for the economy's components to the C++ classes behind them,
 * and the names of their fields to the members that receive the values. One call enters five
 * component kinds. Each kind brings its own KindFields table, built by chained Add calls that pair
 * a string with a pointer to member. A member that is not in its table keeps its initial value
 * until code sets it.
 */
#include "economy/EconomyKinds.h"

#include "economy/DailyRewardUI.h"
#include "economy/DailyRewards.h"
#include "economy/DailyRewardsInterface.h"
#include "economy/PickUp.h"
#include "economy/Reward.h"
#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

// The strings are the contract with the documents. A member can be renamed in C++ as long as its
// string stays, but changing a string cuts off documents that still use the old one.
void RegisterEconomyKinds() {
    using platform::KindFields;
    using platform::TypeRegistry;
    TypeRegistry::RegisterComponent<Reward>("Reward", KindFields<Reward>()
                                                          .Add("unit", &Reward::unit)
                                                          .Add("reward", &Reward::reward)
                                                          .Add("sprite", &Reward::sprite)
                                                          .Add("shopItem", &Reward::shopItem));
    TypeRegistry::RegisterComponent<DailyRewards>(
        "DailyRewards", KindFields<DailyRewards>().Add("keepOpen", &DailyRewards::keepOpen));
    using W = DailyRewardsInterface;
    // The window's working state, such as readyToClaim, dailyRewardsUI and the listener ids, stays
    // out of the table because it is built up at run time. The alias W only shortens the pointers
    // to members.
    TypeRegistry::RegisterComponent<W>("DailyRewardsInterface",
                                       KindFields<W>()
                                           .Add("dailyRewardPanel", &W::dailyRewardPanel)
                                           .Add("dailyRewardTemplate", &W::dailyRewardTemplate)
                                           .Add("isDebug", &W::isDebug)
                                           .Add("panelDebug", &W::panelDebug)
                                           .Add("buttonAdvanceDay", &W::buttonAdvanceDay)
                                           .Add("buttonAdvanceHour", &W::buttonAdvanceHour)
                                           .Add("buttonReset", &W::buttonReset)
                                           .Add("buttonReloadScene", &W::buttonReloadScene)
                                           .Add("panelReward", &W::panelReward)
                                           .Add("textReward", &W::textReward)
                                           .Add("buttonCloseReward", &W::buttonCloseReward)
                                           .Add("imageReward", &W::imageReward)
                                           .Add("buttonClaim", &W::buttonClaim)
                                           .Add("buttonClose", &W::buttonClose)
                                           .Add("buttonCloseWindow", &W::buttonCloseWindow)
                                           .Add("textTimeDue", &W::textTimeDue)
                                           .Add("dailyRewardsGroup", &W::dailyRewardsGroup)
                                           .Add("scrollRect", &W::scrollRect)
                                           .Add("menuPanel", &W::menuPanel));
    // The names textReward and imageReward also occur in the window's table. Each table belongs to
    // one class, so the same field name in two kinds does not clash.
    TypeRegistry::RegisterComponent<DailyRewardUI>(
        "DailyRewardUI", KindFields<DailyRewardUI>()
                             .Add("showRewardName", &DailyRewardUI::showRewardName)
                             .Add("textDay", &DailyRewardUI::textDay)
                             .Add("textReward", &DailyRewardUI::textReward)
                             .Add("imageRewardBackground", &DailyRewardUI::imageRewardBackground)
                             .Add("imageReward", &DailyRewardUI::imageReward)
                             .Add("colorClaim", &DailyRewardUI::colorClaim));
    // Added by the pick-up registry to each pick-up it places.
    TypeRegistry::RegisterComponent<PickUp>("PickUp", KindFields<PickUp>()
                                                          .Add("pickUpActive", &PickUp::pickUpActive)
                                                          .Add("pickUp", &PickUp::pickUp)
                                                          .Add("radius", &PickUp::radius));
}
