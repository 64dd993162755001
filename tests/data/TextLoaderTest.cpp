/*
 * Reads documents of keys and values into a DataDictionary and writes chosen keys back as text.
 * The reader works line by line, gives each value a kind from its spelling and adds to the
 * dictionary it is handed; malformed text raises a DataError with a line number, and what was read
 * before stays. The writer takes a list of keys, or the dictionary's own SaveList, and logs and
 * skips what it cannot write. Many tests pass the output of one half to the other, because a save
 * is of use only if it reads back with the same values and kinds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data/DataDictionary.h"
#include "data/DataError.h"
#include "data/DicEntry.h"
#include "data/TextLoader.h"
#include "platform/core/Log.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;

// Int and Float state the kind of an expected entry, since the reader keeps 5 and 5.0 apart.
DicEntry Int(std::int32_t aValue) { return DicEntry(aValue); }
DicEntry Float(float aValue) { return DicEntry(aValue); }

DicEntry List(std::vector<DicEntry> aItems) {
    return DicEntry(std::make_shared<DataList>(std::move(aItems)));
}

// Sets the pairs in the order given, which is also the order in which a dictionary is iterated and
// written.
DicEntry Dict(std::vector<std::pair<std::string, DicEntry>> aItems) {
    auto dictionary = std::make_shared<DataDictionary>();
    for (auto& [key, entry] : aItems) dictionary->Set(key, std::move(entry));
    return DicEntry(dictionary);
}

// Lets a DataError escape, so a text that should be valid fails the test that loads it.
DataDictionary Load(std::string_view aText) {
    DataDictionary dictionary;
    TextLoader::LoadText(aText, dictionary);
    return dictionary;
}

// The error LoadText raises, or nullopt when it reads the text.
std::optional<DataError> LoadError(std::string_view aText, DataDictionary* aInto = nullptr) {
    // Used when the caller does not care about the entries. A caller that passes its own
    // dictionary can look at what was read before the error.
    DataDictionary scratch;
    try {
        TextLoader::LoadText(aText, aInto != nullptr ? *aInto : scratch);
    } catch (const DataError& error) {
        return error;
    }
    return std::nullopt;
}

// Gives the keys in iteration order, so comparing the result checks the order as well as the
// names.
std::vector<std::string> Keys(const DataDictionary& aDictionary) {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : aDictionary) keys.push_back(key);
    return keys;
}

const std::string kWorkedExample =
    "// settings\r\n"
    "LoadUserData true\r\n"
    "SFXVolume 0.8\r\n"
    "FullScreenWidth 1280\r\n"
    "SaveList [Cash, BoughtShopItems, SFX]\r\n"
    "\r\n"
    "Misc_Begin\r\n"
    "MusicPauseVolume 0.3   // quieter while paused\r\n"
    "Misc_End\r\n"
    "Destructibles_Begin\r\n"
    "Default [#type:Building, #health:500.0, #score:100, #dynamic:false, #spawners:[None]]\r\n"
    "Destructibles_End\r\n";

TEST(TextLoaderTest, ReadsAndWritesTheWorkedExample) {
    const DataDictionary dictionary = Load(kWorkedExample);
    // The comment and the blank line leave no key, and the two blocks appear under their names
    // without _Begin.
    EXPECT_EQ(Keys(dictionary), (std::vector<std::string>{"LoadUserData", "SFXVolume", "FullScreenWidth",
                                                          "SaveList", "Misc", "Destructibles"}));
    EXPECT_EQ(dictionary.At("LoadUserData"), DicEntry(true));
    EXPECT_EQ(dictionary.At("SFXVolume"), Float(0.8f));
    EXPECT_EQ(dictionary.At("FullScreenWidth"), Int(1280));
    EXPECT_EQ(dictionary.At("SaveList"),
              List({DicEntry("Cash"), DicEntry("BoughtShopItems"), DicEntry("SFX")}));
    // The trailing comment and the blanks before it are cut off first; otherwise 0.3 would be read
    // as text.
    EXPECT_EQ(dictionary.At("Misc"), Dict({{"MusicPauseVolume", Float(0.3f)}}));
    const DicEntry expectedDefault = Dict({{"type", DicEntry("Building")},
                                           {"health", Float(500.0f)},
                                           {"score", Int(100)},
                                           {"dynamic", DicEntry(false)},
                                           {"spawners", List({DicEntry("None")})}});
    EXPECT_EQ(dictionary.At("Destructibles"), Dict({{"Default", expectedDefault}}));
    EXPECT_EQ(Keys(dictionary.At("Destructibles").d().At("Default").d()),
              (std::vector<std::string>{"type", "health", "score", "dynamic", "spawners"}));

    // The keys come out in the order of this list. A set is written as a literal on one line and
    // not as a block, so the saved text differs from the source while its entries stay equal.
    const std::string saved = TextLoader::SaveText(dictionary, {"SFXVolume", "SaveList", "Misc"});
    EXPECT_EQ(saved,
              "SFXVolume 0.8\r\n"
              "SaveList [Cash,BoughtShopItems,SFX]\r\n"
              "Misc [#MusicPauseVolume:0.3]\r\n");
    const DataDictionary reread = Load(saved);
    EXPECT_EQ(Keys(reread), (std::vector<std::string>{"SFXVolume", "SaveList", "Misc"}));
    for (const auto& [key, entry] : reread) EXPECT_EQ(entry, dictionary.At(key)) << key;
}

TEST(TextLoaderTest, TypesEachNumberedLineOfTheEdgeCaseTable) {
    struct Case {
        std::string line;
        std::string key;
        std::optional<DicEntry> expected;  // nullopt: malformed
    };
    // A value that fits no other kind becomes text, as 1.2.3 and yes do. 2147483648 is one more
    // than a 32-bit integer holds and becomes a float, and leading zeros do not matter, so 007 is
    // 7.
    const std::vector<Case> cases = {
        {"Speed 5", "Speed", Int(5)},
        {"Speed2 5.0", "Speed2", Float(5.0f)},
        {"Name 007", "Name", Int(7)},
        {"Flag True", "Flag", DicEntry(true)},
        {"Flag2 yes", "Flag2", DicEntry("yes")},
        {"Version 1.2.3", "Version", DicEntry("1.2.3")},
        {"Big 2147483648", "Big", Float(2147483648.0f)},
        {"Title Big Boss   // note", "Title", DicEntry("Big Boss")},
        {"Pos [1.0, 2.5,3.0]", "Pos", List({Float(1.0f), Float(2.5f), Float(3.0f)})},
        {"Empty []", "Empty", List({})},
        {"Empty2 [ ]", "Empty2", List({})},
        {"Rec [#a:1, #b : [#c:x]]", "Rec", Dict({{"a", Int(1)}, {"b", Dict({{"c", DicEntry("x")}})}})},
        {"Bad [1,]", "Bad", std::nullopt},
    };
    for (const Case& test : cases) {
        // Both line endings must give the same result. The dictionary is new for each pass, so a
        // size of 1 shows that the line produced nothing besides its key.
        for (const std::string ending : {"\r\n", "\n"}) {
            DataDictionary dictionary;
            const auto error = LoadError(test.line + ending, &dictionary);
            if (!test.expected) {
                EXPECT_TRUE(error.has_value()) << test.line;
                continue;
            }
            ASSERT_FALSE(error.has_value()) << test.line << ": " << error->what();
            ASSERT_EQ(dictionary.size(), 1u) << test.line;
            EXPECT_EQ(dictionary.At(test.key), *test.expected) << test.line;
        }
    }
}

TEST(TextLoaderTest, ReadsNumbersByAFixedGrammar) {
    // An integer outside 32 bits falls back to a float, and a number too large for a float, such
    // as 1e999, falls back to text. The words for infinity and NaN, hexadecimal digits and an
    // exponent without digits are text as well, so a float that was read is finite.
    const std::vector<std::pair<std::string, DicEntry>> cases = {
        {"+5", Int(5)},
        {"-0", Int(0)},
        {"2147483647", Int(2147483647)},
        {"-2147483648", Int(std::numeric_limits<std::int32_t>::min())},
        {"-2147483649", Float(-2147483649.0f)},
        {"+1.5", Float(1.5f)},
        {"-.5", Float(-0.5f)},
        {"5.", Float(5.0f)},
        {"1e5", Float(100000.0f)},
        {"2.5E-3", Float(0.0025f)},
        {"1e999", DicEntry("1e999")},
        {"inf", DicEntry("inf")},
        {"-Infinity", DicEntry("-Infinity")},
        {"nan", DicEntry("nan")},
        {"0x10", DicEntry("0x10")},
        {"1e", DicEntry("1e")},
        {".", DicEntry(".")},
        {"+", DicEntry("+")},
        {"1 000", DicEntry("1 000")},
        {"TRUE", DicEntry("TRUE")},
        {"False", DicEntry(false)},
    };
    for (const auto& [text, expected] : cases) {
        const DataDictionary dictionary = Load("Value " + text + "\r\n");
        EXPECT_EQ(dictionary.At("Value"), expected) << text;
    }
}

TEST(TextLoaderTest, SkipsBlankAndCommentLinesAndKeepsWhatTheDocumentDoesNotMention) {
    DataDictionary dictionary;
    // LoadText does not clear its target. Speed gets the new value but keeps its place in the
    // order, and New is added at the end.
    dictionary.Set("Kept", Int(1));
    dictionary.Set("Speed", Int(2));
    TextLoader::LoadText("", dictionary);
    TextLoader::LoadText(" \t \r\n\r\n// comment\n   // indented comment\r\n", dictionary);
    EXPECT_EQ(Keys(dictionary), (std::vector<std::string>{"Kept", "Speed"}));

    // Blanks around keys and values are dropped, and a last line of mere blanks is no key without
    // a value.
    TextLoader::LoadText("\r\n  Speed   3  \r\n\t\r\nNew 4 // and a comment\r\n  ", dictionary);
    EXPECT_EQ(Keys(dictionary), (std::vector<std::string>{"Kept", "Speed", "New"}));
    EXPECT_EQ(dictionary.At("Speed"), Int(3));
    EXPECT_EQ(dictionary.At("New"), Int(4));
}

TEST(TextLoaderTest, ReadsSetsAndReplacesASetOfTheSameName) {
    const DataDictionary dictionary = Load(
        "Vehicles_Begin\r\n"
        "Car [#speed:10.0]\r\n"
        "Vehicles_End // cars\r\n");
    EXPECT_EQ(dictionary.At("Vehicles"), Dict({{"Car", Dict({{"speed", Float(10.0f)}})}}));

    // The second Vehicles block replaces the first as a whole and is not merged with it: Car is
    // gone. The name keeps its first position, before Other.
    const DataDictionary replaced = Load(
        "Vehicles_Begin\nCar 1\nVehicles_End\n"
        "Other 2\n"
        "Vehicles_Begin\nTank 3\nVehicles_End\n");
    EXPECT_EQ(Keys(replaced), (std::vector<std::string>{"Vehicles", "Other"}));
    EXPECT_EQ(replaced.At("Vehicles"), Dict({{"Tank", Int(3)}}));

    // Sets do not nest: inside a set a "_Begin" line is an ordinary key.
    const DataDictionary flat = Load("A_Begin\nB_Begin 1\nA_End\nTop 2\n");
    // A_End closes the set, since B_Begin opened none, and Top is again a key of the document.
    EXPECT_EQ(flat.At("A"), Dict({{"B_Begin", Int(1)}}));
    EXPECT_EQ(flat.At("Top"), Int(2));
}

TEST(TextLoaderTest, KeepsTheEntriesOfASetLeftOpenAndWarns) {
    // The capture has to be in place before the text is loaded, as the warning is logged during
    // the load.
    LogCapture log;
    const DataDictionary dictionary = Load("Misc_Begin\r\nVolume 0.5\r\n");
    EXPECT_EQ(dictionary.At("Misc"), Dict({{"Volume", Float(0.5f)}}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[TextLoader] The set Misc is not closed by Misc_End"));
}

TEST(TextLoaderTest, ReportsMalformedDocumentsWithTheirMessageAndLine) {
    struct Case {
        std::string text;
        std::string message;
        int line;
    };
    // The "Did not read" messages quote up to ten characters before the point of failure and up to
    // ten from it on: in "Rec [#a:1, b:2]" the b is the twelfth character, so the quotation starts
    // at the second. The other positions count from 1 within their line: in "Bad [1,]" the bracket
    // where a value was due is character 8.
    const std::vector<Case> cases = {
        {"A 1\r\n\rB 2\r\n", "No Line Feed (/n) after a Carriage Return (/r)", 2},
        {"A 1\r\n  \r", "No Line Feed (/n) after a Carriage Return (/r)", 2},
        {"Title x_Begin\r\n", "Did not read _Begin in the following Title x_Begin\r\n", 1},
        {"A 1\nVehicles_Begin\nCar [#speed:10.0\nVehicles_End\n",
         "Did not read ] in the following speed:10.0\nVehicles_", 3},
        {"Rec [#a:1, b:2]\n", "Did not read # in the following ec [#a:1, b:2]\n", 1},
        {"Rec [#a 1]\n", "Did not read : in the following Rec [#a 1]\n", 1},
        {"Pos [1 2\n", "Did not read ] in the following Pos [1 2\n", 1},
        {"Pos [1, 2", "Did not read ] in the following Pos [1, 2", 1},
        {"Rec [#a:[1]", "Did not read ] in the following ec [#a:[1]", 1},
        {"\n\n ,x 1\n", "Failed to read identifier at character 2", 3},
        {"_Begin\n", "Failed to read identifier at character 1", 1},
        {"Rec [#:1]\n", "Failed to read identifier at character 7", 1},
        {"Bad [1,]\n", "Empty value for Bad at character 8", 1},
        {"Bad ,1\n", "Empty value for Bad at character 5", 1},
        {"Rec [#a:]\n", "Empty value for a at character 9", 1},
        {"Nested [1, [2]]\n", "A list of Nested holds only plain values, not \"[\", at character 12", 1},
        {"Nested [[#a:1]]\n", "A list of Nested holds only plain values, not \"[\", at character 9", 1},
    };
    for (const Case& test : cases) {
        const auto error = LoadError(test.text);
        ASSERT_TRUE(error.has_value()) << test.text;
        // The message holds no line number; the error carries it in a field of its own, from which
        // a caller can build a longer message.
        EXPECT_EQ(error->what(), test.message) << test.text;
        EXPECT_EQ(error->line, test.line) << test.text;
    }
}

TEST(TextLoaderTest, KeepsTheEntriesReadBeforeAnError) {
    DataDictionary dictionary;
    // The error comes in the middle of a record. Its first pair is kept along with the line
    // before, while D is not reached because reading ends at the error.
    const auto error = LoadError("A 1\r\nRec [#b:2, #c:]\r\nD 3\r\n", &dictionary);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->line, 2);
    EXPECT_EQ(dictionary.At("A"), Int(1));
    EXPECT_EQ(dictionary.At("Rec"), Dict({{"b", Int(2)}}));
    EXPECT_FALSE(dictionary.Contains("D"));
}

TEST(TextLoaderTest, AKeyWithoutAValueIsMalformedAndNeverSwallowsTheNextLine) {
    // A value has to stand on the line of its key, or Key would take "Next 5" as its text and the
    // key Next would be lost. The position is where the value was due: after the blanks in the
    // third case, and one past the last character when the text ends.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Key\r\nNext 5\r\n", "Empty value for Key at character 4"},
        {"Key\nNext 5\n", "Empty value for Key at character 4"},
        {"Key   // no value\n", "Empty value for Key at character 7"},
        {"Key", "Empty value for Key at character 4"},
        {"X", "Empty value for X at character 2"},
    };
    for (const auto& [text, message] : cases) {
        DataDictionary dictionary;
        const auto error = LoadError(text, &dictionary);
        ASSERT_TRUE(error.has_value()) << text;
        EXPECT_EQ(error->what(), message) << text;
        EXPECT_EQ(error->line, 1) << text;
        // No entry is made for a key without a value, not even an empty one.
        EXPECT_TRUE(dictionary.empty()) << text;
    }
}

TEST(TextLoaderTest, ReadsTheLastLineWithoutItsLineBreakAndTrailingBlanks) {
    // The end of the text closes a value just as a line break does, for plain text and for a list.
    EXPECT_EQ(Load("A 1\r\nB x").At("B"), DicEntry("x"));
    EXPECT_EQ(Load("A 1\r\nB [1,2]").At("B"), List({Int(1), Int(2)}));
    EXPECT_EQ(Keys(Load("A 1\r\n   ")), std::vector<std::string>{"A"});
    EXPECT_EQ(Keys(Load("A 1\r\n\t")), std::vector<std::string>{"A"});
}

TEST(TextLoaderTest, SkipsALeadingByteOrderMark) {
    // These are the three bytes of the UTF-8 mark, which would otherwise become part of the first
    // key. The V may follow directly because it is no hexadecimal digit; a letter from A to F
    // would be taken into the escape before it.
    const DataDictionary dictionary = Load("\xEF\xBB\xBFVersion 3\r\n");
    EXPECT_EQ(Keys(dictionary), std::vector<std::string>{"Version"});
    // Only at the very start: elsewhere the bytes are text.
    EXPECT_EQ(Load("A \xEF\xBB\xBFx\n").At("A"), DicEntry("\xEF\xBB\xBFx"));
}

TEST(TextLoaderTest, CapsTheNestingOfDictionaryLiterals) {
    // For a depth of 2 this builds "Deep [#k:[#k:1]]", so each level adds four characters in front
    // of the value.
    auto nested = [](int aDepth) {
        std::string text = "Deep ";
        for (int level = 0; level < aDepth; ++level) text += "[#k:";
        text += "1";
        text += std::string(static_cast<std::size_t>(aDepth), ']');
        return text + "\r\n";
    };
    // The greatest depth allowed must still load. Going down one k for each level ends at the
    // plain 1.
    const DataDictionary deepest = Load(nested(TextLoader::maxDepth));
    const DicEntry* entry = &deepest.At("Deep");
    for (int level = 0; level < TextLoader::maxDepth; ++level) entry = &entry->d().At("k");
    EXPECT_EQ(*entry, Int(1));

    const auto error = LoadError(nested(TextLoader::maxDepth + 1));
    ASSERT_TRUE(error.has_value());
    // The position is that of the first bracket too many: 5 characters for "Deep ", four for each
    // of the 64 levels, plus 1, which is 262.
    EXPECT_EQ(std::string(error->what()),
              "Dictionary literals are nested deeper than 64 levels at character " +
                  std::to_string(5 + 4 * TextLoader::maxDepth + 1));
    // The writer keeps to the same cap: a set whose record is as deep as allowed cannot be
    // written as one dictionary.
    const DataDictionary set = Load("Deep_Begin\r\n" + nested(TextLoader::maxDepth) + "Deep_End\r\n");
    LogCapture log;
    EXPECT_EQ(TextLoader::SaveText(deepest, {"Deep"}), nested(TextLoader::maxDepth));
    // The block itself is no literal, so it could be read. Written on one line it needs a literal
    // of its own around the record, which makes 65 levels, and the property is skipped.
    EXPECT_EQ(TextLoader::SaveText(set, {"Deep"}), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "property Deep holds dictionaries nested deeper than 64 levels, "
                             "which cannot be written! Saving of this property is skipped."));

    // A crafted text far deeper than the cap fails cleanly instead of exhausting the stack.
    std::string crafted = "Deep ";
    for (int level = 0; level < 100000; ++level) crafted += "[#k:";
    EXPECT_TRUE(LoadError(crafted).has_value());
}

TEST(TextLoaderTest, WritesFloatsWithSevenDigitsAndAlwaysAPoint) {
    // Seven significant digits are kept, so 1234567.8 is rounded to 1234568.0. The exponent form
    // begins at 10000000 for large values, and for small ones between 0.0001, which is still
    // plain, and 0.00001.
    const std::vector<std::pair<float, std::string>> cases = {
        {2.0f, "2.0"},
        {-0.5f, "-0.5"},
        {0.25f, "0.25"},
        {1234567.8f, "1234568.0"},
        {12345678.0f, "1.234568E+07"},
        {10000000.0f, "1.0E+07"},
        {0.00001f, "1.0E-05"},
        {0.0001f, "0.0001"},
        {0.8f, "0.8"},
        {0.0f, "0.0"},
        {-3.0e-20f, "-3.0E-20"},
        {3.4e38f, "3.4E+38"},
        {1000000.0f, "1000000.0"},
    };
    for (const auto& [value, text] : cases) {
        DataDictionary dictionary;
        dictionary.Set("F", Float(value));
        const std::string saved = TextLoader::SaveText(dictionary, {"F"});
        EXPECT_EQ(saved, "F " + text + "\r\n") << text;
        // This is what the point is for: 2.0 written as 2 would come back as an integer and then
        // be refused by a float field.
        EXPECT_EQ(Load(saved).At("F").type(), EntryType::FLOAT) << text;
    }
}

TEST(TextLoaderTest, WritesTheDictionarysOwnSaveListOrFailsWithoutOne) {
    DataDictionary dictionary;
    dictionary.Set("Cash", Int(-250));
    dictionary.Set("Unsaved", Int(1));
    dictionary.Set("On", DicEntry(false));
    // With no list given, this entry decides what is written and in which order. Unsaved is left
    // out, and so is SaveList, as it does not name itself.
    dictionary.Set("SaveList", List({DicEntry("On"), DicEntry("Cash")}));
    EXPECT_EQ(TextLoader::SaveText(dictionary), "On false\r\nCash -250\r\n");

    // Without a list the writer throws and does not fall back to writing all keys.
    DataDictionary without;
    without.Set("Cash", Int(1));
    try {
        (void)TextLoader::SaveText(without);
        ADD_FAILURE() << "no error";
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(), "TextLoader::saveText, no save list was given or found");
    }
}

TEST(TextLoaderTest, SkipsAMissingKeyAndRefusesAnEmptyDictionary) {
    DataDictionary dictionary;
    dictionary.Set("A", Int(1));
    dictionary.Set("B", Int(2));
    {
        LogCapture log;
        // A key that is not there costs only that key: the error is logged and B is still written
        // after it.
        EXPECT_EQ(TextLoader::SaveText(dictionary, {"A", "Gone", "B"}), "A 1\r\nB 2\r\n");
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "TextLoader::saveText, property Gone was not found in given dictionary! "
                                 "Saving of this property is skipped."));
    }
    // An empty dictionary is treated more harshly than a key that is not found: the exception ends
    // the whole save, so not even A is returned. It is found inside another dictionary too.
    dictionary.Set("Rec", Dict({{"inner", DicEntry::NewDictionary()}}));
    try {
        (void)TextLoader::SaveText(dictionary, {"A", "Rec"});
        ADD_FAILURE() << "no error";
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(), "Attempted to write an empty dictionary, this is currently not possible.");
    }
}

TEST(TextLoaderTest, LogsStringsThatWillNotReadBackAndStillWritesThem) {
    // Each of these changes on the way back. Some hold a character or mark that the reader acts
    // on, such as a comma, a closing bracket, a comment mark or a line break; blanks at the ends
    // are trimmed; 5, 1e3 and True come back as another kind; and x_Begin is refused as a
    // misplaced start of a set.
    const std::vector<std::string> unreadable = {"a,b",   "x]",     "a//b", "line\nbreak", "cr\rhere",
                                                 "tail ", " lead",  "5",    "-1.5",        "True",
                                                 "false", "[list]", "1e3",  "x_Begin"};
    for (const std::string& text : unreadable) {
        DataDictionary dictionary;
        dictionary.Set("Name", DicEntry(text));
        LogCapture log;
        // The log is a warning to the developer and not a refusal: the text is written unchanged.
        EXPECT_EQ(TextLoader::SaveText(dictionary, {"Name"}), "Name " + text + "\r\n") << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "property Name is written, but the string")) << text;
    }
    DataDictionary nested;
    // The check reaches into records and lists. The message names the outer property and quotes
    // the string, so the value can be found.
    nested.Set("Rec", Dict({{"list", List({DicEntry("ok"), DicEntry("1.5")})}}));
    LogCapture log;
    EXPECT_EQ(TextLoader::SaveText(nested, {"Rec"}), "Rec [#list:[ok,1.5]]\r\n");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "property Rec is written, but the string \"1.5\""));

    DataDictionary hashFirst;
    // A bracket followed by # opens a dictionary literal, so a list whose first item starts with #
    // would be read as one and fail for want of a colon.
    hashFirst.Set("Colors", List({DicEntry("#FF0000"), DicEntry("#00FF00")}));
    LogCapture hashLog;
    EXPECT_EQ(TextLoader::SaveText(hashFirst, {"Colors"}), "Colors [#FF0000,#00FF00]\r\n");
    EXPECT_TRUE(hashLog.Contains(LogLevel::Error, "property Colors is written, but the list starting with"));

    DataDictionary fine;
    // The same characters do no harm elsewhere: a colon, a # or an opening bracket inside a text,
    // and a # at the start of a later list item. No error may be logged for them.
    fine.Set("Name", DicEntry("Big Boss: the 2nd #1 [x"));
    fine.Set("Tags", List({DicEntry("a"), DicEntry("#b")}));
    LogCapture quiet;
    (void)TextLoader::SaveText(fine, {"Name", "Tags"});
    EXPECT_EQ(quiet.Count(LogLevel::Error), 0);
}

TEST(TextLoaderTest, LogsKeysThatWillNotReadBack) {
    DataDictionary dictionary;
    // Inside a literal the first colon ends the name, so a:b cannot come back whole. At the top
    // level a blank does the same, and "Two words 2" would be read as the key Two with a text
    // value.
    dictionary.Set("Rec", Dict({{"a:b", Int(1)}}));
    dictionary.Set("Two words", Int(2));
    LogCapture log;
    EXPECT_EQ(TextLoader::SaveText(dictionary, {"Rec", "Two words"}), "Rec [#a:b:1]\r\nTwo words 2\r\n");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "property Rec is written, but the name a:b will not read"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "property Two words is written, but its name will not read"));
}

TEST(TextLoaderTest, SkipsKeysWhoseValueCannotBeWritten) {
    DataDictionary dictionary;
    dictionary.Set("Before", Int(1));
    // An empty string would leave a key without a value, which the reader rejects.
    dictionary.Set("Empty", DicEntry(""));
    // NaN and infinity have no spelling that the reader takes for a number; they would come back
    // as text.
    dictionary.Set("NaN", Float(std::nanf("")));
    dictionary.Set("Inf", Dict({{"x", Float(std::numeric_limits<float>::infinity())}}));
    // One bad item is enough to skip the whole property. The good item next to it is not written,
    // since a shortened list would look like a valid one.
    dictionary.Set("InList", List({DicEntry("ok"), DicEntry("")}));
    // The reader refuses a bracket inside a list, so the writer does not produce one. A list
    // inside a dictionary is allowed.
    dictionary.Set("ListInList", List({List({Int(1)})}));
    dictionary.Set("After", Int(2));
    LogCapture log;
    // All keys are asked for, and the property after the bad ones is still written.
    EXPECT_EQ(TextLoader::SaveText(dictionary, Keys(dictionary)), "Before 1\r\nAfter 2\r\n");
    for (const char* key : {"Empty", "InList"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, "property " + std::string(key) +
                                                      " holds an empty string, which cannot be written! "
                                                      "Saving of this property is skipped."))
            << key;
    }
    for (const char* key : {"NaN", "Inf"}) {
        EXPECT_TRUE(log.Contains(
            LogLevel::Error, "property " + std::string(key) + " holds a float that is not a finite number"))
            << key;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "property ListInList holds a list or dictionary inside"));
}

TEST(TextLoaderTest, WhatItWritesReadsBackEqual) {
    // Covers the kinds and their edges: the smallest 32-bit integer, a float in exponent form, a
    // list of mixed kinds, an empty list and a record within a record. The floats need no more
    // than seven digits; one that needs more would come back slightly changed and not compare
    // equal.
    DataDictionary dictionary;
    dictionary.Set("Cash", Int(123456));
    dictionary.Set("Negative", Int(std::numeric_limits<std::int32_t>::min()));
    dictionary.Set("Volume", Float(0.35f));
    dictionary.Set("Tiny", Float(1.5e-7f));
    dictionary.Set("On", DicEntry(true));
    dictionary.Set("Name", DicEntry("Big Boss"));
    dictionary.Set("Items", List({DicEntry("Jetpack"), Int(3), Float(2.5f), DicEntry(false)}));
    dictionary.Set("None", List({}));
    const DicEntry stats = Dict({{"time", Float(61.25f)}, {"names", List({DicEntry("a")})}});
    dictionary.Set("Progress", Dict({{"mission", Int(4)}, {"stats", stats}, {"done", DicEntry(true)}}));
    LogCapture log;
    const std::string saved = TextLoader::SaveText(dictionary, Keys(dictionary));
    // Checked before the comparison, because a logged error would mean that a property was skipped
    // or will not read back.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Load(saved), dictionary) << saved;
}

}  // namespace
