/*
 * Pins down how promotion data from outside is read: percentages, picture links, store links,
 * captions and the whole JSON document. Bad input is expected to give a harmless result, such as
 * 0, an empty text or no document, rather than a partly read value.
 */
#include "ads/PromotionDocument.h"

#include <gtest/gtest.h>

namespace {

TEST(PromotionDocument, PercentagesAreIntegersClampedToAHundred) {
    // The whole text must be an integer, so "12.5" gives 0 and not 12, and a space on either side
    // also gives 0. Numbers too long for an int still count by their sign: the long positive one
    // gives 100, the negative one 0.
    const struct {
        const char* text;
        int percent;
    } cases[] = {{"40", 40},
                 {"0", 0},
                 {"100", 100},
                 {"250", 100},
                 {"-5", 0},
                 {"", 0},
                 {"12.5", 0},
                 {"abc", 0},
                 {" 7", 0},
                 {"7 ", 0},
                 {"99999999999999999999999", 100},
                 {"-99999999999999999999", 0}};
    for (const auto& item : cases)
        EXPECT_EQ(PromotionDocument::Percent(item.text), item.percent) << item.text;
}

TEST(PromotionDocument, OnlyHttpsPicturesAreFetched) {
    for (const char* good : {"https://cdn.example.com/icon.png", "https://127.0.0.1:8443/a.jpg"})
        EXPECT_TRUE(PromotionDocument::IsHttpsLink(good)) << good;
    // "HTTPS//x" also lacks the colon, so it does not settle how an upper-case scheme is treated.
    for (const char* bad :
         {"http://cdn.example.com/icon.png", "file:///etc/passwd", "ftp://x/y.png", "javascript:alert(1)",
          "https://", "https:///icon.png", "https://x/a b.png", "HTTPS//x", "", "data:image/png;base64,AA"})
        EXPECT_FALSE(PromotionDocument::IsHttpsLink(bad)) << bad;
}

TEST(PromotionDocument, AStoreIdThatFailsThePatternMakesNoLink) {
    EXPECT_EQ(PromotionDocument::StoreLink("store.example.com/apps/", "com.example.other_2-b"),
              "https://store.example.com/apps/com.example.other_2-b");
    // The 201 letters are one above the limit; the 200 checked below still pass.
    for (const std::string& bad :
         {std::string(""), std::string("a/b"), std::string("x?y=1"), std::string("a b"), std::string("..%2f"),
          std::string(".."), std::string(201, 'a'), std::string("é")})
        EXPECT_EQ(PromotionDocument::StoreLink("store.example.com/apps/", bad), "") << bad;
    EXPECT_TRUE(PromotionDocument::IsStoreId(std::string(200, 'a')));
    EXPECT_EQ(PromotionDocument::StoreLink("None", "com.example"), "") << "no store configured";
    EXPECT_EQ(PromotionDocument::StoreLink("http://store/", "com.example"), "")
        << "a store address with a scheme";
}

TEST(PromotionDocument, TheCaptionIsPlainAndCapped) {
    EXPECT_EQ(PromotionDocument::Caption("Try <b>it</b>\nnow"), "Try <b>it</b> now")
        << "shown as written, no markup";
    const std::string caption = PromotionDocument::Caption(std::string(500, 'x'));
    EXPECT_EQ(caption.size(), 200u);
    // 300 two-byte characters are cut at 200 whole characters.
    std::string wide;
    for (int i = 0; i < 300; ++i) wide += "\xc3\xa9";
    // The cap counts characters, not bytes: 200 characters of two bytes make 400.
    EXPECT_EQ(PromotionDocument::Caption(wide).size(), 400u);
    // The literal is split because "\xffb" would be read as one longer hex escape. The invalid
    // byte becomes a question mark.
    EXPECT_EQ(PromotionDocument::Caption("a\xff"
                                         "b"),
              "a?b");
}

TEST(PromotionDocument, FieldsAreTextsAndMissingOnesEmpty) {
    std::string error;
    const auto document = PromotionDocument::Parse(
        R"({"IsEnabled": true, "Id": "com.x", "TotalInterstitialPerc": 50, "Text": null, "FRate": {"a": 1}})",
        &error);
    // Stops the test here on failure, before the document is dereferenced.
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(document->isEnabled, "true");
    EXPECT_TRUE(document->enabled());
    EXPECT_EQ(document->totalPercent(), 50);
    // A JSON null becomes the text "null", while an absent field stays empty.
    EXPECT_EQ(document->text, "null");
    EXPECT_EQ(document->fRate, R"({"a":1})");
    EXPECT_FALSE(document->rateRequested());
    EXPECT_EQ(document->iconUrl, "");
    for (const char* bad : {"", "[]", "\"text\"", "42", "{\"Id\": ", "{} {}"})
        EXPECT_FALSE(PromotionDocument::Parse(bad, &error)) << bad;
    EXPECT_FALSE(PromotionDocument::Parse("{\"Text\": \"" + std::string(70 * 1024, 'x') + "\"}", &error));
}

}  // namespace
