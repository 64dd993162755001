/*
 * Turns the downloaded text into a struct of strings and checks single values when they are used.
 * Parse only refuses text that is too large, not JSON or not an object; it does not judge what the
 * fields hold. The static helpers then turn one field at a time into something usable: a clamped
 * percentage, an accepted link or identifier, a store link or a caption.
 */
#include "ads/PromotionDocument.h"

#include <charconv>

#include "platform/net/Json.h"

namespace {

// Pairs a JSON key with the member it fills, so Parse handles the fields in one loop; a new text
// field needs a member and a row in kFields.
struct Field {
    const char* name;
    std::string PromotionDocument::*member;
};

constexpr Field kFields[] = {
    {"IsEnabled", &PromotionDocument::isEnabled},
    {"AppTitle", &PromotionDocument::appTitle},
    {"IconUrl", &PromotionDocument::iconUrl},
    {"InterstitialSpriteUrl", &PromotionDocument::interstitialSpriteUrl},
    {"Id", &PromotionDocument::id},
    {"Text", &PromotionDocument::text},
    {"FRate", &PromotionDocument::fRate},
    {"TotalInterstitialPerc", &PromotionDocument::totalInterstitialPerc},
    {"HouseInterstitialPerc", &PromotionDocument::houseInterstitialPerc},
};

bool Fail(std::string* aError, std::string aWhy) {
    if (aError) *aError = std::move(aWhy);
    return false;
}

}  // namespace

std::optional<PromotionDocument> PromotionDocument::Parse(std::string_view aText, std::string* aError) {
    // Tested before parsing, so the parser never gets more than maxBytes; exactly 65536 bytes
    // still pass.
    if (aText.size() > maxBytes) {
        Fail(aError, "larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    platform::JsonValue root;
    try {
        root = platform::ParseJson(aText);
    } catch (const platform::JsonError& error) {
        Fail(aError, std::string("not JSON: ") + error.what());
        return std::nullopt;
    }
    if (!root.IsObject()) {
        Fail(aError, std::string("a JSON ") + platform::JsonKindName(root.Kind()) + ", not an object");
        return std::nullopt;
    }
    PromotionDocument document;
    for (const Field& field : kFields) {
        const platform::JsonValue* value = root.Find(field.name);
        if (!value) continue;
        // A bare true is stored as "true", so enabled() accepts it just like the quoted text.
        document.*field.member = value->IsString() ? value->AsString() : platform::ToCompactJson(*value);
    }
    return document;
}

int PromotionDocument::Percent(std::string_view aText) {
    long long value = 0;
    const char* end = aText.data() + aText.size();
    const auto [stop, error] = std::from_chars(aText.data(), end, value);
    // A number too long for long long still clamps by its sign: twenty nines give 100, the same
    // with a minus give 0.
    if (error == std::errc::result_out_of_range) return aText.starts_with('-') ? 0 : 100;
    // The whole text must be the number: "30%" stops before the end and " 30" does not start with
    // a digit, so both give 0.
    if (error != std::errc() || stop != end || aText.empty()) return 0;
    return value < 0 ? 0 : value > 100 ? 100 : static_cast<int>(value);
}

bool PromotionDocument::IsHttpsLink(std::string_view aUrl) {
    constexpr std::string_view scheme = "https://";
    // The scheme must be in lower case, and the size test guarantees that rest has a first
    // character to look at.
    if (aUrl.size() <= scheme.size() || aUrl.substr(0, scheme.size()) != scheme) return false;
    const std::string_view rest = aUrl.substr(scheme.size());
    if (rest.front() == '/' || rest.front() == '@' || rest.front() == ':') return false;
    for (const char character : aUrl) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed and would be
        // refused as control characters.
        const auto code = static_cast<unsigned char>(character);
        if (code <= 0x20 || code == 0x7f) return false;
    }
    return true;
}

bool PromotionDocument::IsStoreId(std::string_view aId) {
    if (aId.empty() || aId.size() > 200) return false;
    for (const char character : aId) {
        const bool letter = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
        const bool digit = character >= '0' && character <= '9';
        if (!letter && !digit && character != '.' && character != '_' && character != '-') return false;
    }
    return true;
}

std::string PromotionDocument::StoreLink(std::string_view aStoreAddress, std::string_view aId) {
    if (!IsStoreId(aId) || aStoreAddress.empty() || aStoreAddress == "None" ||
        aStoreAddress.find("://") != std::string_view::npos)
        return {};
    // The identifier's characters need no escaping; "." alone and ".." would name other pages.
    if (aId == "." || aId == "..") return {};
    // The identifier is appended with no separator, so the store address must already end with
    // whatever has to precede it.
    return "https://" + std::string(aStoreAddress) + std::string(aId);
}

std::string PromotionDocument::Caption(std::string_view aText) {
    std::string caption;
    std::size_t characters = 0;
    // Counts characters, not bytes, so the result can reach 800 bytes; the loop's increment also
    // runs on continue, so each '?' uses up one place.
    for (std::size_t i = 0; i < aText.size() && characters < maxCaption; ++characters) {
        const auto lead = static_cast<unsigned char>(aText[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so 2 bytes; 0xE2 >> 4 is
        // 0xE, so 3; a stray 0x80 matches no row and gives 0.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > aText.size()) {  // a byte that starts no character
            caption += '?';
            ++i;
            continue;
        }
        if (length == 1 && (lead < 0x20 || lead == 0x7f)) caption += ' ';
        else caption.append(aText.substr(i, length));
        i += length;
    }
    return caption;
}
