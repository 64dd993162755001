/*
 * Fills typed records from dictionaries by means of a table that ties key names to members.
 * ParseDictionaryToClass goes through the table in the order the fields were added, takes the
 * entry of that name and converts it without changing its kind; a field with no entry keeps its
 * default unless it is required. A bad value ends the mapping with a DataError that names the
 * field. ReadSharedRecord looks a record up by set and name in the shared document, so
 * Data::Initialize has to run first, and it puts that place in front of the mapping's error.
 */
#include <gtest/gtest.h>

#include "data/Data.h"
#include "data/DataError.h"
#include "data/DataFunctions.h"
#include "support/GameDataFixture.h"

namespace {

enum class Kind { Small, Large };

// The defaults differ from the values used in the tests, so a field that was left alone can be
// told from one that was set.
struct TestRecord {
    float range = 1.0f;
    float shake = 0.0f;
    std::int32_t count = 7;
    std::string name = "Default";
    platform::Vector2 offset;
    platform::Vector3 position;
    std::vector<std::string> spawners;
    Kind kind = Kind::Small;

    // The table is built at the first call and shared by later ones. The order of the Add calls is
    // the order of mapping, which decides what is already set when an error is thrown.
    static const RecordFields<TestRecord>& Fields() {
        static const auto fields =
            RecordFields<TestRecord>()
                .Add("range", &TestRecord::range)
                .Add("shake", &TestRecord::shake)
                .Add("count", &TestRecord::count)
                .Add("name", &TestRecord::name)
                .Add("offset", &TestRecord::offset)
                .Add("position", &TestRecord::position)
                .Add("spawners", &TestRecord::spawners)
                .AddEnum("kind", &TestRecord::kind, {{"Small", Kind::Small}, {"Large", Kind::Large}});
        return fields;
    }
};

// The kind of the items matters: vector fields take floats and refuse integers, so the lists for
// them are built here and the wrong ones by Ints.
DicEntry Floats(std::initializer_list<float> aValues) {
    DicEntry list = DicEntry::NewList();
    for (float value : aValues) list.l().emplace_back(value);
    return list;
}

DicEntry Ints(std::initializer_list<std::int32_t> aValues) {
    DicEntry list = DicEntry::NewList();
    for (std::int32_t value : aValues) list.l().emplace_back(value);
    return list;
}

TEST(RecordMappingTest, SetsNamedFieldsKeepsDefaultsAndIgnoresUnknownKeys) {
    DataDictionary dictionary;
    dictionary.Set("range", DicEntry(12.0f));
    dictionary.Set("name", DicEntry("Tank"));
    dictionary.Set("spawners", DicEntry::NewList());
    dictionary.At("spawners").l().emplace_back("SpawnerA");
    // Four values for a 3-vector: the first three are used and the extra one is dropped without an
    // error.
    dictionary.Set("position", Floats({1.0f, 2.0f, 3.0f, 4.0f}));
    dictionary.Set("kind", DicEntry("Large"));
    dictionary.Set("colour", Ints({1, 2, 3}));
    // Names are matched by case, so this 99 must not reach the field range, which keeps its 12.
    dictionary.Set("Range", DicEntry(99.0f));

    TestRecord record;
    // The result is the caller's own record, not a copy, so a call can be used directly in an
    // expression.
    EXPECT_EQ(&GenericFunctionsScript::ParseDictionaryToClass(dictionary, record), &record);
    EXPECT_EQ(record.range, 12.0f);
    EXPECT_EQ(record.name, "Tank");
    EXPECT_EQ(record.spawners, std::vector<std::string>{"SpawnerA"});
    EXPECT_EQ(record.position, platform::Vector3(1, 2, 3));
    EXPECT_EQ(record.kind, Kind::Large);
    EXPECT_EQ(record.count, 7);
    EXPECT_EQ(record.shake, 0.0f);
}

TEST(RecordMappingTest, WrongKindEndsTheMappingAndNamesTheField) {
    struct Case {
        const char* key;
        DicEntry value;
        const char* message;
    };
    // Numbers are not converted between kinds: 12 is refused for a float and 12.0 for an integer.
    // A list that is too short for its vector is an error, unlike one that is too long.
    const Case cases[] = {
        {"range", DicEntry(std::int32_t{12}), "Got uninitialized float (field \"range\")"},
        {"count", DicEntry(12.0f), "Got uninitialized int (field \"count\")"},
        {"offset", Ints({1, 2}), "Got uninitialized float (field \"offset\")"},
        {"offset", Floats({1.0f}), "A 2-vector needs 2 values but the list holds 1 (field \"offset\")"},
        {"position", Floats({1.0f, 2.0f}),
         "A 3-vector needs 3 values but the list holds 2 (field \"position\")"},
        {"kind", DicEntry("Huge"), "\"Huge\" names no value of this field (field \"kind\")"},
        {"name", DicEntry(true), "Got uninitialized string (field \"name\")"},
    };
    for (const Case& test : cases) {
        DataDictionary dictionary;
        // A valid value next to the bad one shows how far the mapping got. Nothing is rolled back
        // on an error, so a record that was being filled may be half set and should not be used.
        dictionary.Set("shake", DicEntry(1.0f));
        dictionary.Set(test.key, test.value);
        TestRecord record;
        try {
            GenericFunctionsScript::ParseDictionaryToClass(dictionary, record);
            ADD_FAILURE() << test.key << " was accepted";
        } catch (const DataError& error) {
            EXPECT_STREQ(error.what(), test.message);
        }
        // "shake" is declared after "range" but before the others.
        EXPECT_EQ(record.shake, std::string(test.key) == "range" ? 0.0f : 1.0f) << test.key;
    }
}

TEST(GenericFunctionsTest, VectorsAndColoursFromLists) {
    EXPECT_EQ(GenericFunctionsScript::Vector2FromList(Floats({1.5f, -2.0f}).l()),
              platform::Vector2(1.5f, -2.0f));
    // Vectors have no integer form, unlike the colours below.
    EXPECT_THROW(GenericFunctionsScript::Vector2FromList(Ints({1, 2}).l()), DataError);
    EXPECT_EQ(GenericFunctionsScript::VectorFromList(Floats({1.0f, 2.0f, 3.0f}).l()),
              platform::Vector3(1, 2, 3));

    // Integer channels are divided by 255, so 128 gives about 0.502. With three channels the alpha
    // becomes 1.
    const platform::Color fromInts = GenericFunctionsScript::ColorFromList(Ints({255, 128, 0}).l());
    EXPECT_FLOAT_EQ(fromInts.r, 1.0f);
    EXPECT_NEAR(fromInts.g, 0.502f, 0.001f);
    EXPECT_EQ(fromInts.b, 0.0f);
    EXPECT_EQ(fromInts.a, 1.0f);
    // Float channels are taken as they are, here with a fourth value for the alpha.
    const platform::Color fromFloats =
        GenericFunctionsScript::ColorFromList(Floats({1.0f, 0.5f, 0.0f, 0.25f}).l());
    EXPECT_EQ(fromFloats, platform::Color(1.0f, 0.5f, 0.0f, 0.25f));
    // An alpha given as an integer is scaled like the other channels: 51 / 255 = 0.2.
    EXPECT_NEAR(GenericFunctionsScript::ColorFromList(Ints({0, 0, 0, 51}).l()).a, 0.2f, 1e-6f);
    EXPECT_THROW(GenericFunctionsScript::ColorFromList(Floats({1.0f, 0.5f}).l()), DataError);
}

}  // namespace

namespace {

struct NeedsCount {
    std::int32_t count = 0;
    std::string name = "Default";
    static const RecordFields<NeedsCount>& Fields() {
        // Required applies to the field added just before it, so count must be present while name
        // may be left out.
        static const auto fields = RecordFields<NeedsCount>()
                                       .Add("count", &NeedsCount::count)
                                       .Required()
                                       .Add("name", &NeedsCount::name);
        return fields;
    }
};

}  // namespace

TEST(RecordMapping, SharedRecordsAreFoundByNameAndTheirFaultsNameTheDocumentSetRecordAndField) {
    // Adds a set with one good record, one without the required count and one whose count is a
    // float, to reach the errors of the lookup and of the mapping.
    Data::Initialize(test::kGlobalsText,
                     test::kSharedText +
                         "Things_Begin\r\nGood [#count:3, #name:Box]\r\nBare [#name:Box]\r\n"
                         "Wrong [#count:2.5]\r\nThings_End\r\n");
    EXPECT_EQ(GenericFunctionsScript::ReadSharedRecord<NeedsCount>("Things", "Good").count, 3);
    struct Case {
        std::string set, record, message;
    };
    // Each case gets one step further than the one before: no set, no record, no required key, and
    // at last a value of the wrong kind.
    for (const Case& c : std::vector<Case>{
             {"Nothing", "Good", "SharedData.txt: no set Nothing"},
             {"Things", "Missing", "SharedData.txt, Things/Missing: no such record"},
             {"Things", "Bare", "SharedData.txt, Things/Bare: The record has no \"count\", which it needs"},
             {"Things", "Wrong", "SharedData.txt, Things/Wrong: "},
         }) {
        try {
            (void)GenericFunctionsScript::ReadSharedRecord<NeedsCount>(c.set, c.record);
            ADD_FAILURE() << c.record << " was read";
        } catch (const DataError& error) {
            // Compares the start of the message, so the text after "Things/Wrong: " is left open.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}
