/*
 * Exercises the process-wide key-value store in memory and on files, and checks those files from
 * outside through raw database connections and forked processes. Opening decides most of what
 * follows: a sound file is used in place, a damaged or foreign one is moved aside for a fresh
 * store, and one that cannot be reached or written gives way to a store in memory. Log captures
 * start just before the step under test, because the number of messages matters as much as their
 * text. Tests that reopen a file or inspect it raw close the store first.
 */
#include "platform/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "StoreTestSupport.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

using platform::KeyValueStore;
using platform::LogCapture;
using platform::LogLevel;

namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves the test body at once, so the close cannot rely on the body's last
    // line. It also comes before pDir is destroyed. Tests that closed the store themselves make
    // this a second close.
    void TearDown() override { KeyValueStore::Close(); }

    // The "data" folder is not made here: tests that open this path straight away count on Open to
    // create it.
    std::filesystem::path StoreFile() const { return pDir.Path() / "data" / "store.db"; }

    // Files in the store's folder other than the store itself and its journal.
    std::vector<std::filesystem::path> SetAside() const {
        std::vector<std::filesystem::path> found;
        // Iterating a folder that does not exist throws, so call this only once the store or the
        // test has made it.
        for (const auto& entry : std::filesystem::directory_iterator(StoreFile().parent_path()))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                found.push_back(entry.path());
        // Directory order is unspecified. Sorted, a name comes before the same name with "-wal"
        // added, which lets a test take the file as element 0 and its log as element 1.
        std::sort(found.begin(), found.end());
        return found;
    }

    test::TempDir pDir;
};

// Pasted into a statement as text, this key would end the string and drop the table; it has to be
// passed as data.
const std::string kSqlKey = "Save'); DROP TABLE entries; --";

}  // namespace

TEST_F(KeyValueStoreTest, IntegersAndStringsByKey) {
    // The length is given because a plain C string would stop at the zero byte and hold just "a".
    const std::string withZero("a\0b", 3);
    const std::string large(1 << 20, 'x');
    for (bool onDisk : {false, true}) {
        SCOPED_TRACE(onDisk ? "file" : "memory");
        if (onDisk) ASSERT_TRUE(KeyValueStore::Open(StoreFile()));
        else KeyValueStore::OpenInMemory();
        EXPECT_TRUE(KeyValueStore::IsOpen());
        EXPECT_EQ(KeyValueStore::IsPersistent(), onDisk);
        KeyValueStore::DeleteAll();

        EXPECT_EQ(KeyValueStore::GetInt("Tutorial", 1), 1);
        EXPECT_EQ(KeyValueStore::GetString("Save"), "");
        EXPECT_EQ(KeyValueStore::GetString("Save", "none"), "none");
        EXPECT_FALSE(KeyValueStore::HasKey("Save"));

        // Rows that careless text handling would lose: SQL characters, an empty key, an empty
        // value, a zero byte, a non-ASCII key and a value of 1,048,576 bytes. All are written
        // before the first is read, so a key that overwrote another would show.
        const struct {
            std::string key;
            std::string value;
        } strings[] = {{"Save", "Cash 100\r\n"}, {kSqlKey, "?1 ' \" %"}, {"", "empty key"},
                       {"Schlüssel", withZero},  {"Empty", ""},          {"Large", large}};
        for (const auto& entry : strings) ASSERT_TRUE(KeyValueStore::SetString(entry.key, entry.value));
        for (const auto& entry : strings) {
            EXPECT_TRUE(KeyValueStore::HasKey(entry.key)) << entry.key;
            // The default differs from every stored value, so the empty value of "Empty" cannot be
            // mistaken for a missing entry.
            EXPECT_EQ(KeyValueStore::GetString(entry.key, "default"), entry.value) << entry.key;
        }
        ASSERT_TRUE(KeyValueStore::SetInt("LevelStartCash", -42));
        // Uses all 63 value bits; a trip through a double, which has 53, would change it.
        ASSERT_TRUE(KeyValueStore::SetInt("Big", INT64_MAX));
        EXPECT_EQ(KeyValueStore::GetInt("LevelStartCash"), -42);
        EXPECT_EQ(KeyValueStore::GetInt("Big"), INT64_MAX);

        ASSERT_TRUE(KeyValueStore::SetString("Save", "second"));  // replaces
        EXPECT_EQ(KeyValueStore::GetString("Save"), "second");
        ASSERT_TRUE(KeyValueStore::DeleteKey("Save"));
        EXPECT_FALSE(KeyValueStore::HasKey("Save"));
        EXPECT_TRUE(KeyValueStore::DeleteKey("Save"));  // deleting what is not there is fine
        EXPECT_TRUE(KeyValueStore::HasKey(kSqlKey));    // the key stayed a key
        EXPECT_TRUE(KeyValueStore::Save());

        ASSERT_TRUE(KeyValueStore::DeleteAll());
        EXPECT_FALSE(KeyValueStore::HasKey(kSqlKey));
        EXPECT_EQ(KeyValueStore::GetInt("LevelStartCash", 7), 7);
        KeyValueStore::Close();
        EXPECT_FALSE(KeyValueStore::IsOpen());
    }
}

TEST_F(KeyValueStoreTest, ReadingTheOtherKindGivesTheDefaultAndWarnsOncePerKey) {
    KeyValueStore::OpenInMemory();
    KeyValueStore::SetString("LastReward", "3");
    KeyValueStore::SetInt("TemporaryItem", 5);
    LogCapture log;
    EXPECT_EQ(KeyValueStore::GetInt("LastReward", -1), -1);
    EXPECT_EQ(KeyValueStore::GetInt("LastReward", -1), -1);
    EXPECT_EQ(KeyValueStore::GetString("TemporaryItem", "none"), "none");
    // Three mismatched reads but two keys: the second read of "LastReward" adds no warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[KeyValueStore] \"LastReward\" does not hold an integer"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[KeyValueStore] \"TemporaryItem\" does not hold a string"));

    // A write of the other kind changes the entry's kind.
    KeyValueStore::SetInt("LastReward", 3);
    EXPECT_EQ(KeyValueStore::GetInt("LastReward", -1), 3);
    // The entry holds one value of one kind, so the old text "3" is gone and not kept beside the
    // integer.
    EXPECT_EQ(KeyValueStore::GetString("LastReward", "none"), "none");
}

TEST_F(KeyValueStoreTest, EntriesSurviveCloseAndReopen) {
    ASSERT_TRUE(KeyValueStore::Open(StoreFile()));
    EXPECT_EQ(KeyValueStore::Path(), StoreFile());
    KeyValueStore::SetString("Save", "VersionNumber 1.1\r\nCash 5000\r\n");
    KeyValueStore::SetInt("Rated", 10);
    // Written as 0, then deleted, and later read with default 1: a delete that did not reach the
    // file would show as 0.
    KeyValueStore::SetInt("FirstPlay", 0);
    KeyValueStore::DeleteKey("FirstPlay");
    KeyValueStore::Close();

    LogCapture log;
    ASSERT_TRUE(KeyValueStore::Open(StoreFile()));
    EXPECT_EQ(KeyValueStore::GetString("Save"), "VersionNumber 1.1\r\nCash 5000\r\n");
    EXPECT_EQ(KeyValueStore::GetInt("Rated"), 10);
    EXPECT_EQ(KeyValueStore::GetInt("FirstPlay", 1), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[KeyValueStore] Opened the store " + StoreFile().string()));
    EXPECT_TRUE(SetAside().empty());
    KeyValueStore::Close();

    // The file is a write-ahead-logged database that other tools can read.
    test::RawDatabase raw(StoreFile());
    // SQLite records this mode in the file itself, so a separate connection sees it after the
    // store has closed.
    EXPECT_EQ(raw.Query("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Query("SELECT value FROM entries WHERE key = 'Rated'"), "10");
}

TEST_F(KeyValueStoreTest, OpeningAgainStartsFromTheNewStore) {
    KeyValueStore::OpenInMemory();
    KeyValueStore::SetInt("Rated", 10);
    // There is no Close in between: opening has to let go of the earlier store by itself.
    KeyValueStore::OpenInMemory();
    EXPECT_FALSE(KeyValueStore::HasKey("Rated"));
}

TEST_F(KeyValueStoreTest, ClosedStoreGivesDefaultsAndReportsThatWritesAreLost) {
    LogCapture log;
    EXPECT_FALSE(KeyValueStore::IsOpen());
    EXPECT_FALSE(KeyValueStore::SetString("Save", "text"));
    EXPECT_FALSE(KeyValueStore::SetInt("Rated", 1));
    EXPECT_EQ(KeyValueStore::GetString("Save", "d"), "d");
    EXPECT_EQ(KeyValueStore::GetInt("Rated", 3), 3);
    EXPECT_FALSE(KeyValueStore::HasKey("Save"));
    EXPECT_FALSE(KeyValueStore::DeleteKey("Save"));
    EXPECT_FALSE(KeyValueStore::DeleteAll());
    EXPECT_FALSE(KeyValueStore::Save());
    // Five calls were refused, yet one error covers them all and names the key of the first.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[KeyValueStore] The store is not open: \"Save\" (and every later entry)"));
}

namespace {

// Overwrites bytes from offset aAt and leaves the rest as it was. Opening for both reading and
// writing keeps the old content, and needs the file to exist already.
void WriteBytes(const std::filesystem::path& aFile, const std::string& aBytes, std::streamoff aAt = 0) {
    std::fstream file(aFile, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(aAt);
    file.write(aBytes.data(), static_cast<std::streamsize>(aBytes.size()));
}

// Fills a store with enough entries to span several pages, then closes it.
void FillStore(const std::filesystem::path& aFile) {
    KeyValueStore::Open(aFile);
    // Forty values of 2000 bytes make 80,000 bytes, about twenty pages of 4096, so the offsets
    // damaged below lie well inside the file. The letter wraps after z: Key26 holds a's again.
    for (int i = 0; i < 40; ++i)
        KeyValueStore::SetString("Key" + std::to_string(i), std::string(2000, 'a' + i % 26));
    // SQLite moves the log into the main file when the last connection closes, so the damage done
    // afterwards hits the real entries.
    KeyValueStore::Close();
}

}  // namespace

TEST_F(KeyValueStoreTest, DamagedOrForeignFileIsMovedAsideAndAFreshStoreStarts) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"text", [](const auto& aFile) { std::ofstream(aFile) << "Cash 100\r\nthis is not a database\r\n"; }},
        {"damaged pages",
         [](const auto& aFile) {
             FillStore(aFile);
             // Covers bytes 4096 to 12287. With 4096-byte pages the first page stays whole, so the
             // header alone does not betray the damage.
             WriteBytes(aFile, std::string(8192, '\xff'), 4096);
         }},
        {"damaged header",
         [](const auto& aFile) {
             FillStore(aFile);
             // Bytes 40 to 89 lie inside SQLite's 100-byte header but after its 16-byte signature,
             // so the file still looks like a database at first sight.
             WriteBytes(aFile, std::string(50, '\x07'), 40);
         }},
        {"truncated",
         [](const auto& aFile) {
             FillStore(aFile);
             // Cuts at byte 12388: three full pages of 4096 and 100 bytes of a fourth.
             std::filesystem::resize_file(aFile, 4096 * 3 + 100);
         }},
        {"other columns",
         [](const auto& aFile) { test::RawDatabase(aFile).Query("CREATE TABLE entries (id, name)"); }},
        {"other tables",
         [](const auto& aFile) { test::RawDatabase(aFile).Query("CREATE TABLE scores (name, score)"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty folder; a file set aside by the case before would break
        // the count of one.
        std::filesystem::remove_all(StoreFile().parent_path());
        std::filesystem::create_directories(StoreFile().parent_path());
        c.make(StoreFile());
        // Read before Open, to prove that the moved file keeps its bytes unchanged.
        const std::string original = test::ReadFile(StoreFile());

        LogCapture log;
        ASSERT_TRUE(KeyValueStore::Open(StoreFile()));
        EXPECT_TRUE(KeyValueStore::IsPersistent());
        const auto aside = SetAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(test::ReadFile(aside[0]), original);
        // rfind limited to position 0 tests for a prefix.
        EXPECT_EQ(aside[0].filename().string().rfind("store.db.corrupt-", 0), 0u) << aside[0];
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[KeyValueStore] The store " + StoreFile().string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to " + aside[0].string()));

        EXPECT_FALSE(KeyValueStore::HasKey("Key1"));
        ASSERT_TRUE(KeyValueStore::SetString("Save", "fresh"));
        KeyValueStore::Close();
        ASSERT_TRUE(KeyValueStore::Open(StoreFile()));
        EXPECT_EQ(KeyValueStore::GetString("Save"), "fresh");
        // Still one: the fresh store passes the check on reopening and is not set aside in turn.
        EXPECT_EQ(SetAside().size(), 1u);
        KeyValueStore::Close();
    }
}

TEST_F(KeyValueStoreTest, DamagedFileKeepsItsWriteAheadLogBesideIt) {
    // A writer that dies leaves its last writes in the log next to the file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore::Open(StoreFile());
        KeyValueStore::SetString("Save", "in the log only");
        // Leaves without Close or static destructors, so the log is not merged into the file. It
        // also keeps the child from running on into the parent's checks.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const std::filesystem::path wal = StoreFile().string() + "-wal";
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    // Sixteen bytes, exactly the length of SQLite's signature, so the start of the file is spoiled
    // and the log beside it is untouched.
    WriteBytes(StoreFile(), "not a database!!");
    const std::string damaged = test::ReadFile(StoreFile());
    const std::string log = test::ReadFile(wal);

    ASSERT_TRUE(KeyValueStore::Open(StoreFile()));
    const auto aside = SetAside();
    ASSERT_EQ(aside.size(), 2u);
    // SQLite finds a log by the name of its database, so both must move under the same new name to
    // remain a pair.
    EXPECT_EQ(aside[1], aside[0].string() + "-wal");
    EXPECT_EQ(test::ReadFile(aside[0]), damaged);
    EXPECT_EQ(test::ReadFile(aside[1]), log);
    EXPECT_FALSE(KeyValueStore::HasKey("Save"));  // nothing of the old log reached the fresh store
    EXPECT_TRUE(KeyValueStore::SetString("Save", "fresh"));
}

TEST_F(KeyValueStoreTest, EmptyFileIsAnEmptyStore) {
    pDir.Write("data/store.db", "");
    LogCapture log;
    // SQLite accepts a file of zero bytes as a new database, so this is neither damage nor a
    // reason to warn.
    ASSERT_TRUE(KeyValueStore::Open(StoreFile()));
    EXPECT_TRUE(KeyValueStore::SetInt("Rated", 10));
    EXPECT_TRUE(SetAside().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(KeyValueStoreTest, UnreachableStoreRunsInMemoryAndSaysSo) {
    const auto blocker = pDir.Write("blocker", "a file where a folder should be");
    const auto readOnly = pDir.Path() / "read-only";
    std::filesystem::create_directories(readOnly);
    chmod(readOnly.c_str(), 0555);
    // Each path fails in its own way: a parent that is a file, a path that is itself a folder, a
    // place where no folder can be made, and no path at all.
    std::vector<std::filesystem::path> files = {blocker / "store.db", pDir.Path() / "folder-as-file",
                                                "/proc/self/tolvek/store.db", ""};
    // Index 1 is the "folder-as-file" entry; keep the two in step when the list changes.
    std::filesystem::create_directories(files[1]);
    if (geteuid() != 0) files.push_back(readOnly / "store.db");  // the superuser writes anyway

    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        LogCapture log;
        // False here means that the file is not in use, not that the store is closed: the
        // in-memory one takes over within the same call.
        EXPECT_FALSE(KeyValueStore::Open(file));
        EXPECT_TRUE(KeyValueStore::IsOpen());
        EXPECT_FALSE(KeyValueStore::IsPersistent());
        EXPECT_TRUE(KeyValueStore::Path().empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[KeyValueStore] Cannot open the store " + file.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Running with a store in memory: nothing will be saved"));

        EXPECT_TRUE(KeyValueStore::SetString("Save", "kept for this run"));
        EXPECT_EQ(KeyValueStore::GetString("Save"), "kept for this run");
        // The write succeeds in memory and adds no error to the one from Open.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        KeyValueStore::Close();
    }
    chmod(readOnly.c_str(), 0755);
}

TEST_F(KeyValueStoreTest, StoreLockedByAnotherCopyGivesAClearErrorAndKeepsTheValue) {
    ASSERT_TRUE(KeyValueStore::Open(StoreFile()));
    ASSERT_TRUE(KeyValueStore::SetString("Save", "before"));
    {
        test::RawDatabase other(StoreFile());
        // Takes SQLite's write lock at once, before anything is written, and holds it until the
        // rollback.
        ASSERT_EQ(other.Query("BEGIN IMMEDIATE"), "");
        LogCapture log;
        EXPECT_FALSE(KeyValueStore::SetString("Save", "during"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[KeyValueStore] Could not write \"Save\""));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "another copy of the game may be using the store"));
        // With a write-ahead log, readers see the last committed value while another connection
        // holds the write lock.
        EXPECT_EQ(KeyValueStore::GetString("Save"), "before");  // readers are not held up
        other.Query("ROLLBACK");
    }
    // The failed write must not leave the store stuck: once the lock is gone, the same connection
    // writes again.
    EXPECT_TRUE(KeyValueStore::SetString("Save", "after"));
    EXPECT_EQ(KeyValueStore::GetString("Save"), "after");
}

TEST_F(KeyValueStoreTest, ATransactionWritesEveryKeyOrNone) {
    ASSERT_TRUE(KeyValueStore::Open(StoreFile()));
    ASSERT_TRUE(KeyValueStore::SetInt("Cash", 100));
    ASSERT_TRUE(KeyValueStore::SetString("Gone", "x"));
    KeyValueStore::Transaction grant;
    // The calls chain and only collect changes: an overwrite, a new key and a delete, so that the
    // commit is tried with all three.
    grant.SetInt("Cash", 600).SetString("LastRewardTime", "2026-12-23T09:42:13").DeleteKey("Gone");
    EXPECT_EQ(KeyValueStore::GetInt("Cash"), 100) << "nothing is seen before the commit";
    ASSERT_TRUE(grant.Commit());
    // A successful commit empties the object, so its changes are not waiting to be written again.
    EXPECT_TRUE(grant.empty());
    EXPECT_EQ(KeyValueStore::GetInt("Cash"), 600);
    EXPECT_EQ(KeyValueStore::GetString("LastRewardTime"), "2026-12-23T09:42:13");
    EXPECT_FALSE(KeyValueStore::HasKey("Gone"));

    // Another copy of the game holds the write lock past the wait: the grant fails whole.
    {
        test::RawDatabase other(StoreFile());
        ASSERT_EQ(other.Query("BEGIN IMMEDIATE"), "");
        LogCapture log;
        KeyValueStore::Transaction blocked;
        blocked.SetInt("Cash", 9999).SetString("LastRewardTime", "later");
        EXPECT_FALSE(blocked.Commit());
        // The error names the first key of the batch, though neither of the two was written.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Cash\""));
        other.Query("ROLLBACK");
    }
    EXPECT_EQ(KeyValueStore::GetInt("Cash"), 600);
    EXPECT_EQ(KeyValueStore::GetString("LastRewardTime"), "2026-12-23T09:42:13");

    KeyValueStore::Close();
    LogCapture log;
    KeyValueStore::Transaction closed;
    EXPECT_FALSE(closed.SetInt("Cash", 1).Commit()) << "a closed store keeps nothing";
}

// A store the player may read but not write (a read-only folder): its entries are read into the
// store in memory, so the save is shown, and nothing reaches the file.
TEST_F(KeyValueStoreTest, AStoreThatCannotBeWrittenIsReadIntoMemoryAndLeftAsItIs) {
    const auto file = StoreFile();
    ASSERT_TRUE(KeyValueStore::Open(file));
    ASSERT_TRUE(KeyValueStore::SetString("Save", "Cash 2500"));
    KeyValueStore::Close();
    // Only the owner may write the folder and the file; the child runs as another user (the
    // superuser writes anyway, so it gives up its rights) or with the rights taken away.
    chmod(pDir.Path().c_str(), 0755);
    // The child may run as another user, who needs to pass through the folders and read the file
    // but must not write either.
    chmod(file.parent_path().c_str(), 0755);
    chmod(file.c_str(), 0644);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0) {
            // The group goes first: once the user is changed, the process no longer has the right
            // to change its group.
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
        } else {
            chmod(file.c_str(), 0444);
            // Without write permission on the folder, SQLite cannot create its log beside the file
            // either.
            chmod(file.parent_path().c_str(), 0555);
        }
        platform::Log::SetTerminalEnabled(false);
        // Assertions in the child would not reach the parent's results, so the exit status carries
        // them. Each check adds its own power of two: a status of 12 is 4 + 8, a wrong source path
        // and a wrong "Save".
        int failures = KeyValueStore::Open(file) ? 1 : 0;  // not in use as a file
        failures += KeyValueStore::IsPersistent() ? 2 : 0;
        failures += KeyValueStore::ReadOnlySource() == file ? 0 : 4;
        failures += KeyValueStore::GetString("Save") == "Cash 2500" ? 0 : 8;
        failures += KeyValueStore::SetString("Save", "Cash 0") ? 0 : 16;  // kept in memory only
        failures += KeyValueStore::GetString("Save") == "Cash 0" ? 0 : 32;
        KeyValueStore::Close();
        _exit(failures);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Gives the rights back, so that the parent can open the store as a file again below.
    chmod(file.parent_path().c_str(), 0755);
    chmod(file.c_str(), 0644);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Open succeeding means that the file itself is read here, so the child's "Cash 0" would show
    // had it got through.
    ASSERT_TRUE(KeyValueStore::Open(file));
    EXPECT_EQ(KeyValueStore::GetString("Save"), "Cash 2500") << "the file is as it was";
}
