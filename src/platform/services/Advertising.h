#pragma once
// The advertising service the game calls: whether a placement is ready, showing it with a result,
// and the service's own interstitial. The game talks to the interface only; the provider behind
// it is chosen at start-up.
//
// This game ships with the local provider, which is honest to the player and sends nothing
// anywhere: its own interstitial is nothing at all (the game's house advertisement is the only
// full-screen advertisement there is), and a rewarded placement plays a short sponsor screen with
// a countdown and then reports Finished. The player may close the screen early (Skipped). The
// screen itself is drawn by the game, which reads the show in progress from the provider.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

const char* ShowResultName(ShowResult aResult);

class AdvertisingService {
public:
    using Callback = std::function<void(ShowResult)>;

    virtual ~AdvertisingService() = default;
    virtual bool IsReady(std::string_view aPlacement) const = 0;
    // Shows the placement; aDone runs once, on the game thread, with the result. A placement that
    // is not ready reports Failed at once.
    virtual void Show(std::string_view aPlacement, Callback aDone) = 0;
    // The service's own full-screen advertisement.
    virtual void ShowDefaultInterstitial() = 0;
    // Moves a show in progress on by aRealSeconds (the game steps it every frame, also in pause).
    virtual void Update(float aRealSeconds) = 0;
};

// The local provider (see above).
class LocalAdvertising final : public AdvertisingService {
public:
    static constexpr std::string_view rewardedPlacement = "rewardedVideo";

    explicit LocalAdvertising(float aSponsorSeconds = 5.0f) : pSponsorSeconds(aSponsorSeconds) {}

    // Only the rewarded placement exists, and it is ready while no show is running.
    bool IsReady(std::string_view aPlacement) const override;
    void Show(std::string_view aPlacement, Callback aDone) override;
    // Shows nothing (logged).
    void ShowDefaultInterstitial() override;
    void Update(float aRealSeconds) override;

    // The sponsor screen in progress, for the game to draw.
    bool isShowing() const { return static_cast<bool>(pDone); }
    float secondsLeft() const { return pSecondsLeft; }
    float sponsorSeconds() const { return pSponsorSeconds; }
    // The player closed the sponsor screen before its end: Skipped, no reward.
    void Close();

private:
    void Finish(ShowResult aResult);

    float pSponsorSeconds;
    float pSecondsLeft = 0.0f;
    Callback pDone;
};

class Advertising {
public:
    // The service in use: a LocalAdvertising unless another was set.
    static AdvertisingService& Service();
    static void SetService(std::unique_ptr<AdvertisingService> aService);
    // The local provider when it is the one in use, else nullptr.
    static LocalAdvertising* Local();
    // A fresh local provider (tests, a new run).
    static void Reset();
};

}  // namespace platform
