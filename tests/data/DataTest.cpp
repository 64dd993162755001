/*
 * Loads small globals and shared documents through Data::Initialize and checks the static settings
 * that come out of them, then the way back. Each setting lives twice, as a static member of Data
 * or GameData and as an entry of the Globals dictionary. Initialize copies from the entries to the
 * members, and CopyFromDataToGlobals writes the members into the entries again, which is the step
 * a save depends on. The members are static and outlive a test, so each test initializes them anew
 * before it reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/Data.h"
#include "data/DataError.h"
#include "data/GameData.h"
#include "support/GameDataFixture.h"

namespace {

// Returns an empty string when the documents load, so a test that expects a message fails if bad
// text is accepted.
std::string InitializeError(const std::string& aGlobals, const std::string& aShared = test::kSharedText) {
    try {
        Data::Initialize(aGlobals, aShared);
    } catch (const DataError& error) {
        return error.what();
    }
    return "";
}

TEST(DataTest, InitializeCopiesEverySettingOut) {
    Data::Initialize(test::kGlobalsText, test::kSharedText);
    EXPECT_EQ(Data::versionNumber, "0.1.0");
    EXPECT_TRUE(Data::loadUserData);
    EXPECT_EQ(Data::saveList.front(), "VersionNumber");
    EXPECT_EQ(Data::musicVolume, 0.7f);
    EXPECT_EQ(Data::fullScreenWidth, 1280);
    EXPECT_EQ(Data::targetFrameRate, -1);
    EXPECT_EQ(GameData::cash, 100);
    EXPECT_EQ(GameData::missionProgress, "Dynamic");
    EXPECT_EQ(GameData::loopMissionsAt, 30);
    EXPECT_EQ(GameData::cheatText, "None");
    // Both classes must point at one dictionary. With two equal copies, a change made through one
    // would not be seen through the other.
    EXPECT_EQ(GameData::Globals, Data::Globals);
    EXPECT_EQ(GameData::destructiblesLayer, 14);
    EXPECT_EQ(Data::Shared->At("Missions").d().At("Mission3").d().At("target").s(), "Tank");
}

TEST(DataTest, MuteAllSoundOnlyWhenEffectsAndMusicAreBothOff) {
    const struct {
        const char* sfx;
        const char* music;
        bool muted;
    } cases[] = {{"true", "true", false},
                 {"false", "true", false},
                 {"true", "false", false},
                 {"false", "false", true}};
    for (const auto& test : cases) {
        Data::Initialize(
            test::WithValue(test::WithValue(test::kGlobalsText, "SFX", test.sfx), "Music", test.music),
            test::kSharedText);
        EXPECT_EQ(Data::muteAllSound, test.muted) << test.sfx << " " << test.music;
    }
}

TEST(DataTest, AMissingOrWrongKindKeyEndsTheCopyAtThatKey) {
    // The error names the document, the key and, when a line holds it, that line.
    EXPECT_EQ(InitializeError(test::WithoutLine(test::kGlobalsText, "Cheats")),
              "[Data] Globals.txt: the key \"Cheats\" is missing (no line holds it)");
    // Debug is switched on so that the last check can tell that the copy got past it before it
    // stopped at Cash.
    const std::string debugOn = test::WithValue(test::kGlobalsText, "Debug", "true");
    const std::string floatCash = test::WithValue(debugOn, "Cash", "100.0");
    const int cashLine = 1 + static_cast<int>(std::count(
                                 floatCash.begin(), floatCash.begin() + floatCash.find("\nCash ") + 1, '\n'));
    EXPECT_EQ(InitializeError(floatCash), "[Data] Globals.txt line " + std::to_string(cashLine) +
                                              ": the key \"Cash\": Got uninitialized int");
    EXPECT_TRUE(Data::debug);  // copied before "Cash"
}

TEST(DataTest, AMalformedDocumentNamesItselfAndTheLine) {
    // The globals are valid here, so the error has to come from the second document, whose bracket
    // is left open. rfind from position 0 compares just the start of the message.
    const std::string error = InitializeError(test::kGlobalsText, "Misc [#MusicVolume:0.5\r\n");
    EXPECT_EQ(error.rfind("[Data] SharedData.txt line 1: ", 0), 0u) << error;
    const std::string globals = InitializeError("Cash 1\r\nBad [1,]\r\n");
    EXPECT_EQ(globals.rfind("[Data] Globals.txt line 2: ", 0), 0u) << globals;
}

TEST(DataTest, StringSettingsTakeTheTextOfNumbersAndKeepTheirKind) {
    Data::Initialize(test::WithValue(test::kGlobalsText, "VersionNumber", "1.1"), test::kSharedText);
    EXPECT_EQ(Data::versionNumber, "1.1");
    // The setting is a string but the document's 1.1 was read as a float. The entry stays a float,
    // so the copy back has to turn the text into 1.1f and not replace the entry by a string.
    EXPECT_EQ(Data::Globals->At("VersionNumber").type(), EntryType::FLOAT);
    Data::CopyFromDataToGlobals();
    EXPECT_EQ(Data::Globals->At("VersionNumber").f(), 1.1f);
}

TEST(DataTest, CopyBackWritesIntoTheExistingEntriesAndRefillsLists) {
    Data::Initialize(test::kGlobalsText, test::kSharedText);
    // The address is kept to show that the copy back changes the entry in place; anyone holding a
    // pointer to it sees 2500.
    const DicEntry* cashEntry = Data::Globals->Find("Cash");
    GameData::cash = 2500;
    GameData::boughtShopItems = {"ShopItem3", "ShopItem12"};
    Data::sfxVolume = 0.25f;
    Data::CopyFromDataToGlobals();
    EXPECT_EQ(Data::Globals->Find("Cash"), cashEntry);
    EXPECT_EQ(cashEntry->i(), 2500);
    EXPECT_EQ(Data::Globals->At("SFXVolume").f(), 0.25f);
    const DataList& bought = Data::Globals->At("BoughtShopItems").l();
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(bought[1].s(), "ShopItem12");

    // A leftover item in the member shows that the copy replaces the list: two items are expected,
    // not three.
    GameData::boughtShopItems = {"Other"};
    GameData::CopyFromGlobalsToGameData();
    EXPECT_EQ(GameData::boughtShopItems, (std::vector<std::string>{"ShopItem3", "ShopItem12"}));
}

}  // namespace
