#pragma once
// The remote promotion document: one JSON object whose nine fields are texts. It comes from outside
// the game, so everything here is checked before use: the document must be a JSON object (any
// other text is unreadable), a missing field reads as "", a field that is not a text reads as its
// JSON text, the percentages are integers clamped to 0..100 (anything else is 0), picture links
// must be https, the promoted store identifier must be a plain identifier, and the caption is plain
// text of at most 200 characters.
#include <optional>
#include <string>
#include <string_view>

struct PromotionDocument {
    std::string isEnabled;
    std::string appTitle;
    std::string iconUrl;
    std::string interstitialSpriteUrl;
    std::string id;
    std::string text;
    std::string fRate;
    std::string totalInterstitialPerc;
    std::string houseInterstitialPerc;

    // The largest document read (64 KiB) and the longest caption shown.
    static constexpr std::size_t maxBytes = 64 * 1024;
    static constexpr std::size_t maxCaption = 200;

    // The document, or nothing with the reason in aError.
    static std::optional<PromotionDocument> Parse(std::string_view aText, std::string* aError = nullptr);

    // A percentage field: its integer clamped to 0..100; 0 when it is not an integer.
    static int Percent(std::string_view aText);
    // Whether a link is https with a host (the only pictures fetched).
    static bool IsHttpsLink(std::string_view aUrl);
    // Whether an application identifier may be put into a store link: [A-Za-z0-9._-]{1,200}.
    static bool IsStoreId(std::string_view aId);
    // The store page of aId under the scheme-less store address; empty when aId is refused or there
    // is no store address.
    static std::string StoreLink(std::string_view aStoreAddress, std::string_view aId);
    // The caption as shown: control characters become blanks, at most 200 characters (whole
    // UTF-8 characters).
    static std::string Caption(std::string_view aText);

    int totalPercent() const { return Percent(totalInterstitialPerc); }
    int housePercent() const { return Percent(houseInterstitialPerc); }
    bool enabled() const { return isEnabled == "true"; }
    bool rateRequested() const { return fRate == "true"; }
};
