// The rewarded offers in the shipped game, headless: the sponsor screen of the local advertising,
// what each offer grants, and that the grant is in the store the moment it is paid.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/InterfaceScript.h"
#include "content/MenusFixture.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/KeyCodes.h"
#include "platform/services/Advertising.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Text.h"

namespace {

using content::MenusFixture;
using platform::KeyValueStore;

// Plays through the reward offers by pressing the game's own buttons by name and letting time run.
// The path starts at the menu, leads through the offer panel or the earn button to the sponsor
// screen, and pays out when its five second countdown ends. Results are read in three places: the
// live GameData lists and cash, the stored key values, and the panels and scene on display.
// Checking the stored save right after a payout shows that the reward does not wait for a later
// save.
class RewardedOffers : public MenusFixture {
protected:
    // Looks the label up by its path below the interface root. A wrong path or an object without
    // text gives an empty string, so the caller's comparison fails instead of the test crashing.
    std::string Text(const std::string& aPath) const {
        platform::Transform* found = Interface()->transform().Find(aPath);
        const auto* text = found ? found->sceneObject().GetComponent<platform::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    // Lent and bought items share this list, so ownership alone cannot tell a loan. The
    // TemporaryItem key names the one that is lent.
    static bool Owns(const std::string& aItem) {
        return std::count(GameData::boughtShopItems.begin(), GameData::boughtShopItems.end(), aItem) > 0;
    }
    // Reads the key store and not the live game data, so a match proves that the reward was really
    // written.
    static std::string StoredSave() { return KeyValueStore::GetString("Save"); }
};

TEST_F(RewardedOffers, TheItemOfferLendsItsItemAfterTheSponsorScreenAndStoresItAtOnce) {
    StartToMenu();
    GameData::unlockedMissions = 1;
    Click("PlayButton");
    ASSERT_TRUE(Shown("RewardedVideoPanel"));
    EXPECT_EQ(Text("RewardedVideoPanel/Window/TitleText"), "complete level with Jetpack\n by wathing video")
        << "the first offer is the first item";
    // The default is 1, so reading 0 shows that the key was written and is not merely absent.
    EXPECT_EQ(KeyValueStore::GetInt("FirstPlay", 1), 0);
    Click("WatchVideoButton");
    Frames(2);
    ASSERT_TRUE(Shown("SponsorScreen")) << "the sponsor screen plays instead of a video";
    EXPECT_EQ(Text("SponsorScreen/Window/Countdown"), "5");
    // Three seconds fall inside the countdown of five; the 2.5 that follow bring the total to 5.5,
    // just past its end.
    Seconds(3.0);
    EXPECT_TRUE(Shown("SponsorScreen"));
    EXPECT_FALSE(Owns("ShopItem1")) << "nothing is granted before the countdown ends";
    Seconds(2.5);
    EXPECT_FALSE(Shown("SponsorScreen"));
    EXPECT_TRUE(Owns("ShopItem1"));
    EXPECT_EQ(KeyValueStore::GetString("TemporaryItem"), "ShopItem1");
    EXPECT_NE(StoredSave().find("ShopItem1"), std::string::npos) << "the loan is in the stored save at once";
    EXPECT_FALSE(Shown("RewardedVideoPanel"));
    Seconds(1.5);
    EXPECT_EQ(Data::scene, "Level") << "and play starts";
    EXPECT_TRUE(Shown("GamePanel"));
}

// Closing early must leave the player where they were: no item, no loan, and the offer still open.
// Declining it then leads into the level all the same.
TEST_F(RewardedOffers, ClosingTheSponsorScreenGrantsNothingAndKeepsTheOffer) {
    StartToMenu();
    GameData::unlockedMissions = 1;
    Click("PlayButton");
    Click("WatchVideoButton");
    Frames(2);
    ASSERT_TRUE(Shown("SponsorScreen"));
    Click("CloseButton");
    Frames(2);
    EXPECT_FALSE(Shown("SponsorScreen"));
    EXPECT_TRUE(Shown("RewardedVideoPanel")) << "skipped: the offer stays";
    EXPECT_FALSE(Owns("ShopItem1"));
    EXPECT_EQ(KeyValueStore::GetString("TemporaryItem"), "");
    Click("NotWatchVideoButton");
    Seconds(1.5);
    EXPECT_EQ(Data::scene, "Level");
}

TEST_F(RewardedOffers, WithEveryItemOwnedTheWayIntoTheGameIsStraight) {
    StartToMenu();
    // Owning all five items leaves nothing to lend, so the offer panel is skipped.
    for (int item = 1; item <= 5; ++item)
        GameData::boughtShopItems.push_back("ShopItem" + std::to_string(item));
    GameData::unlockedMissions = 1;
    Click("PlayButton");
    EXPECT_FALSE(Shown("RewardedVideoPanel"));
    Seconds(1.5);
    EXPECT_EQ(Data::scene, "Level");
    // Still five entries, so no duplicate was added as a loan.
    EXPECT_EQ(GameData::boughtShopItems.size(), 5u) << "nothing lent";
}

TEST_F(RewardedOffers, TheCashVideoPaysFiveThousandAndStoresItAtOnce) {
    StartToMenu();
    // Payouts are measured against the cash at the start, so the test does not depend on the
    // opening balance.
    const int before = GameData::cash;
    EXPECT_EQ(Text("MenuPanel/Buttons/EarnButton/Label"), "EARN $5k");
    Click("EarnButton");
    Frames(2);
    ASSERT_TRUE(Shown("SponsorScreen"));
    Seconds(5.5);
    EXPECT_EQ(GameData::cash, before + 5000);
    // The save holds the amount as text after the word Cash, so the search covers both the label
    // and the new total.
    EXPECT_NE(StoredSave().find("Cash " + std::to_string(before + 5000)), std::string::npos)
        << "the paid cash is in the stored save at once";
    // A second show while one runs is not offered (the placement is busy).
    Click("EarnButton");
    Frames(1);
    EXPECT_FALSE(platform::Advertising::Service().IsReady("rewardedVideo"));
    Seconds(5.5);
    // The second show pays once more after its own countdown: 5000 twice makes 10000.
    EXPECT_EQ(GameData::cash, before + 10000);
}

TEST_F(RewardedOffers, AtTheResultsTheOfferLendsAnItemForTheNextMissionAndTheRatingCounts) {
    StartToMenu();
    GameData::unlockedMissions = 1;
    Click("PlayButton");
    Click("NotWatchVideoButton");
    Seconds(1.5);
    ASSERT_EQ(Data::scene, "Level");
    // Two results screens are taken as already seen, so the next one raises the counter to 3 and
    // triggers the rating dialog.
    KeyValueStore::SetInt("RateCounter", 2);
    // Ends the mission directly, without playing it.
    Controller().Results();
    EXPECT_EQ(KeyValueStore::GetInt("RateCounter"), 3);
    Seconds(2.1);
    ASSERT_TRUE(Shown("ResultsPanel"));
    EXPECT_TRUE(Shown("RateDialog")) << "the third results screen asks for a rating";
    Click("LaterButton");
    // Putting the rating off starts the count again from zero.
    EXPECT_EQ(KeyValueStore::GetInt("RateCounter"), 0);
    // A fatal failure inside a helper only leaves that helper. The wrapper stops this test as
    // well, before it clicks a button that never appeared.
    ASSERT_NO_FATAL_FAILURE(WaitForButton("ContinueButton"));
    Click("ContinueButton");
    ASSERT_TRUE(Shown("RewardedVideoPanel")) << "continue mode";
    EXPECT_FALSE(Shown("ResultsPanel")) << "the results give way to the offer";
    Click("WatchVideoButton");
    Seconds(5.5);
    // The item is read back from the store because this offer may lend any unowned item, not a
    // fixed one.
    const std::string lent = KeyValueStore::GetString("TemporaryItem");
    EXPECT_TRUE(lent.starts_with("ShopItem")) << "an item the player has not bought";
    EXPECT_TRUE(Owns(lent));
    EXPECT_NE(StoredSave().find(lent), std::string::npos);
    Seconds(2.0);
    EXPECT_EQ(Data::scene, "Level") << "on into the next mission";
}

TEST_F(RewardedOffers, ARetryWithEveryItemOwnedGoesStraightBackIntoPlay) {
    StartToMenu();
    GameData::unlockedMissions = 1;
    Click("PlayButton");
    Click("NotWatchVideoButton");
    Seconds(1.5);
    ThroughTheOpening();
    // The items are added only now. Owning them before the play button was pressed would have
    // skipped the offer, and the decline button above would have had no panel to belong to.
    for (int item = 1; item <= 5; ++item)
        GameData::boughtShopItems.push_back("ShopItem" + std::to_string(item));
    TapKey(platform::Key::Letter('p'));
    ASSERT_TRUE(Shown("PausePanel"));
    Click("RetryPauseButton");
    EXPECT_FALSE(Shown("RewardedVideoPanel"));
    Seconds(1.5);
    Frames(3);
    EXPECT_EQ(Data::scene, "Level");
    EXPECT_TRUE(Shown("GamePanel")) << "the same mission again";
    EXPECT_FALSE(Shown("MenuPanel"));
}

}  // namespace
