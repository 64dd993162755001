// A child claims daily rewards day after day and is killed with SIGKILL at random moments. Every
// claim is one grant: afterwards the stored claim and the stored save must agree, so that what the
// save holds (cash and items) is what the days the claim history says were claimed grant. A reward
// marked claimed without its cash, or cash without the claim, fails. (Days 3, 6 and 8 grant a shop
// item, which an owner keeps once: those claims leave the save as it was.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/GameKinds.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "economy/DailyRewards.h"
#include "economy/Reward.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/storage/KeyValueStore.h"
#include "support/GameDataFixture.h"
#include "support/TempDir.h"

namespace {

using platform::KeyValueStore;
using platform::SceneObject;

constexpr int kDays = 8;

// What the store holds: the day claimed last and the prizes in the save (each cash day gives 1).
struct Stored {
    int lastReward = 0;
    int cash = 0;
    std::vector<std::string> items;
    bool operator==(const Stored&) const = default;
};

// What aClaims more claims after aBefore grant, as the rewards of the child's row do.
Stored AfterClaims(Stored aBefore, int aClaims) {
    for (int claim = 0; claim < aClaims; ++claim) {
        const int day = aBefore.lastReward % kDays + 1;
        aBefore.lastReward = day;
        if (day == 3 || day == 6 || day == 8) {
            const std::string item = "ShopItem" + std::to_string(day);
            if (std::find(aBefore.items.begin(), aBefore.items.end(), item) == aBefore.items.end())
                aBefore.items.push_back(item);
        } else {
            ++aBefore.cash;
        }
    }
    return aBefore;
}

Stored ReadStore(const std::filesystem::path& aFile) {
    platform::World world;
    EXPECT_TRUE(KeyValueStore::Open(aFile));
    Data::Initialize(test::kGlobalsText, test::kSharedText);
    UserData::Load();
    Stored stored{static_cast<int>(KeyValueStore::GetInt("LastReward", 0)), GameData::cash - 100,
                  GameData::boughtShopItems};
    KeyValueStore::Close();
    return stored;
}

// Claims the next day's prize over and over, the clock a day on each time; tells aReady once the
// first claim is written.
[[noreturn]] void ClaimForever(const std::filesystem::path& aFile, int aReady) {
    platform::Log::SetTerminalEnabled(false);
    platform::World world;
    platform::FrameLoop loop{world, {}};
    RegisterGameKinds();
    if (!KeyValueStore::Open(aFile)) _exit(2);
    Data::Initialize(test::kGlobalsText, test::kSharedText);
    UserData::Load();
    SceneObject& holder = SceneObject::Create("DailyRewards");
    for (int day = 1; day <= kDays; ++day) {
        SceneObject& child = SceneObject::Create("Day");
        child.SetParent(&holder, false);
        Reward& prize = child.AddComponent<Reward>();
        prize.reward = 1;
        prize.unit = "Cash";
        prize.sprite = "Sprites/Tolvek2ShopItems#ShopItem" + std::to_string(day);
    }
    auto& rewards = holder.AddComponent<DailyRewards>();
    rewards.InitializeDate();
    rewards.CheckRewards();
    // The next day after the stored claim (which runs ahead of the real clock by now).
    if (KeyValueStore::HasKey("LastRewardTime"))
        rewards.now = rewards.lastRewardTime + std::chrono::hours(25);
    bool told = false;
    for (;;) {
        rewards.CheckRewards();
        if (rewards.availableReward < 1) _exit(4);
        rewards.ClaimPrize();
        if (!told && write(aReady, "c", 1) != 1) _exit(3);
        told = true;
        rewards.now += std::chrono::hours(25);
    }
}

struct DailyRewardsKill : ::testing::Test {
    ~DailyRewardsKill() override { KeyValueStore::Close(); }
};

}  // namespace

TEST_F(DailyRewardsKill, AClaimKilledAtAnyMomentKeepsTheRewardAndItsPrizeTogether) {
    test::TempDir dir;
    const auto file = dir.Path() / "store.db";
    std::mt19937 random(4242);
    Stored before;
    int claimsSeen = 0;
    for (int round = 0; round < 40; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) ClaimForever(file, ready[1]);
        close(ready[1]);
        char signal = 0;
        const bool claiming = read(ready[0], &signal, 1) == 1;
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 15000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(claiming && WIFSIGNALED(status))
            << "the claimer ended by itself with status " << WEXITSTATUS(status);

        platform::LogCapture log;
        const Stored after = ReadStore(file);
        // Some number of claims (at least the first, which was written before the kill) leads from
        // the state before to the state after: consecutive days walk the row, and after the last
        // day comes day 1.
        int claims = 0;
        for (int count = 1; count <= 40 * kDays && claims == 0; ++count)
            if (AfterClaims(before, count) == after) claims = count;
        EXPECT_GE(claims, 1) << "round " << round << ": the claim history says day " << after.lastReward
                             << " after day " << before.lastReward << ", but the save holds " << after.cash
                             << " cash and " << after.items.size() << " items (before: " << before.cash
                             << " and " << before.items.size() << ")";
        claimsSeen += claims;
        before = after;
    }
    std::printf("[ KILLS    ] 40 kills, %d claims written\n", claimsSeen);
}
