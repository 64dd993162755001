// Children write saves into a store and are killed with SIGKILL at random moments; the store must
// always hold one complete save afterwards and never move backwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "StoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "support/TempDir.h"

using platform::KeyValueStore;

namespace {

std::uint64_t Fnv1a(std::string_view aText) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : aText) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// A save of a few hundred bytes to a dozen kilobytes (several pages of the file) whose last line carries its
// counter and the checksum of everything before that line.
std::string MakeSave(std::uint64_t aCounter, std::mt19937& aRandom) {
    std::string body;
    const int lines = 20 + static_cast<int>(aRandom() % 600);
    for (int i = 0; i < lines; ++i)
        body +=
            "Entry" + std::to_string(i) + " " + std::to_string(aCounter * 7919 + aRandom() % 1000) + "\r\n";
    return body + "Counter " + std::to_string(aCounter) + " Checksum " + std::to_string(Fnv1a(body));
}

// The counter of a complete save; -1 when the text is torn or not a save.
std::int64_t CounterOf(const std::string& aSave) {
    const std::size_t last = aSave.rfind("\r\n");
    if (last == std::string::npos) return -1;
    const std::string body = aSave.substr(0, last + 2);
    unsigned long long counter = 0;
    unsigned long long checksum = 0;
    if (std::sscanf(aSave.c_str() + last + 2, "Counter %llu Checksum %llu", &counter, &checksum) != 2)
        return -1;
    return checksum == Fnv1a(body) ? static_cast<std::int64_t>(counter) : -1;
}

// Tells the parent through aReady once it is writing, so that every kill lands among the writes.
[[noreturn]] void WriteSavesForever(const std::filesystem::path& aFile, unsigned aSeed, int aReady) {
    std::mt19937 random(aSeed);
    if (!KeyValueStore::Open(aFile)) _exit(2);
    std::int64_t counter = std::max<std::int64_t>(CounterOf(KeyValueStore::GetString("Save")), 0);
    KeyValueStore::SetInt("Counter", counter);  // the previous writer may have died before it
    if (write(aReady, "w", 1) != 1) _exit(3);
    for (;;) {
        ++counter;
        KeyValueStore::SetString("Save", MakeSave(static_cast<std::uint64_t>(counter), random));
        KeyValueStore::SetInt("Counter", counter);
    }
}

// A failed assertion must not leave the store open for the next test (or for a forked writer).
class KeyValueStoreKill : public ::testing::Test {
protected:
    void TearDown() override { KeyValueStore::Close(); }
};

}  // namespace

TEST_F(KeyValueStoreKill, StoreKilledMidWriteAlwaysHoldsOneCompleteSave) {
    test::TempDir dir;
    const auto file = dir.Path() / "store.db";
    std::mt19937 random(12345);
    constexpr int kKills = 100;
    std::int64_t lastCounter = 0;
    int roundsWithProgress = 0;

    for (int round = 0; round < kKills; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteSavesForever(file, static_cast<unsigned>(round), ready[1]);
        close(ready[1]);
        char signal = 0;
        const bool writing = read(ready[0], &signal, 1) == 1;
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(1 + random() % 20));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(writing && WIFSIGNALED(status))
            << "the writer ended by itself with status " << WEXITSTATUS(status);

        {
            test::RawDatabase raw(file);
            ASSERT_EQ(raw.Query("PRAGMA integrity_check"), "ok") << "round " << round;
        }
        platform::LogCapture log;
        ASSERT_TRUE(KeyValueStore::Open(file));
        const std::string save = KeyValueStore::GetString("Save");
        const std::int64_t savedCounter = KeyValueStore::GetInt("Counter", 0);
        KeyValueStore::Close();
        EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0);
        if (save.empty()) {
            ASSERT_EQ(lastCounter, 0) << "the save vanished in round " << round;
            continue;
        }
        const std::int64_t counter = CounterOf(save);
        ASSERT_GE(counter, 0) << "torn save in round " << round << ":\n" << save;
        ASSERT_GE(counter, lastCounter) << "round " << round;
        // "Counter" is written after "Save": it is the same save's counter or the one before.
        ASSERT_TRUE(savedCounter == counter || savedCounter == counter - 1)
            << "save " << counter << ", counter " << savedCounter;
        roundsWithProgress += counter > lastCounter ? 1 : 0;
        lastCounter = counter;
    }
    // The writers must really have been writing when killed (a slow disk may see fewer saves).
    EXPECT_GE(roundsWithProgress, kKills / 4);
    std::printf("[ KILLS    ] %d kills, %lld saves written, %d rounds with progress\n", kKills,
                static_cast<long long>(lastCounter), roundsWithProgress);
}

TEST_F(KeyValueStoreKill, TwoCopiesWritingAtOnceKeepEveryEntry) {
    test::TempDir dir;
    const auto file = dir.Path() / "store.db";
    constexpr int kWrites = 100;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = KeyValueStore::Open(file) ? 0 : 1;
        for (int i = 0; i < kWrites; ++i)
            failures += KeyValueStore::SetInt("Child" + std::to_string(i), i) ? 0 : 1;
        KeyValueStore::Close();
        _exit(failures == 0 ? 0 : 1);
    }
    ASSERT_TRUE(KeyValueStore::Open(file));
    for (int i = 0; i < kWrites; ++i) EXPECT_TRUE(KeyValueStore::SetInt("Parent" + std::to_string(i), i));
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(KeyValueStore::GetInt("Child" + std::to_string(i), -1), i);
        EXPECT_EQ(KeyValueStore::GetInt("Parent" + std::to_string(i), -1), i);
    }
    KeyValueStore::Close();
    EXPECT_EQ(test::RawDatabase(file).Query("PRAGMA integrity_check"), "ok");
}
