/*
 * Drives the advertising service once a frame and mirrors the local provider's state on the
 * sponsor screen. Update moves the service on first and presents afterwards, so the screen shows
 * this frame's state. OnCreate and OnDestroy enter the component in Scripts::advertising and take
 * it out again.
 */
#include "ads/AdvertisingSample.h"

#include <cmath>

#include "ads/AdsParts.h"
#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/Advertising.h"
#include "platform/ui/Text.h"

using platform::Log;

void AdvertisingSample::OnCreate() { Scripts::advertising = platform::Ref<AdvertisingSample>(this); }

void AdvertisingSample::OnDestroy() {
    // Another instance may have registered itself since; its entry must stay.
    if (Scripts::advertising.Get() == this) Scripts::advertising.Reset();
}

void AdvertisingSample::ShowInterstitial() { Log::Info("[AdvertisingSample] ShowInterstitial called"); }

void AdvertisingSample::ShowVideo() { Log::Info("[AdvertisingSample] ShowVideo called"); }

void AdvertisingSample::Update() {
    platform::Advertising::Service().Update(platform::Time::unscaledDeltaTime());
    PresentSponsorScreen();
}

void AdvertisingSample::PresentSponsorScreen() {
    platform::SceneObject* screen = ads::Part("SponsorScreen");
    if (!screen) return;
    // The button is wired on the first frame the screen is found; until then the return above
    // leaves pWired false.
    if (!pWired) {
        pWired = true;
        ads::Wire(ads::Child(screen, "Window/CloseButton"), "AdvertisingSample", [] {
            if (platform::LocalAdvertising* local = platform::Advertising::Local()) local->Close();
        });
    }
    const platform::LocalAdvertising* local = platform::Advertising::Local();
    const bool showing = local && local->isShowing();
    if (screen->activeSelf() != showing) screen->SetActive(showing);
    if (!showing) return;
    // The seconds are rounded up: 4.2 left reads 5, and 0 appears only when no time is left.
    if (platform::Text* countdown = ads::TextOf(ads::Child(screen, "Window/Countdown")))
        countdown->SetText(std::to_string(static_cast<int>(std::ceil(local->secondsLeft()))));
}
