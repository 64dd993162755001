#pragma once
// The advertising of the game scene as the registry knows it (`Scripts::advertising`, on "MyEdit"):
// the interstitial and video requests of the menus and the start-up, which only log, and the
// sponsor screen of the local advertising provider. Every frame it moves a show in progress on by
// the real frame time (pause included) and draws it on the interface's "SponsorScreen": the screen
// is shown while a rewarded show runs, with the seconds left, and its close button ends the show
// early (no reward).
#include "platform/core/Component.h"

class AdvertisingSample : public platform::Component {
public:
    bool forceShowInterstitial = false;
    bool hasInterstitial = false;
    bool hasRewardedVideo = false;

    void ShowInterstitial();
    void ShowVideo();
    void CacheInterstitial() { hasInterstitial = true; }
    void CacheVideo() { hasRewardedVideo = true; }

private:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;
    void PresentSponsorScreen();

    bool pWired = false;
};
