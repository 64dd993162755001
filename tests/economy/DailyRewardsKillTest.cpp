// A child claims daily rewards day after day and is killed with SIGKILL at random moments. Every
// claim is one grant: afterwards the stored claim and the stored save must agree, so that the
// number of prizes the save holds (cash and items) matches the days the claim history says were
// claimed. A reward marked claimed without its cash, or cash without the claim, fails.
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

// What the store holds: the day claimed last, the cash the save holds beyond the start (each cash
// day gives 1) and the items it holds (days 3, 6 and 8 give "ShopItem" + the day, once: a second
// claim of an item owned already adds nothing).
struct Stored {
    int lastReward = 0;
    int cash = 0;
    std::vector<std::string> items;
};

bool CashDay(int aDay) { return aDay != 3 && aDay != 6 && aDay != 8; }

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
        // Walk the row from the day claimed before (after the last day comes day 1) until the new
        // cash is paid: the claim history must stand on that day or on one of the item days right
        // after it, and every item day walked must be in the save.
        const int cashPaid = after.cash - before.cash;
        int day = before.lastReward;
        int claims = 0;
        for (int paid = 0; paid < cashPaid && claims <= (1 << 20); ++claims) {
            day = day % kDays + 1;
            if (CashDay(day)) ++paid;
        }
        while (day != after.lastReward && !CashDay(day % kDays + 1) && claims <= (1 << 20)) {
            day = day % kDays + 1;
            ++claims;
        }
        ASSERT_GE(claims, 1) << "round " << round << ": the first claim was written before the kill";
        EXPECT_EQ(after.lastReward, day)
            << "round " << round << ": the claim history says day " << after.lastReward << " after day "
            << before.lastReward << ", but the save holds " << cashPaid << " new cash prizes";
        for (int walked = 0, d = before.lastReward; walked < std::min(claims, kDays); ++walked) {
            d = d % kDays + 1;
            if (CashDay(d)) continue;
            EXPECT_NE(std::find(after.items.begin(), after.items.end(), "ShopItem" + std::to_string(d)),
                      after.items.end())
                << "round " << round << ": day " << d << " was claimed without its item";
        }
        claimsSeen += claims;
        before = after;
    }
    std::printf("[ KILLS    ] 40 kills, %d claims written\n", claimsSeen);
}
