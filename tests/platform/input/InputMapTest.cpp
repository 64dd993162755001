/*
 * Checks how input documents are read. The document in the assets folder must define the names
 * listed here, source names must convert to a source and back unchanged, and faulty text or a
 * missing file must end in an InputMapError whose message starts from the document's name. The
 * faulty documents are passed as text under the name test.json, while the assets document is
 * loaded through Resources, whose root has to be set first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/input/InputMap.h"
#include "platform/resources/Resources.h"

using namespace platform;

namespace {

// An unset variable and an empty one both fall back to "assets", which is relative to the working
// directory the tests run in.
std::filesystem::path AssetsRoot() {
    const char* configured = std::getenv("TOLVEK_ASSETS");
    return configured && *configured ? std::filesystem::path(configured) : std::filesystem::path("assets");
}

}  // namespace

// Every name the game reads, as buttons and as axes.
TEST(InputMapDocument, TheShippedDocumentDefinesEveryNameTheGameReads) {
    // The root must be set before LoadResource, which looks for the document below it.
    Resources::SetRoot(AssetsRoot());
    const InputMap map = InputMap::LoadResource();
    for (const char* button :
         {"Fire1", "Fire2", "Jump", "Crouch", "Use", "NextPrimaryWeapon", "PreviousPrimaryWeapon",
          "TolvekTime", "LeftAnalogButton", "Joystick Pause", "Submit"}) {
        const InputDefinition* input = map.Find(button);
        // An ASSERT, because the pointer is dereferenced next; the streamed name tells which entry
        // of the list failed.
        ASSERT_NE(input, nullptr) << button;
        EXPECT_FALSE(input->buttonSources.empty()) << button;
    }
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel",
                             "D-Pad Horizontal", "Fire1 Joystick Trigger", "Fire2 Joystick Trigger"}) {
        const InputDefinition* input = map.Find(axis);
        ASSERT_NE(input, nullptr) << axis;
        EXPECT_FALSE(input->axes.empty()) << axis;
    }
    // Horizontal and Vertical are held as buttons through their keys, and move with the left stick.
    const InputDefinition& horizontal = *map.Find("Horizontal");
    // The size is asserted first so that the indexing below stays in range. The order counts too:
    // the keys binding is expected before the gamepad one.
    ASSERT_EQ(horizontal.axes.size(), 2u);
    EXPECT_EQ(horizontal.axes[0].kind, AxisBinding::Kind::Keys);
    EXPECT_EQ(horizontal.axes[1].kind, AxisBinding::Kind::Gamepad);
}

TEST(InputMapDocument, SourceNamesReadBackAsTheyAreWritten) {
    for (const char* name : {"Space", "A", "0", "9", "F10", "F12", "Keypad0", "Keypad9", "KeypadPeriod",
                             "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadMultiply", "KeypadDivide",
                             "Escape", "Mouse2", "Gamepad A", "Gamepad DPadLeft", "Gamepad Start"}) {
        const auto source = InputSourceFromName(name);
        // The optional must hold a value before it is dereferenced for the way back.
        ASSERT_TRUE(source.has_value()) << name;
        EXPECT_EQ(InputSourceName(*source), name);
    }
    // Letters are named in upper case but carry the lower-case character as their code, so "M"
    // gives 'm'.
    EXPECT_EQ(InputSourceFromName("M")->code, 'm');
    EXPECT_EQ(InputSourceFromName("Escape")->code, 27);
    // Names are case-sensitive: "Space" is known, "space" is not.
    EXPECT_FALSE(InputSourceFromName("space").has_value());
}

TEST(InputMapDocument, AFaultyDocumentIsRefusedWithItsPath) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each row pairs a document with the message it must give. The path in a message leads to the
    // faulty element with indexes counted from 0, so /buttons/1/name is the name of the second
    // button, where a duplicate is noticed. A missing field or a wrong combination of fields is
    // reported at the path of the whole entry.
    const Case cases[] = {
        {R"({"buttons": [{"name": "Jump", "sources": ["Spce"]}]})",
         "test.json: /buttons/0/sources/0: unknown key or button \"Spce\""},
        {R"({"buttons": [{"name": "Jump", "source": ["Space"]}]})",
         "test.json: /buttons/0/source: unknown field"},
        {R"({"buttons": [{"sources": ["Space"]}]})", "test.json: /buttons/0: missing \"name\""},
        {R"({"buttons": [{"name": "Jump", "sources": []}]})",
         "test.json: /buttons/0: button \"Jump\" has no sources"},
        {R"({"buttons": [{"name": "J", "sources": ["A"]}, {"name": "J", "sources": ["B"]}]})",
         "test.json: /buttons/1/name: button \"J\" is defined twice"},
        {R"({"axes": [{"name": "H", "positive": ["D"], "gamepadAxis": "LeftX"}]})",
         "test.json: /axes/0: axis \"H\" needs exactly one of positive/negative keys, \"gamepadAxis\" or "
         "\"mouse\""},
        {R"({"axes": [{"name": "H"}]})", "test.json: /axes/0: axis \"H\" needs exactly one"},
        {R"({"axes": [{"name": "H", "gamepadAxis": "LeftZ"}]})",
         "test.json: /axes/0/gamepadAxis: unknown gamepad axis \"LeftZ\""},
        {R"({"axes": [{"name": "H", "mouse": "Z"}]})", "test.json: /axes/0/mouse: unknown mouse axis \"Z\""},
        {R"({"axes": [{"name": "H", "gamepadAxis": "LeftX", "deadZone": 1.5}]})",
         "test.json: /axes/0/deadZone: must be from 0 to 0.99"},
        {R"({"axes": [{"name": "H", "mouse": "X", "scale": "big"}]})",
         "test.json: /axes/0/scale: expected a number, found string"},
        {R"({"axes": [{"name": "H", "mouse": "X", "snap": 1}]})",
         "test.json: /axes/0/snap: expected boolean, found integer"},
        {R"({"keys": []})", "test.json: /keys: unknown section"},
        {R"([])", "test.json: /: expected object"},
        {R"({"buttons": [)", "test.json: "},
    };
    for (const Case& testCase : cases) {
        try {
            (void)InputMap::Parse(testCase.text, "test.json");
            // ADD_FAILURE does not leave the test, so the remaining rows are still checked.
            ADD_FAILURE() << "accepted: " << testCase.text;
        } catch (const InputMapError& error) {
            // A substring is enough, so a row may give just the start of a message. The last row,
            // a document cut off in the middle, fixes no more than the "test.json: " prefix.
            EXPECT_NE(std::string(error.what()).find(testCase.message), std::string::npos)
                << testCase.text << "\n  gave: " << error.what();
        }
    }
}

// The resource is asked for without an extension, and the message names it with ".json" added.
TEST(InputMapDocument, AMissingDocumentNamesItself) {
    try {
        (void)InputMap::LoadResource("Input/NoSuchMap");
        // Reached only when the load did not throw.
        FAIL();
    } catch (const InputMapError& error) {
        EXPECT_STREQ(error.what(), "Input/NoSuchMap.json: no such input document in the assets folder");
    }
}

// LoadFile takes a path rather than a resource name, and the message repeats that path unchanged.
TEST(InputMapDocument, AMissingFileNamesItself) {
    try {
        (void)InputMap::LoadFile("/nonexistent/InputMap.json");
        FAIL();
    } catch (const InputMapError& error) {
        EXPECT_STREQ(error.what(), "/nonexistent/InputMap.json: cannot be read");
    }
}
