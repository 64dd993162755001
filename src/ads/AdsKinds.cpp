/*
 * Makes the advertising components known to the registry by name, and for two of them binds field
 * names to member pointers so that documents can set those fields.
 */
#include "ads/AdsKinds.h"

#include "ads/Ads.h"
#include "ads/AdsManager.h"
#include "ads/AdvertisingSample.h"
#include "ads/DoubleRevenue.h"
#include "ads/HouseAd.h"
#include "ads/RewardedVideosMain.h"
#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"

void RegisterAdsKinds() {
    using platform::KindFields;
    using platform::TypeRegistry;
    TypeRegistry::RegisterComponent<AdsManager>("AdsManager");
    // These two fields tell the small menu variant from the full-screen one; left alone they keep
    // the class defaults, false and "MenuPanel/HouseAd".
    TypeRegistry::RegisterComponent<HouseAd>("HouseAd", KindFields<HouseAd>()
                                                            .Add("interstitial", &HouseAd::interstitial)
                                                            .Add("panelPath", &HouseAd::panelPath));
    TypeRegistry::RegisterComponent<Ads>("Ads", KindFields<Ads>().Add("onMenu", &Ads::onMenu));
    TypeRegistry::RegisterComponent<RewardedVideosMain>("RewardedVideosMain");
    TypeRegistry::RegisterComponent<AdvertisingSample>("AdvertisingSample");
    TypeRegistry::RegisterComponent<DoubleRevenue>("DoubleRevenue");
}
