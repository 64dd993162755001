/*
 * Walks a row of eight daily prizes by moving the reward clock by hand instead of waiting.
 * CheckRewards works out the day that is due from the stored last day, the stored claim time and
 * the clock; ClaimPrize then grants it and stores the claim. A test therefore sets the clock or
 * the stored values first, checks, and only then claims. The window test runs the same path
 * through frames and a button click. The store and the game values are static, so the fixture sets
 * them anew for each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "app/GameKinds.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "economy/DailyRewardUI.h"
#include "economy/DailyRewards.h"
#include "economy/DailyRewardsInterface.h"
#include "economy/Reward.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsTracker.h"
#include "support/GameDataFixture.h"

namespace {

using platform::KeyValueStore;
using platform::LogLevel;
using platform::SceneObject;
using std::chrono::hours;

// The world is declared first because members are built in order: the loop takes a reference to
// it, and the constructor body creates objects that need a world.
struct Daily : ::testing::Test {
    platform::World world;
    platform::FrameLoop loop{world, {}};
    // Not owned: the component belongs to its scene object. The window test destroys this one and
    // points here to its replacement.
    DailyRewards* rewards = nullptr;
    AnalyticsTracker* tracker = nullptr;

    Daily() {
        RegisterGameKinds();  // the tiles are copies of the template
        KeyValueStore::OpenInMemory();
        Data::Initialize(test::kGlobalsText, test::kSharedText);
        // Set by hand so that no claim of an earlier test counts; the expected sums start from
        // 100.
        GameData::cash = 100;
        GameData::boughtShopItems.clear();
        // Nothing here hands the tracker to the rewards, yet their claims are reported to it, so
        // it has to exist before a prize is claimed.
        tracker = &SceneObject::Create("AnalyticsDailyReward").AddComponent<AnalyticsTracker>();
        SceneObject& holder = SceneObject::Create("DailyRewards");
        // Days 3, 6 and 8 have no amount: they grant the item named after the # in the sprite, so
        // day 3 gives ShopItem11. The other days grant cash.
        const struct {
            int reward;
            const char* sprite;
        } days[] = {{500, "Sprites/Tolvek2Interface#Cash"},     {1000, "Sprites/Tolvek2Interface#Cash"},
                    {0, "Sprites/Tolvek2ShopItems#ShopItem11"}, {2000, "Sprites/Tolvek2Interface#Cash"},
                    {3000, "Sprites/Tolvek2Interface#Cash"},    {0, "Sprites/Tolvek2ShopItems#ShopItem12"},
                    {5000, "Sprites/Tolvek2Interface#Cash"},    {0, "Sprites/Tolvek2ShopItems#ShopItem5"}};
        for (const auto& day : days) {
            SceneObject& child = SceneObject::Create("Day");
            child.SetParent(&holder, false);
            Reward& prize = child.AddComponent<Reward>();
            prize.reward = day.reward;
            prize.unit = day.reward > 0 ? "Cash" : "Item";
            prize.sprite = day.sprite;
        }
        rewards = &holder.AddComponent<DailyRewards>();
        // Sets the clock directly, since most tests run no frame that would start the component.
        rewards->InitializeDate();
    }
    // Runs for the test that has closed the store itself too, so Close is called twice there.
    ~Daily() override { KeyValueStore::Close(); }

    // Claims now, then moves the clock on.
    void ClaimAndWait(int aHours) {
        rewards->ClaimPrize();
        rewards->now += hours(aHours);
        // Moving the clock changes nothing by itself; the due day is worked out again only here.
        rewards->CheckRewards();
    }
};

// The gaps tried are 0 hours (nothing due), 30 hours (the next day) and 50 hours (day 1 again).
TEST_F(Daily, TheRowWalksOnConsecutiveDaysAndStartsAgainAfterAGap) {
    rewards->CheckRewards();
    EXPECT_EQ(rewards->availableReward, 1) << "first run: day 1 at once";
    ClaimAndWait(0);
    // 100 to start with plus the 500 of day 1.
    EXPECT_EQ(GameData::cash, 600);
    EXPECT_EQ(rewards->availableReward, 0) << "the same day: nothing more";
    EXPECT_EQ(KeyValueStore::GetInt("LastReward"), 1);
    EXPECT_EQ(tracker->eventName, "Claimed Reward: 1");
    EXPECT_EQ(tracker->triggered(), 1);

    // ClaimAndWait(0) left the clock at the moment of the claim, so this is 30 hours after day 1.
    rewards->now += hours(30);
    rewards->CheckRewards();
    EXPECT_EQ(rewards->availableReward, 2);
    ClaimAndWait(30);
    EXPECT_EQ(rewards->availableReward, 3) << "30 hours after day 2";
    // Claims day 3, the first item day, before the long gap begins.
    ClaimAndWait(50);
    EXPECT_EQ(GameData::boughtShopItems, (std::vector<std::string>{"ShopItem11"}))
        << "day 3: the sprite's shop item";
    EXPECT_EQ(rewards->availableReward, 1) << "50 hours later the row starts again";
    EXPECT_EQ(rewards->lastReward, 0);

    // After the last day of the row comes day 1.
    KeyValueStore::SetInt("LastReward", 8);
    // A gap of 25 hours carries the row on, so day 1 comes here from the wrap after day 8 and not
    // from a missed day.
    KeyValueStore::SetString("LastRewardTime", DailyRewardsCore::FormatRoundTrip(rewards->now - hours(25)));
    rewards->CheckRewards();
    EXPECT_EQ(rewards->availableReward, 1);
}

TEST_F(Daily, AClaimWithNothingDueIsRefusedAndTheCountdownShowsTheTimeLeft) {
    rewards->CheckRewards();
    // Claims day 1 and lets one hour pass, which leaves 23 of the 24 hours to wait.
    ClaimAndWait(1);
    const int cash = GameData::cash;
    platform::LogCapture log;
    rewards->ClaimPrize();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error! The player is trying to claim the same reward twice."));
    EXPECT_EQ(GameData::cash, cash);
    // The stored time keeps tenths of a microsecond: the countdown starts just under 23 hours.
    EXPECT_LE(std::chrono::abs(rewards->GetTimeDifference() - hours(23)), std::chrono::microseconds(1));
    // 3 hours, 4 minutes and 5 seconds are 11045 seconds; each part is padded to two digits.
    EXPECT_EQ(DailyRewardsCore::GetFormattedTime(std::chrono::seconds(3 * 3600 + 4 * 60 + 5)), "03:04:05");
}

TEST_F(Daily, ClaimTimesReadBackAndAnUnreadableOneStartsTheRowAgain) {
    const DateTime moment = rewards->now;
    const std::string text = DailyRewardsCore::FormatRoundTrip(moment);
    // 33 characters: 10 for the date, 1 for the T, 8 for the time, 8 for the point with seven
    // decimals and 6 for the offset. Seven decimals are steps of 100 nanoseconds, so reading back
    // may lose less than a microsecond.
    ASSERT_EQ(text.size(), 33u) << text;
    const auto back = DailyRewardsCore::ParseRoundTrip(text);
    ASSERT_TRUE(back);
    EXPECT_LT(std::chrono::abs(*back - moment), std::chrono::microseconds(1));
    // 10:42:13 at an offset of one hour is 09:42:13 UTC: both spellings must give the same
    // instant.
    EXPECT_EQ(DailyRewardsCore::ParseRoundTrip("2026-12-23T09:42:13.0000000Z"),
              DailyRewardsCore::ParseRoundTrip("2026-12-23T10:42:13.0000000+01:00"));
    // In turn: no date at all, a month 13, no offset, and a decimal point without digits.
    for (const char* bad :
         {"yesterday", "2026-13-01T00:00:00Z", "2026-12-23T09:42:13", "2026-12-23T09:42:13.Z"})
        EXPECT_FALSE(DailyRewardsCore::ParseRoundTrip(bad)) << bad;

    KeyValueStore::SetString("LastRewardTime", "yesterday");
    // With a readable time one day back, day 5 would follow; without one the row starts again at
    // day 1.
    KeyValueStore::SetInt("LastReward", 4);
    platform::LogCapture log;
    rewards->CheckRewards();
    EXPECT_EQ(rewards->availableReward, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The stored claim time cannot be read: yesterday"));
}

TEST_F(Daily, TheWindowShowsATileADayAndTheClaimButtonWhenAPrizeIsDue) {
    // The window's parts, as the layout has them.
    const auto element = [](const std::string& aName, SceneObject* aParent) -> SceneObject& {
        SceneObject& object = SceneObject::Create(aName);
        if (aParent) object.SetParent(aParent, false);
        object.AddComponent<platform::RectTransform>();
        return object;
    };
    SceneObject& panel = element("DailyRewardsPanel", nullptr);
    SceneObject& days = element("Days", &panel);
    SceneObject& tile = element("DailyRewardTemplate", &panel);
    tile.AddComponent<platform::Image>();
    element("Day", &tile).AddComponent<platform::Text>();
    // The template stays hidden, as it is only the pattern for the tiles and not a day itself.
    tile.SetActive(false);
    auto& ui = tile.AddComponent<DailyRewardUI>();
    // Points at the template's own label. When the tile is copied, this reference must move to the
    // copy's label, or all the days would write into one text.
    ui.textDay = tile.GetChild(0)->GetComponent<platform::Text>();
    SceneObject& claim = element("ClaimButton", &panel);
    claim.AddComponent<platform::Image>();
    auto& claimButton = claim.AddComponent<platform::Button>();
    SceneObject& done = element("DoneButton", &panel);
    done.AddComponent<platform::Image>();
    auto& doneButton = done.AddComponent<platform::Button>();
    auto& due = element("TimeDue", &panel).AddComponent<platform::Text>();

    // The window comes first on its object, as in the Game scene: it builds its tiles before the
    // rewards open it.
    SceneObject& holder = rewards->sceneObject();
    // Destroyed at once so that the window can be added first. The pointer dangles until the new
    // component is assigned; the eight prize objects stay under the holder, where the new
    // component finds them.
    platform::DestroyImmediate(*rewards);
    auto& window = holder.AddComponent<DailyRewardsInterface>();
    rewards = &holder.AddComponent<DailyRewards>();
    // The parts are connected before the first frame, because the window builds its tiles from
    // them when it starts.
    window.dailyRewardPanel = &panel;
    window.dailyRewardTemplate = &tile;
    window.dailyRewardsGroup = &days;
    window.buttonClaim = &claimButton;
    window.buttonClose = &doneButton;
    window.textTimeDue = &due;
    panel.SetActive(false);  // the window hides itself when it wakes: the tiles are made in a hidden window
    loop.RunFrame(1.0 / 60.0);  // both start: the tiles are built, the clock is set and checked
    ASSERT_EQ(window.dailyRewardsUI.size(), 8u);
    std::vector<DailyRewardUI*> tiles;
    for (const auto& made : window.dailyRewardsUI) {
        // Fatal on purpose: the checks below follow these pointers without testing them.
        ASSERT_TRUE(made);
        tiles.push_back(made.Get());
    }
    EXPECT_EQ(days.childCount(), 8);
    EXPECT_TRUE(panel.activeSelf()) << "kept open";
    EXPECT_EQ(tiles[0]->state, DailyRewardState::UNCLAIMED_AVAILABLE);
    EXPECT_EQ(tiles[1]->state, DailyRewardState::UNCLAIMED_UNAVAILABLE);
    const auto colour = [](const DailyRewardUI* aTile) {
        const platform::Image* image = aTile->sceneObject().GetComponent<platform::Image>();
        // A tile without an image gives the clear colour, so the comparison fails instead of
        // following a null pointer.
        return image ? image->color() : platform::Color::Clear();
    };
    EXPECT_EQ(colour(tiles[0]), tiles[0]->colorClaim) << "the day to claim stands out";
    EXPECT_EQ(colour(tiles[1]), tiles[1]->colorUnclaimed);
    const platform::Text* third = tiles[2]->textDay.Get();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->text(), "Day 3") << "each copy's label is its own";
    EXPECT_NE(third, ui.textDay.Get());
    EXPECT_TRUE(claim.activeSelf());
    EXPECT_FALSE(done.activeSelf());
    EXPECT_EQ(due.text(), "You can claim your reward!");

    // Claims through the button's handler, so the cash, the tile and both buttons must all follow
    // from one click, before another frame runs.
    claimButton.onClick.Invoke();
    EXPECT_EQ(GameData::cash, 600);
    EXPECT_EQ(tiles[0]->state, DailyRewardState::CLAIMED);
    EXPECT_FALSE(claim.activeSelf());
    EXPECT_TRUE(done.activeSelf());
    loop.RunFrame(1.0 / 60.0);
    // Just under 24 hours remain after the claim. The seconds are left out because they depend on
    // how long the test takes.
    EXPECT_EQ(due.text().rfind("Come back in 23:59:", 0), 0u) << due.text();
}

// A claim the store cannot keep is not granted either: the cash and the items stay as they were
// and the prize stays due.
TEST_F(Daily, AClaimTheStoreCannotKeepGrantsNothing) {
    // The prize has to be due while the store is still open; closing it afterwards makes only the
    // claim fail.
    rewards->CheckRewards();
    ASSERT_EQ(rewards->availableReward, 1);
    KeyValueStore::Close();
    platform::LogCapture log;
    rewards->ClaimPrize();
    EXPECT_EQ(GameData::cash, 100);
    EXPECT_TRUE(GameData::boughtShopItems.empty());
    EXPECT_EQ(rewards->availableReward, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[DailyRewards] The reward of day 1 could not be stored"));
    EXPECT_NE(tracker->eventName, "Claimed Reward: 1") << "no claim is reported";
}

}  // namespace

// What the key-value store and the saved lists can hold that the rules must not trust: a stored
// day beyond the row, a developer clock left in the store, an item owned already, cash at the top
// of its range, a day that grants nothing.
TEST_F(Daily, StoredValuesAndGrantsAreKeptWithinTheirRanges) {
    // One capture serves the whole test. Each stage below writes both the last day and its time
    // again, so the claim of the stage before does not count.
    platform::LogCapture log;
    KeyValueStore::SetInt("LastReward", 12);
    KeyValueStore::SetString("LastRewardTime", DailyRewardsCore::FormatRoundTrip(rewards->now - hours(25)));
    rewards->CheckRewards();
    EXPECT_EQ(rewards->lastReward, 0) << "a day the row lacks starts the row again";
    EXPECT_EQ(rewards->availableReward, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[DailyRewards] The stored last reward 12"));

    // A developer clock in the store moves nothing while the window has no developer buttons.
    KeyValueStore::SetInt("DebugTime", 48);
    rewards->InitializeTimer();
    EXPECT_EQ(rewards->debugTime, TimeSpan::zero());

    // Day 3's item, owned already, is not owned twice.
    GameData::boughtShopItems = {"ShopItem11"};
    // Day 2 claimed 25 hours ago makes day 3 due.
    KeyValueStore::SetInt("LastReward", 2);
    KeyValueStore::SetString("LastRewardTime", DailyRewardsCore::FormatRoundTrip(rewards->now - hours(25)));
    rewards->CheckRewards();
    ASSERT_EQ(rewards->availableReward, 3);
    rewards->ClaimPrize();
    EXPECT_EQ(GameData::boughtShopItems, (std::vector<std::string>{"ShopItem11"}));

    // Cash stops at the top of its range.
    GameData::cash = std::numeric_limits<std::int32_t>::max() - 10;
    KeyValueStore::SetInt("LastReward", 0);
    KeyValueStore::SetString("LastRewardTime", DailyRewardsCore::FormatRoundTrip(rewards->now - hours(25)));
    rewards->CheckRewards();
    rewards->ClaimPrize();
    EXPECT_EQ(GameData::cash, std::numeric_limits<std::int32_t>::max());

    // A ninth day (a longer row than the prizes know) grants nothing, and says so.
    SceneObject& extra = SceneObject::Create("Day");
    Reward& ninth = extra.AddComponent<Reward>();
    ninth.reward = 100;
    // Added straight to the list. With nine entries a stored day 8 leads to day 9 instead of
    // wrapping to day 1, and the prize's amount of 100 alone does not make it grant anything.
    rewards->rewards.emplace_back(&ninth);
    KeyValueStore::SetInt("LastReward", 8);
    KeyValueStore::SetString("LastRewardTime", DailyRewardsCore::FormatRoundTrip(rewards->now - hours(25)));
    rewards->CheckRewards();
    ASSERT_EQ(rewards->availableReward, 9);
    rewards->ClaimPrize();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[DailyRewards] Day 9 grants nothing."));
}
