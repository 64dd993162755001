/*
 * Saves progress to an in-memory key-value store and loads it back, checking which values survive.
 * PlayedSave changes the live values, saves them and returns the stored text. A test may edit that
 * text, then puts it back, starts the build again so that the values come from the globals, and
 * loads. The checks then compare the live values, the stored save, its backup and the log. The
 * game values and the store are shared static state, so this order matters.
 */
#include <gtest/gtest.h>

#include "data/Data.h"
#include "data/GameData.h"
#include "data/TextLoader.h"
#include "data/UserData.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "support/GameDataFixture.h"

using platform::KeyValueStore;
using platform::LogCapture;
using platform::LogLevel;

namespace {

class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        KeyValueStore::OpenInMemory();
        StartBuild(test::kGlobalsText);
    }
    void TearDown() override { KeyValueStore::Close(); }

    // A start of the game with these globals (the build's document).
    static void StartBuild(const std::string& aGlobals) { Data::Initialize(aGlobals, test::kSharedText); }

    // The save a player who earned some progress would have.
    static std::string PlayedSave() {
        // These values differ from the starting ones (cash 100, highscore 0, volume 1.0, Medal3
        // 0), so a load that adopts nothing shows up in the checks.
        GameData::cash = 4200;
        GameData::highscore = 31000;
        GameData::boughtShopItems = {"ShopItem3", "ShopItem12"};
        Data::sfxVolume = 0.35f;
        GameData::Globals->At("MedalProgression").d().At("Medal3").i() = 4;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function returning a string.
        EXPECT_TRUE(UserData::Save());
        return KeyValueStore::GetString("Save");
    }

    static void StoreAndLoad(const std::string& aSave) {
        KeyValueStore::SetString("Save", aSave);
        // Puts the globals' values back before loading. Without it the values set by PlayedSave
        // would still be in memory, and a load that did nothing would pass.
        StartBuild(test::kGlobalsText);
        UserData::Load();
    }

    // Parses the stored text into a dictionary of its own, apart from the live values, to show
    // what the next start would find.
    static DataDictionary StoredSave() {
        DataDictionary stored;
        TextLoader::LoadText(KeyValueStore::GetString("Save"), stored);
        return stored;
    }
};

TEST_F(UserDataTest, FirstStartWritesAFreshSaveOfTheGlobalsValues) {
    LogCapture log;
    UserData::Load();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "[UserData] Loading: failed."));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << "a first start is no fault";
    const std::string save = KeyValueStore::GetString("Save");
    // rfind from position 0 can match only at the start, so this checks a prefix: the version and
    // the sound settings come first, in this order.
    EXPECT_EQ(save.rfind("VersionNumber 0.1.0\r\nSFX true\r\nMusic true\r\nSFXVolume 1.0\r\n", 0), 0u)
        << save;
    EXPECT_NE(save.find("\r\nCash 100\r\n"), std::string::npos);
    EXPECT_NE(save.find("\r\nMissionProgress Dynamic\r\n"), std::string::npos);
    EXPECT_NE(save.find("\r\nMedalProgression [#Medal1:0,#Medal2:0,"), std::string::npos);
    EXPECT_FALSE(KeyValueStore::HasKey("SaveBackup"));
}

TEST_F(UserDataTest, SaveThenLoadGivesBackTheSameValues) {
    StoreAndLoad(PlayedSave());
    EXPECT_EQ(GameData::cash, 4200);
    EXPECT_EQ(GameData::highscore, 31000);
    // Compared exactly: the text must carry enough digits for 0.35f to read back as the same
    // float.
    EXPECT_EQ(Data::sfxVolume, 0.35f);
    EXPECT_EQ(GameData::boughtShopItems, (std::vector<std::string>{"ShopItem3", "ShopItem12"}));
    EXPECT_EQ(Data::Globals->At("MedalProgression").d().At("Medal3").i(), 4);
    EXPECT_FALSE(KeyValueStore::HasKey("SaveBackup"));
}

TEST_F(UserDataTest, AnotherVersionIsSetAsideAndTheGlobalsValuesStart) {
    const std::string old = test::WithValue(PlayedSave(), "VersionNumber", "1.0");
    KeyValueStore::SetString("Save", old);
    // StoreAndLoad would start the usual build, so the steps are spelled out here to start one
    // whose version is 1.1.
    StartBuild(test::WithValue(test::kGlobalsText, "VersionNumber", "1.1"));
    LogCapture log;
    UserData::Load();
    EXPECT_TRUE(log.Contains("[UserData] Loading: Version number did not match. Should be 1.1 but is 1.0"));
    EXPECT_EQ(GameData::cash, 100);
    EXPECT_EQ(Data::Globals->At("MedalProgression").d().At("Medal3").i(), 0);
    EXPECT_EQ(KeyValueStore::GetString("SaveBackup"), old);
    // The old text moves to the backup, and the save itself is already rewritten with the new
    // build's values and version.
    EXPECT_EQ(StoredSave().At("Cash").i(), 100);
    EXPECT_EQ(StoredSave().At("VersionNumber").f(), 1.1f);
}

TEST_F(UserDataTest, UnusableEntriesKeepTheirValueAndTheRestIsAdopted) {
    const std::string played = PlayedSave();
    // Each case spoils only the Cash line, so highscore and the items must still load. A float is
    // not rounded to fit an int: 4200.0 is refused and cash stays at 100.
    const struct {
        const char* name;
        std::string save;
        const char* warning;
    } cases[] = {
        {"missing line", test::WithoutLine(played, "Cash"),
         "[UserData] Loading: Property Cash not found in loaded text"},
        {"wrong kind", test::WithValue(played, "Cash", "lots"),
         "[UserData] Loading: Property Cash has the wrong kind in loaded text (STRING); the current value is "
         "kept"},
        {"float for int", test::WithValue(played, "Cash", "4200.0"),
         "[UserData] Loading: Property Cash has the wrong kind in loaded text (FLOAT); the current value is "
         "kept"},
    };
    for (const auto& test : cases) {
        // Removes the backup of the case before, which could otherwise stand in for one this case
        // failed to write.
        KeyValueStore::DeleteAll();
        LogCapture log;
        StoreAndLoad(test.save);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, test.warning)) << test.name;
        EXPECT_EQ(GameData::cash, 100) << test.name;
        EXPECT_EQ(GameData::highscore, 31000) << test.name;
        EXPECT_EQ(GameData::boughtShopItems.size(), 2u) << test.name;
        EXPECT_EQ(KeyValueStore::GetString("SaveBackup"), test.save) << test.name;
    }
}

TEST_F(UserDataTest, ADamagedSaveKeepsWhatWasReadBeforeTheDamage) {
    const std::string played = PlayedSave();
    // The searched text is 18 characters long, so 30 cuts 12 characters past the bracket:
    // "#Medal1:0,#M" remains, and the list ends inside its second name without a closing bracket.
    const std::size_t cut = played.find("MedalProgression [") + 30;
    const std::string truncated = played.substr(0, cut);
    LogCapture log;
    StoreAndLoad(truncated);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[UserData] Loading: the stored save is damaged (line "));
    EXPECT_EQ(GameData::cash, 4200);    // before the damage
    EXPECT_EQ(GameData::highscore, 0);  // after it
    EXPECT_EQ(KeyValueStore::GetString("SaveBackup"), truncated);
    EXPECT_NO_THROW(StoredSave());  // starting again finds a readable save
    EXPECT_EQ(StoredSave().At("Cash").i(), 4200);
}

TEST_F(UserDataTest, ASaveWithoutAVersionIsTreatedAsAnotherVersion) {
    // The Cash line still says 4200, but without a version no entry is adopted.
    const std::string save = test::WithoutLine(PlayedSave(), "VersionNumber");
    LogCapture log;
    StoreAndLoad(save);
    EXPECT_TRUE(log.Contains("Version number did not match. Should be 0.1.0 but is missing"));
    EXPECT_EQ(GameData::cash, 100);
    EXPECT_EQ(KeyValueStore::GetString("SaveBackup"), save);
}

TEST_F(UserDataTest, SavedMedalCountersGainTheCountersOfANewerBuild) {
    std::string save = PlayedSave();
    // Counters are merged one by one: Medal1 and Medal3 take the saved numbers, Medal4 is
    // unreadable and stays 0, and Medal10, absent from the save, keeps the globals' 0. Replacing
    // the whole dictionary would lose it.
    save = test::WithValue(save, "MedalProgression", "[#Medal1:1, #Medal3:4, #Medal4:oops]");
    StoreAndLoad(save);
    const DataDictionary& medals = Data::Globals->At("MedalProgression").d();
    EXPECT_EQ(medals.At("Medal1").i(), 1);
    EXPECT_EQ(medals.At("Medal3").i(), 4);
    EXPECT_EQ(medals.At("Medal4").i(), 0);
    EXPECT_EQ(medals.At("Medal10").i(), 0);
}

TEST_F(UserDataTest, AFailedWriteKeepsTheStoredSave) {
    const std::string played = PlayedSave();
    // An empty dictionary cannot be written, which makes the save fail on demand. Neither Save nor
    // Reset may then touch the stored text.
    Data::Globals->Set("MedalProgression", DicEntry::NewDictionary());
    LogCapture log;
    EXPECT_FALSE(UserData::Save());
    UserData::Reset();
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Attempted to write an empty dictionary, this is currently not possible."));
    EXPECT_EQ(KeyValueStore::GetString("Save"), played);
}

TEST_F(UserDataTest, TheCheatTextNeverReachesTheLog) {
    GameData::cheatText = "letmein";
    LogCapture log;
    UserData::Save();
    UserData::Load();
    EXPECT_FALSE(log.Contains("letmein"));
    EXPECT_TRUE(log.Contains("CheatText ***"));
    // Only the log line is masked: the value itself must come through saving and loading
    // unchanged, not as asterisks.
    EXPECT_EQ(GameData::cheatText, "letmein");
}

}  // namespace
