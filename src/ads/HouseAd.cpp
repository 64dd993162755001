/*
 * Fetches the picture of a house advertisement and puts it on a display in the interface. Start
 * finds the parts, wires the clicks and runs Load, which waits for the promotion document and
 * copies its fields; LoadImage then downloads, decodes and places the picture. Each way out of the
 * two sequences passes through Settle, and AdsManager relies on that: it waits for settled() and
 * then asks ready().
 */
#include "ads/HouseAd.h"

#include <memory>

#include "ads/AdsParts.h"
#include "ads/Promotion.h"
#include "data/Data.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/net/Http.h"
#include "platform/render/ImageDecoder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTexture.h"

using platform::Log;
using platform::SceneObject;

namespace {

// The side has a limit of its own because a small compressed file can unpack to a huge picture: at
// four bytes a pixel, 2048 by 2048 already takes 16 MiB.
constexpr int kMaxPictureSide = 2048;
constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;

}  // namespace

void HouseAd::Start() {
    SceneObject* display = ads::Part(panelPath);
    panel = display;
    SceneObject* clickable = ads::Descendant(display, "HouseAd");
    houseAd = clickable;
    houseAdText = ads::Descendant(display, "HouseAdText");
    closeButton = ads::Descendant(display, "CloseButton");
    platform::Ref<HouseAd> self(this);
    ads::Wire(clickable, "HouseAd", [self] {
        if (self) self->HouseAdClicked();
    });
    ads::Wire(closeButton.Get(), "HouseAd", [self] {
        if (self) self->HouseAdCloseClicked();
    });
    // Hidden until there is something to show (the full-screen one is shown by the chooser).
    if (!interstitial) ads::Show(display, false);
    StartSequence(Load());
}

// Hides the display on failure and shows the small one on success. A full-screen one that is ready
// is left alone, since AdsManager decides when it appears.
void HouseAd::Settle(bool aReady) {
    pReady = aReady;
    pSettled = true;
    if (!aReady || !interstitial) ads::Show(panel.Get(), aReady && !interstitial);
}

platform::Sequence HouseAd::Load() {
    co_await platform::WaitFrames(1);
    Promotion::Request();
    co_await platform::WaitUntil([] { return Promotion::settled(); });
    const PromotionDocument* document = Promotion::document();
    if (!document) {
        Settle(false);
        co_return;
    }
    isEnabled = document->isEnabled;
    appTitle = document->appTitle;
    iconUrl = document->iconUrl;
    interstitialSpriteUrl = document->interstitialSpriteUrl;
    id = document->id;
    text = document->text;
    fRate = document->fRate;
    totalInterstitialPercString = document->totalInterstitialPerc;
    houseInterstitialPercString = document->houseInterstitialPerc;
    totalInterstitialPerc = document->totalPercent();
    houseInterstitialPerc = document->housePercent();
    // For the full-screen variant Enabled() is true whatever the document says; the isEnabled text
    // switches only the small one.
    if (!Enabled()) {
        Settle(false);
        co_return;
    }
    if (id == platform::Application::identifier()) {
        // This application promoting itself: the advertisement goes away for good.
        Settle(false);
        // Only the small display is destroyed. The full-screen one is just hidden, and AdsManager
        // does not raise it unless ready() is true.
        if (SceneObject* display = panel.Get(); display && !interstitial) platform::Destroy(display);
        co_return;
    }
    co_await LoadImage();
}

platform::Sequence HouseAd::LoadImage() {
    co_await platform::WaitFrames(1);
    const std::string link = interstitial ? interstitialSpriteUrl : iconUrl;
    if (!PromotionDocument::IsHttpsLink(link)) {
        Log::Warning("[HouseAd] The picture " + link +
                     " is not an https link; the advertisement stays hidden.");
        Settle(false);
        co_return;
    }
    platform::HttpOptions options;
    options.timeoutSeconds = 10.0;
    options.maxBytes = kMaxPictureBytes;
    // An empty pPicture means that no answer has come yet; an old one would end the wait below at
    // once.
    pPicture.reset();
    // The answer may come after the component is gone, so the callback holds a Ref and then drops
    // the response.
    const platform::Ref<HouseAd> self(this);
    (void)platform::Http::GetImage(
        link,
        [self](const platform::HttpResponse& aResponse) {
            if (HouseAd* house = self.Get()) house->pPicture = aResponse;
        },
        options);
    co_await platform::WaitUntil([this] { return pPicture.has_value(); });
    if (!pPicture->ok || !Enabled()) {
        Settle(false);
        co_return;
    }
    // The body is moved out before the reset, so the decoder reads bytes that this sequence owns
    // while the rest of the response is let go.
    const std::string body = std::move(pPicture->body);
    pPicture.reset();
    platform::DecodedImage picture;
    const std::string fault =
        platform::DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()),
                              kMaxPictureSide, platform::RowOrder::TopDown, picture);
    // An empty text means that decoding succeeded.
    if (!fault.empty()) {
        Log::Warning("[HouseAd] The picture " + link + " cannot be shown: " + fault + ".");
        Settle(false);
        co_return;
    }
    auto texture = std::make_shared<platform::PixelTexture>(picture.width, picture.height);
    texture->data() = std::move(picture.rgba);
    texture->Touch();
    SceneObject* clickable = houseAd.Get();
    platform::Image* image = clickable ? clickable->GetComponent<platform::Image>() : nullptr;
    // An image on a child called "Image" takes precedence over the one on the clickable object
    // itself.
    if (SceneObject* inner = ads::Child(clickable, "Image"))
        if (auto* innerImage = inner->GetComponent<platform::Image>()) image = innerImage;
    if (image) {
        image->SetSprite(platform::Sprite::FromTexture(texture, appTitle));
        image->SetColor(platform::Color{1, 1, 1, 1});
    }
    if (interstitial) {
        ads::Show(closeButton.Get(), true);
    } else {
        if (platform::Text* caption = ads::TextOf(houseAdText.Get()))
            caption->SetText(PromotionDocument::Caption(text));
        ads::Show(houseAdText.Get(), true);
    }
    // Settling comes last: it shows the small display and lets a waiting AdsManager go on, so the
    // picture, caption and close button have to be dealt with by then.
    Settle(true);
}

void HouseAd::HouseAdClicked() {
    if (!Enabled() || !pReady) return;
    // The identifier comes from the promotion document; StoreLink answers with an empty link when
    // it does not accept it, and then nothing is opened.
    const std::string link = PromotionDocument::StoreLink(Data::storeURL, id);
    if (link.empty()) {
        Log::Warning("[HouseAd] The promoted identifier is not a store identifier; nothing opened.");
        return;
    }
    platform::Application::OpenURL(link, Data::clickLinks);
}

void HouseAd::HouseAdCloseClicked() { ads::Show(panel.Get(), false); }
