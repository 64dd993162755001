/*
 * Hooks the earn and rating buttons of the interface up to one component and pays cash for a
 * rewarded show that ran to its end. Start and Update both go through FindParts, which does its
 * work once the interface root exists; from then on clicks drive the offers. The rating clicks are
 * handed to FRatePanel together with the object to hide.
 */
#include "ads/Ads.h"

#include "ads/AdsParts.h"
#include "ads/FRatePanel.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Advertising.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using platform::Log;
using platform::SceneObject;

void Ads::Start() { FindParts(); }

void Ads::FindParts() {
    // Until the interface root exists nothing is marked as found, and the next Update tries again.
    // After that the guard keeps getKButton and getKText from growing each frame.
    if (pFound || !ads::Interface()) return;
    pFound = true;
    rewardedVideoEarnPanel = ads::Part("RewardedVideoEarnPanel");
    panel = rewardedVideoEarnPanel;
    rateDialog = ads::Part("RateDialog");
    // The listeners hold a Ref instead of a bare this, so a click after the component is gone does
    // nothing.
    platform::Ref<Ads> self(this);
    for (const char* path :
         {"MenuPanel/Buttons/EarnButton", "ResultsPanel/EarnButton", "RewardedVideoEarnPanel/EarnButton"}) {
        SceneObject* object = ads::Part(path);
        if (!object) continue;
        if (auto* button = object->GetComponent<platform::Button>()) getKButton.emplace_back(button);
        if (platform::Text* label = ads::TextOf(object)) getKText.emplace_back(label);
        ads::Wire(object, "Ads", [self] {
            if (self) self->ShowRewardedAd();
        });
    }
    const auto wire = [self](const char* aPath, void (Ads::*aAction)()) {
        ads::Wire(ads::Part(aPath), "Ads", [self, aAction] {
            if (Ads* ads = self.Get()) (ads->*aAction)();
        });
    };
    wire("RateDialog/Window/RateButton", &Ads::RateClicked);
    wire("RateDialog/Window/LaterButton", &Ads::LaterClicked);
    wire("RateDialog/Window/NeverButton", &Ads::NeverClicked);
    wire("ResultsPanel/RatePanel/RateButton", &Ads::FRateClicked);
}

void Ads::Update() {
    FindParts();
    if (onMenu) ads::Show(panel.Get(), false);
    // The text is compared first, so SetText runs only when a label reads something else.
    for (const platform::Ref<platform::Text>& label : getKText)
        if (platform::Text* text = label.Get(); text && text->text() != "EARN $5k") text->SetText("EARN $5k");
}

void Ads::ShowRewardedAd() {
    platform::AdvertisingService& service = platform::Advertising::Service();
    if (!service.IsReady(platform::LocalAdvertising::rewardedPlacement)) return;
    // The callback uses nothing of the component (videoCash is a static constant), so the result
    // may arrive after the component is gone. The displays are refreshed only if the grant was
    // stored.
    service.Show(platform::LocalAdvertising::rewardedPlacement, [](platform::ShowResult aResult) {
        switch (aResult) {
            case platform::ShowResult::Finished:
                Log::Info("The ad was successfully shown.");
                if (ads::GrantCash(videoCash, "the cash video")) ads::RefreshCash();
                break;
            case platform::ShowResult::Skipped:
                Log::Info("The ad was skipped before reaching the end.");
                break;
            case platform::ShowResult::Failed: Log::Error("The ad failed to be shown."); break;
        }
    });
}

void Ads::RateClicked() { FRatePanel::Rate(rateDialog.Get()); }

void Ads::LaterClicked() { FRatePanel::Later(rateDialog.Get()); }

void Ads::NeverClicked() { FRatePanel::Never(rateDialog.Get()); }

void Ads::OnTestClicked() { Log::Info("TEST CLICKED"); }

void Ads::FRateClicked() { FRatePanel::Rate(ads::Part("ResultsPanel/RatePanel")); }
