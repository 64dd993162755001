// Both localization documents hold every text the game asks for, and German holds exactly the
// keys English holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentDocuments.h"
#include "data/DataDictionary.h"

namespace {

// Each entry starts with its own line break, so the list can directly follow a heading in a
// failure message, and an empty list adds nothing.
std::string Join(const std::vector<std::string>& aLines) {
    std::string text;
    for (const std::string& line : aLines) text += "\n  " + line;
    return text;
}
// Builds the list in three parts: fixed keys, numbered families and two keys for each pick-up
// record. The first two parts give 21 + 20 + 60 + 30 + 15 = 146 keys. The keys are looked up
// exactly, so their spelling here has to be that of the documents.
std::vector<std::string> RequiredTextKeys() {
    std::vector<std::string> keys = {"LoadingText",
                                     "LoadingDoneText",
                                     "VersionText",
                                     "AchievementUnlockedText",
                                     "AchievementProgressText",
                                     "MissionText",
                                     "MissionLockedDescriptionText",
                                     "BuyText",
                                     "FilePath",
                                     "FindPackageText",
                                     "FindPackageSuccesText",
                                     "FindPackageFailureText",
                                     "BeatTimeText",
                                     "BeatTimeSuccesText",
                                     "BeatTimeFailureText",
                                     "BeatScoreText",
                                     "BeatScoreSuccesText",
                                     "BeatScoreFailureText",
                                     "BrandingURL",
                                     "BrandingMoreGamesURL",
                                     "BrandingSplashURL"};
    // Numbers start at 1 and include aCount, without leading zeros: "Achievement" with 10 gives
    // Achievement1HeaderText, Achievement1DescriptionText and so on up to
    // Achievement10DescriptionText. When a family grows, its count here has to grow with it, or
    // the new texts go unchecked.
    const auto numbered = [&keys](const std::string& aStem, int aCount,
                                  std::initializer_list<const char*> aSuffixes) {
        for (int n = 1; n <= aCount; ++n) {
            for (const char* suffix : aSuffixes) keys.push_back(aStem + std::to_string(n) + suffix);
        }
    };
    numbered("Achievement", 10, {"HeaderText", "DescriptionText"});
    numbered("Mission", 30, {"HeaderText", "DescriptionText"});
    numbered("ShopItem", 15, {"HeaderText", "DescriptionText"});
    numbered("ResultsComment", 5, {"Text"});
    numbered("GameOverComment", 5, {"Text"});
    numbered("EndGameComment", 5, {"Text"});
    // Pick-up keys come from the records, so a new pick-up needs its two texts in both languages
    // without a change here.
    if (const DataDictionary* pickUps = content::Set("PickUps")) {
        for (const auto& [name, record] : *pickUps) {
            keys.push_back("PickUp" + name + "HeaderText");
            keys.push_back("PickUp" + name + "DescriptionText");
        }
    }
    return keys;
}

TEST(LocalizationTest, BothLanguagesHaveEveryTextTheGameAsksFor) {
    const content::Language english = content::ReadLanguage("English (US)");
    const content::Language german = content::ReadLanguage("German");
    // Stops before the loops, since a document that was not found would otherwise be reported once
    // more for each required key.
    ASSERT_TRUE(english.found) << english.path;
    ASSERT_TRUE(german.found) << german.path;
    for (const content::Language* language : {&english, &german}) {
        const std::string name = language->path.filename().string();
        EXPECT_FALSE(language->startsWithByteOrderMark) << name;
        // GoogleTest evaluates the streamed message only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(language->duplicateKeys.empty())
            << name << " repeats " << language->duplicateKeys.front();
        for (const std::string& key : RequiredTextKeys()) {
            const auto text = language->texts.find(key);
            if (text == language->texts.end()) {
                // A missing key and an empty text are separate failures. The end iterator has to
                // be ruled out before the text is read. Neither failure stops the loop, so one run
                // lists all the gaps.
                ADD_FAILURE() << name << " lacks " << key;
            } else {
                EXPECT_FALSE(text->second.empty()) << name << " " << key;
            }
        }
        // Links are stored without their scheme; the game adds https://.
        for (std::string_view link : {"BrandingURL", "BrandingMoreGamesURL", "BrandingSplashURL"}) {
            const auto text = language->texts.find(link);
            // A missing link has already been reported by the loop above, as the three link keys
            // are among the required ones.
            if (text != language->texts.end()) {
                EXPECT_EQ(text->second.find("://"), std::string::npos) << name << " " << link;
            }
        }
    }
    // German is complete: it has every key English has, and no other.
    const std::set<std::string> englishKeys(english.keys.begin(), english.keys.end());
    // set_difference needs sorted ranges, which the sets give. They also drop repeated keys, which
    // the duplicate check above reports.
    const std::set<std::string> germanKeys(german.keys.begin(), german.keys.end());
    std::vector<std::string> onlyEnglish;
    std::vector<std::string> onlyGerman;
    // Each call keeps what its first range has and the second lacks: with English {A, B} and
    // German {B, C}, the first call yields A and the second C. Both directions are needed, as one
    // alone would miss extra keys on the other side.
    std::set_difference(englishKeys.begin(), englishKeys.end(), germanKeys.begin(), germanKeys.end(),
                        std::back_inserter(onlyEnglish));
    std::set_difference(germanKeys.begin(), germanKeys.end(), englishKeys.begin(), englishKeys.end(),
                        std::back_inserter(onlyGerman));
    EXPECT_TRUE(onlyEnglish.empty()) << "German lacks" << Join(onlyEnglish);
    EXPECT_TRUE(onlyGerman.empty()) << "English lacks" << Join(onlyGerman);
}

}  // namespace
