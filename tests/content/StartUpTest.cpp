// The shipped documents through the game's own start-up code: the settings copy, a first save
// and the mission records as the mission manager maps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/ContentDocuments.h"
#include "data/Data.h"
#include "data/DataError.h"
#include "data/DataFunctions.h"
#include "data/GameData.h"
#include "data/TextLoader.h"
#include "economy/MedalsManager.h"
#include "missions/MissionData.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace {

// Reads the shipped file from disk at each call, so no test sees text that another has changed.
std::string Text(const char* aDocument) { return test::ReadFile(content::AssetsRoot() / "Data" / aDocument); }

TEST(StartUpTest, SettingsCopyOutOfTheGlobalsAndAFirstSaveReadsBack) {
    // The capture has to exist before Initialize, so that errors logged while loading are part of
    // the count at the end.
    platform::LogCapture log;
    ASSERT_NO_THROW(Data::Initialize(Text("Globals.txt"), Text("SharedData.txt")));
    EXPECT_EQ(Data::scene, "Menu");
    EXPECT_EQ(Data::versionNumber, content::Globals().dictionary.At("VersionNumber").s());
    EXPECT_TRUE(Data::loadUserData);
    EXPECT_EQ(GameData::unlockedMissions, 1);
    EXPECT_EQ(GameData::loopMissionsAt, 30);
    EXPECT_EQ(GameData::cash, 0);
    EXPECT_TRUE(GameData::boughtShopItems.empty());
    EXPECT_EQ(std::count(Data::saveList.begin(), Data::saveList.end(), "Scene"), 0);

    // The save is the globals' save-list keys; every one must write and read back unchanged.
    Data::CopyFromDataToGlobals();
    // SaveText is given no key list and so takes the SaveList entry of the globals themselves. It
    // reads the dictionary and not the static settings, which is why the copy back has to come
    // first.
    const std::string save = TextLoader::SaveText(*Data::Globals);
    DataDictionary loaded;
    ASSERT_NO_THROW(TextLoader::LoadText(save, loaded));
    for (const std::string& key : Data::saveList) {
        // The writer skips a property it cannot write and goes on, so a lost key shows up here and
        // not as an exception.
        ASSERT_TRUE(loaded.Contains(key)) << key;
        EXPECT_EQ(loaded.At(key), Data::Globals->At(key)) << key;
    }
    // The writer also logs strings that would read back as something else, so a count of zero
    // rules those out too.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST(StartUpTest, EveryMedalStartsAtZeroOfItsTarget) {
    ASSERT_NO_THROW(Data::Initialize(Text("Globals.txt"), Text("SharedData.txt")));
    GameData::Start();
    MedalsManager medals;
    for (int n = 1; n <= 10; ++n) {
        const DataDictionary* record = content::Record("Medals", "Medal" + std::to_string(n));
        ASSERT_NE(record, nullptr) << n;
        EXPECT_EQ(medals.GetMedalProgression(n), "0/" + std::to_string(record->At("Data").i())) << n;
        EXPECT_FALSE(medals.IsMedalObtained(n)) << n;
    }
}

TEST(StartUpTest, EveryMissionRecordMapsOntoTheMissionRecordType) {
    for (int n = 1; n <= 30; ++n) {
        const DataDictionary* record = content::Record("Missions", "Mission" + std::to_string(n));
        ASSERT_NE(record, nullptr) << n;
        // The mapping ignores keys it has no field for, so a misspelt key would leave its field at
        // the default without an error. This loop reports such keys by name.
        for (const auto& [key, entry] : *record) {
            EXPECT_NE(MissionData::Fields().Find(key), nullptr) << "Mission" << n << " " << key;
        }
        MissionData mission;
        try {
            // Catching the error inside the loop reports the mission's number and lets the
            // remaining missions be checked in the same run.
            GenericFunctionsScript::ParseDictionaryToClass(*record, mission);
        } catch (const DataError& error) {
            ADD_FAILURE() << "Mission" << n << ": " << error.what();
        }
        // Fields that a record does not name keep their defaults, so a mapping without an error
        // does not prove that the record has a goal. These four checks do.
        EXPECT_NE(mission.target, "Default") << n;
        EXPECT_GE(mission.targetAmount, 1) << n;
        EXPECT_LT(mission.targetTime, 999999) << n;
        EXPECT_GT(mission.targetScore, 0) << n;
    }
}

}  // namespace
