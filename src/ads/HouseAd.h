#pragma once
// A house advertisement: the game's own advertisement for another application, configured by the
// promotion document. Two variants: the small one in the menu (`interstitial` false: the icon with
// its caption) and the full-screen one the interstitial chooser shows (`interstitial` true: the
// picture with a close button). The component sits on an object that is always active; `panelPath`
// names its display below the interface root ("MenuPanel/HouseAd", "House Interstitial Ad"): the
// clickable "HouseAd" (the display itself or a part of it) with its image, "HouseAdText" and
// "CloseButton".
//
// Before the first frame it waits for the document, copies its fields, and then fetches the picture
// (https only, at most 2 MiB and 2048 pixels a side). The display stays hidden unless the picture
// arrived; the promoted application being this one removes the advertisement. A click opens the
// store page of the promoted identifier, through the safe link opener and only when it is a plain
// identifier.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/net/Http.h"

class HouseAd : public platform::Component {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    bool interstitial = false;
    std::string panelPath = "MenuPanel/HouseAd";
    // The display's parts, found from panelPath when the component starts.
    ObjectRef panel, houseAd, houseAdText, closeButton;

    // The document's fields as copied (all texts).
    std::string isEnabled, appTitle, iconUrl, interstitialSpriteUrl, id, text, fRate;
    std::string totalInterstitialPercString, houseInterstitialPercString;
    int totalInterstitialPerc = 100;
    int houseInterstitialPerc = 100;

    // The picture is on the display: the advertisement can be shown.
    bool ready() const { return pReady; }
    // The loading has ended, with or without a picture.
    bool settled() const { return pSettled; }

    void HouseAdClicked();
    void HouseAdCloseClicked();

private:
    void Start() override;
    platform::Sequence Load();
    platform::Sequence LoadImage();
    bool Enabled() const { return isEnabled == "true" || interstitial; }
    void Settle(bool aReady);

    std::optional<platform::HttpResponse> pPicture;
    bool pReady = false;
    bool pSettled = false;
};
