// The rating prompt's counter and store keys, and the doubled reward of the results screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/DoubleRevenue.h"
#include "ads/FRatePanel.h"
#include "ads/Promotion.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/services/Advertising.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameDataFixture.h"

namespace {

using platform::KeyValueStore;
using platform::SceneObject;

// Gives each test an empty store in memory, known globals and a recorder for links. The store, the
// advertising service, the promotion and the link opener are process-wide, so TearDown resets
// them.
struct AdsFixture : ::testing::Test {
    void SetUp() override {
        KeyValueStore::OpenInMemory();
        Data::Initialize(test::kGlobalsText, test::kSharedText);
        Data::CopyFromGlobalsToData();
        // Set after the globals are copied, so that the copy cannot replace the two values the
        // tests rely on.
        Data::clickLinks = true;
        Data::storeURL = "store.example.com/apps/";
        platform::Application::SetLinkOpener([this](const std::string& aLink) {
            opened.push_back(aLink);
            return true;
        });
        platform::Advertising::Reset();
    }
    void TearDown() override {
        platform::Application::SetLinkOpener({});
        Promotion::Reset();
        platform::Advertising::Reset();
        KeyValueStore::Close();
    }
    // Advances the game by aCount steps of aSeconds simulated time without waiting: 120 steps of
    // 0.05 are 6 s.
    void Frames(int aCount, double aSeconds = 1.0 / 30.0) {
        for (int i = 0; i < aCount; ++i) loop.RunFrame(aSeconds);
    }
    static SceneObject& Child(SceneObject& aParent, const std::string& aName) {
        SceneObject& child = SceneObject::Create(aName);
        child.SetParent(&aParent, false);
        return child;
    }

    std::vector<std::string> opened;
    platform::World world;
    platform::FrameLoop loop{world, {}};
};

TEST_F(AdsFixture, TheRatingDialogOpensOnTheThirdResultsAndLaterAndNeverSetTheCounter) {
    SceneObject& panel = SceneObject::Create("RatePanel");
    SceneObject& dialog = SceneObject::Create("RateDialog");
    panel.SetActive(false);
    dialog.SetActive(false);
    PromotionDocument document;
    // Only the rating request is filled in; the panel depends on it, while the dialog depends on
    // the counter.
    document.fRate = "true";
    Promotion::SetForTests(document);

    FRatePanel::OnResults(&panel, &dialog);
    EXPECT_TRUE(panel.activeSelf()) << "the promotion asks for a rating and the player has not rated";
    EXPECT_FALSE(dialog.activeSelf());
    // Written directly so that the next results screen brings the counter from 2 to 3, the one
    // value that opens the dialog.
    KeyValueStore::SetInt("RateCounter", 2);
    FRatePanel::OnResults(&panel, &dialog);
    EXPECT_EQ(KeyValueStore::GetInt("RateCounter"), 3);
    EXPECT_TRUE(dialog.activeSelf()) << "the third results screen";
    FRatePanel::Later(&dialog);
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_EQ(KeyValueStore::GetInt("RateCounter"), 0);
    // Later has set the counter back to 0, so these calls count 1, 2, 3 and the last one opens the
    // dialog again.
    for (int results = 1; results <= 3; ++results) FRatePanel::OnResults(&panel, &dialog);
    EXPECT_TRUE(dialog.activeSelf()) << "back after three more";
    FRatePanel::Never(&dialog);
    EXPECT_EQ(KeyValueStore::GetInt("RateCounter"), 999);
    // The counter starts from 999 here, and counting upward from there does not meet 3.
    for (int results = 0; results < 5; ++results) FRatePanel::OnResults(&panel, &dialog);
    EXPECT_FALSE(dialog.activeSelf()) << "never exactly 3 again";

    EXPECT_TRUE(FRatePanel::Rate(&panel));
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/apps/com.tolvek.game"})
        << "the store's web page of this application, through the link opener";
    EXPECT_EQ(KeyValueStore::GetInt("Rated"), 10);
    EXPECT_FALSE(panel.activeSelf());
    // Puts the counter one step before the dialog again, so that only the stored rating can keep
    // it closed.
    KeyValueStore::SetInt("RateCounter", 2);
    FRatePanel::OnResults(&panel, &dialog);
    EXPECT_FALSE(panel.activeSelf()) << "rated: no panel";
    EXPECT_FALSE(dialog.activeSelf()) << "rated: no dialog";

    // Without the promotion's request there is no panel, but the dialog still counts.
    KeyValueStore::SetInt("Rated", 0);
    Promotion::SetForTests(std::nullopt);
    KeyValueStore::SetInt("RateCounter", 2);
    FRatePanel::OnResults(&panel, &dialog);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(dialog.activeSelf());
}

// Builds the results panel inactive. A test first writes GameData::cash and LevelStartCash and
// then activates the panel, which is when the offer works out the reward from the two.
struct DoubleReward : AdsFixture {
    // The results panel's parts as the layout has them, with the offer on the panel.
    DoubleRevenue& Build() {
        results = &SceneObject::Create("ResultsPanel");
        results->SetActive(false);
        SceneObject& button = Child(*results, "DoubleReward");
        button.AddComponent<platform::Button>();
        Child(button, "Background").AddComponent<platform::Image>();
        rewardText = &Child(*results, "RewardText").AddComponent<platform::Text>();
        return results->AddComponent<DoubleRevenue>();
    }
    std::string Reward() const { return rewardText ? rewardText->text() : std::string(); }
    SceneObject* results = nullptr;
    platform::Text* rewardText = nullptr;
};

TEST_F(DoubleReward, TheMissionsRewardIsPaidOnceMoreAndStoredAtOnce) {
    DoubleRevenue& offer = Build();
    GameData::cash = 1500;
    KeyValueStore::SetInt("LevelStartCash", 1000);
    results->SetActive(true);
    // The reward is the cash gained since the level began: 1500 - 1000 = 500.
    EXPECT_EQ(offer.rewardedCash, 500);
    EXPECT_EQ(Reward(), "REWARD: 500$");
    ASSERT_TRUE(offer.offerShown());
    offer.OnDoubleClicked();
    EXPECT_FALSE(offer.offerShown()) << "the offer goes once taken";
    offer.OnDoubleClicked();  // a second click does nothing
    // Gives the advertising service 5 s to finish before the result is read. One payment makes
    // 1500 + 500 = 2000; a second one from the extra click would make 2500.
    platform::Advertising::Service().Update(5.0f);
    EXPECT_EQ(GameData::cash, 2000);
    // Looks in the stored text and not in the variable, so the payment must have been saved
    // without a separate save by the test.
    EXPECT_NE(KeyValueStore::GetString("Save").find("Cash 2000"), std::string::npos) << "stored at once";
    EXPECT_EQ(Reward(), "REWARD: 1000$");
}

TEST_F(DoubleReward, ANegativeRewardIsNoneAndTheOfferEndsWithItsCountdown) {
    DoubleRevenue& offer = Build();
    GameData::cash = 800;
    KeyValueStore::SetInt("LevelStartCash", 5000);  // stale or edited
    results->SetActive(true);
    // 800 - 5000 is -4200, which is taken as 0, so the player neither loses money nor gets an
    // offer.
    EXPECT_EQ(offer.rewardedCash, 0);
    EXPECT_FALSE(offer.offerShown()) << "nothing to double";
    // The reward is worked out on activation, so the panel must be closed and opened again to see
    // the new start value: 800 - 700 = 100.
    results->SetActive(false);
    KeyValueStore::SetInt("LevelStartCash", 700);
    results->SetActive(true);
    ASSERT_TRUE(offer.offerShown());
    // The two checks enclose the end of the countdown: still offered after 120 steps of 0.05 s,
    // gone after 180 steps.
    Frames(120, 0.05);  // 6 s
    EXPECT_TRUE(offer.offerShown());
    Frames(60, 0.05);  // 9 s in all
    EXPECT_FALSE(offer.offerShown()) << "about 7.6 s";
    // Nothing was clicked, so letting the offer run out pays nothing.
    EXPECT_EQ(GameData::cash, 800);
}

}  // namespace
