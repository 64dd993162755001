/*
 * Decides whether an interstitial appears and which kind. Decision runs as a sequence: it waits
 * for the promotion document, draws two random numbers against the two percentages, and then calls
 * the advertising service, raises the house screen or shows nothing. A key in the store carries a
 * request over to the next Start. pLastShown is written only where a decision ends, so lastShown()
 * still gives the previous answer while one is waiting.
 */
#include "ads/AdsManager.h"

#include "ads/AdsParts.h"
#include "ads/HouseAd.h"
#include "ads/Promotion.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Advertising.h"
#include "platform/storage/KeyValueStore.h"
#include "services/AnalyticsTracker.h"

using platform::Log;

void AdsManager::Start() {
    houseInterstitialAd = ads::Part("House Interstitial Ad");
    if (!houseAd) houseAd = GetComponent<HouseAd>();
    // The request is used up here: the key goes back to 0, so one deferral leads to one decision.
    if (platform::KeyValueStore::GetInt(loadKey, 0) == 1) {
        ShowInterstitial();
        platform::KeyValueStore::SetInt(loadKey, 0);
    }
    if (platform::SceneObject* tracker = platform::SceneObject::Find("AnalyticsAds"))
        analyticsTracker = tracker->GetComponent<AnalyticsTracker>();
}

void AdsManager::ShowInterstitial() { StartSequence(Decision()); }

void AdsManager::ShowInterstitial(bool aOnQuit) {
    (void)aOnQuit;
    platform::KeyValueStore::SetInt(loadKey, 1);
}

platform::Sequence AdsManager::Decision() {
    // Waiting a frame lets Start finish, which looks up analyticsTracker only after it has called
    // ShowInterstitial.
    co_await platform::WaitFrames(1);
    Promotion::Request();
    co_await platform::WaitUntil([] { return Promotion::settled(); });
    const PromotionDocument* document = Promotion::document();
    if (!document) {
        pLastShown = "None";
        co_return;
    }
    totalInterstitialPercString = document->totalInterstitialPerc;
    houseInterstitialPercString = document->houseInterstitialPerc;
    totalInterstitialPerc = document->totalPercent();
    houseInterstitialPerc = document->housePercent();
    Log::Info("total percent: " + std::to_string(totalInterstitialPerc) +
              ". house percent: " + std::to_string(houseInterstitialPerc));
    const int randomTotal = platform::Random::Range(0, 100);
    const int randomHouse = platform::Random::Range(0, 100);
    Log::Info("radomTotal: " + std::to_string(randomTotal) + " .randomHouse " + std::to_string(randomHouse));
    // A draw equal to the percentage still passes: with 30, a draw of 30 goes on and 31 ends here.
    // The house test below compares the same way, a higher draw choosing the service.
    if (totalInterstitialPerc < randomTotal) {
        pLastShown = "None";
        co_return;
    }
    if (houseInterstitialPerc < randomHouse) {
        platform::Advertising::Service().ShowDefaultInterstitial();
        Log::Info("Ostrand Ad");
        pLastShown = "Service";
        co_return;
    }
    // The house advertisement, once its picture has arrived (or nothing).
    co_await platform::WaitUntil([this] { return !houseAd || houseAd->settled(); });
    // houseAd is read and checked again because a missing component ends the wait too.
    const HouseAd* house = houseAd.Get();
    if (!house || !house->ready() || !houseInterstitialAd) {
        Log::Info("[AdsManager] The house advertisement has no picture: no interstitial shown.");
        pLastShown = "None";
        co_return;
    }
    // HouseAd leaves the full-screen display alone when its picture arrives, so this is where it
    // becomes visible.
    houseInterstitialAd->SetActive(true);
    if (AnalyticsTracker* tracker = analyticsTracker.Get()) {
        tracker->eventName = "HouseInterstitialImpression";
        tracker->TriggerEvent();
    }
    Log::Info("House Ad");
    pLastShown = "House";
}
