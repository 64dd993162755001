#pragma once
// The interstitial chooser (on "Advertisement"). The promotion document gives the chance that an
// interstitial is shown at all and the chance that a shown one is the house advertisement; the
// other kind is the advertising service's own, which in this game is nothing. The house one is
// shown only once its picture is there, so an interstitial is the game's house advertisement or
// nothing. A shown house advertisement is counted as "HouseInterstitialImpression" on the
// analytics source "AnalyticsAds".
#include <string>

#include "game/InterstitialChooser.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AnalyticsTracker;
class HouseAd;

class AdsManager : public platform::Component, public InterstitialChooser {
public:
    static constexpr const char* loadKey = "LoadHouseInterstitial";

    int totalInterstitialPerc = 100;
    int houseInterstitialPerc = 100;
    std::string totalInterstitialPercString, houseInterstitialPercString;
    // The house interstitial's screen and the house advertisement that fills it.
    platform::Ref<platform::SceneObject> houseInterstitialAd;
    platform::Ref<HouseAd> houseAd;
    platform::Ref<AnalyticsTracker> analyticsTracker;

    // Runs the decision now.
    void ShowInterstitial() override;
    // Defers the decision to the next start of this component (a mission abandoned).
    void ShowInterstitial(bool aOnQuit) override;
    // What the last decision showed: "" (nothing yet), "None", "Service" or "House".
    const std::string& lastShown() const { return pLastShown; }

private:
    void Start() override;
    platform::Sequence Decision();

    std::string pLastShown;
};
