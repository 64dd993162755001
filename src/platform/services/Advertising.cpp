/*
 * Runs a timed sponsor screen for the one rewarded placement and keeps the advertising service in
 * use. Show stores the callback and starts the countdown, Update counts it down, and Finish,
 * reached when time runs out or through Close, reports the result. The stored callback doubles as
 * the mark that a show is running.
 */
#include "platform/services/Advertising.h"

#include <utility>

#include "platform/core/Log.h"

namespace platform {

const char* ShowResultName(ShowResult aResult) {
    switch (aResult) {
        case ShowResult::Failed: return "Failed";
        case ShowResult::Skipped: return "Skipped";
        case ShowResult::Finished: return "Finished";
    }
    // Reached only by a value outside the enumerators.
    return "Failed";
}

bool LocalAdvertising::IsReady(std::string_view aPlacement) const {
    return aPlacement == rewardedPlacement && !isShowing();
}

void LocalAdvertising::Show(std::string_view aPlacement, Callback aDone) {
    if (!IsReady(aPlacement)) {
        Log::Warning("[Advertising] The placement " + std::string(aPlacement) + " is not ready.");
        if (aDone) aDone(ShowResult::Failed);
        return;
    }
    Log::Info("[Advertising] Sponsor screen for " + std::string(aPlacement) + " (" +
              std::to_string(static_cast<int>(pSponsorSeconds)) + " s).");
    pSecondsLeft = pSponsorSeconds;
    // An empty callback is replaced by one that does nothing, since isShowing() tests pDone and
    // the show would otherwise count as not running.
    pDone = aDone ? std::move(aDone) : [](ShowResult) {};
    if (pSecondsLeft <= 0.0f) Finish(ShowResult::Finished);
}

void LocalAdvertising::ShowDefaultInterstitial() {
    Log::Info("[Advertising] No advertising network in this build: no interstitial shown.");
}

// Negative time counts as zero. A 5 s screen stepped by 0.5 s finishes on the tenth call.
void LocalAdvertising::Update(float aRealSeconds) {
    if (!isShowing()) return;
    pSecondsLeft -= aRealSeconds > 0.0f ? aRealSeconds : 0.0f;
    if (pSecondsLeft <= 0.0f) Finish(ShowResult::Finished);
}

void LocalAdvertising::Close() {
    if (isShowing()) Finish(ShowResult::Skipped);
}

// Empties pDone before calling the callback, so the callback finds the placement ready and may
// start another show at once.
void LocalAdvertising::Finish(ShowResult aResult) {
    pSecondsLeft = 0.0f;
    Callback done = std::move(pDone);
    pDone = nullptr;
    Log::Info(std::string("[Advertising] Sponsor screen ended: ") + ShowResultName(aResult) + ".");
    done(aResult);
}

namespace {

std::unique_ptr<AdvertisingService>& Current() {
    static std::unique_ptr<AdvertisingService> service = std::make_unique<LocalAdvertising>();
    return service;
}

}  // namespace

AdvertisingService& Advertising::Service() { return *Current(); }

// Null brings back a local provider, so Service() has an object to return. The previous service is
// destroyed here, and references or pointers to it must not be used afterwards.
void Advertising::SetService(std::unique_ptr<AdvertisingService> aService) {
    Current() = aService ? std::move(aService) : std::make_unique<LocalAdvertising>();
}

LocalAdvertising* Advertising::Local() { return dynamic_cast<LocalAdvertising*>(Current().get()); }

void Advertising::Reset() { Current() = std::make_unique<LocalAdvertising>(); }

}  // namespace platform
