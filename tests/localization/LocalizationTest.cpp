/*
 * Writes small language documents into a temporary resources folder and checks the texts,
 * warnings, labels and pictures that come of them. A document is picked by
 * VLocalization::SetLanguage or, from the branding and the saved choice, by Languages::Init; its
 * texts are then read through VLocalization::Get or from the labels and images that VLocalize
 * fills. The loaded texts, the resource root, the branding and the saved language outlive a single
 * test, so the fixture's destructor puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/Data.h"
#include "localization/VLocalization.h"
#include "localization/VLocalize.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

namespace {

using platform::LogLevel;
using platform::SceneObject;

// The order of the members matters: the loop is given the world, so the world comes first. They
// are destroyed in reverse, after the destructor's body, so the reset there runs while the world
// and the folder still exist.
struct Localization : ::testing::Test {
    test::TempDir folder;
    platform::World world;
    platform::FrameLoop loop{world, {}};

    Localization() {
        VLocalization::Reset();
        platform::Resources::SetRoot(folder.Path());
        Write("Localization/English (US).txt",
              "PlayButtonText = Play\nFilePath = Textures/\nLogo = Logo_EN\n");
        Write("Localization/German.txt", "PlayButtonText = Spielen\nFilePath = Textures/\nLogo = Logo_DE\n");
        Write("Localization/English (US) VantuMobile.txt", "PlayButtonText = Play now\n");
    }
    ~Localization() override {
        VLocalization::Reset();
        platform::Resources::SetRoot({});
        Data::branding = "None";
        Data::GetGlobals().Remove("Language");
    }
    void Write(const std::string& aPath, const std::string& aText) {
        const std::filesystem::path file = folder.Path() / aPath;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps the line ends exactly as the test wrote them on every platform.
        std::ofstream(file, std::ios::binary) << aText;
    }
    // An interface label with its key.
    platform::Text& Label(const std::string& aKey) {
        SceneObject& object = SceneObject::Create(aKey);
        object.AddComponent<platform::RectTransform>();
        auto& text = object.AddComponent<platform::Text>();
        object.AddComponent<VLocalize>().Key = aKey;
        // The test runs no frame, so the key is loaded by hand; the label has its text as soon as
        // this helper returns.
        object.GetComponent<VLocalize>()->LoadKey();
        return text;
    }
};

TEST_F(Localization, DocumentLinesSplitAtTheFirstSeparatorAndTheFirstOfEqualKeysStays) {
    std::vector<std::pair<std::string, std::string>> texts;
    platform::LogCapture log;
    VLocalization::Parse(
        "\xEF\xBB\xBFTitle = Big = Boss\nGreeting = Hello\\nWorld\nPlain=Value\nJust a line\n"
        "MissionText = First\r\nMissionText = Second\r\nLink = www.example.com/tolvek\r\n",
        texts, "Localization/German.txt");
    // "Plain=Value" is missing here because the separator is an equals sign with a space on both
    // sides. "Title = Big = Boss" splits at the first one and keeps the second in its text.
    const std::vector<std::pair<std::string, std::string>> expected = {{"Title", "Big = Boss"},
                                                                       {"Greeting", "Hello\nWorld"},
                                                                       {"MissionText", "First"},
                                                                       {"Link", "www.example.com/tolvek"}};
    EXPECT_EQ(texts, expected)
        << "no CR at the end of a text of a CR LF document, no byte-order mark in a key";
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[Localization] Identical keys (MissionText) found while loading localization"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Localization/German.txt line 6; the first text is kept"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Localization] Localization/German.txt line 4: no \" = \""));
}

TEST_F(Localization, TheBrandingOrTheSavedChoicePicksTheDocument) {
    const struct {
        const char* branding;
        const char* language;  // the globals' Language, "" for none
        const char* expected;
        bool warned;
    } cases[] = {
        {"None", "", "English (US)", false},     {"VantuMobile", "", "English (US) VantuMobile", false},
        {"Elsewhere", "", "English (US)", true}, {"None", "None", "English (US)", false},
        {"None", "German", "German", false},
    };
    // Each case starts from an empty localization and its own globals, so a language left by the
    // case before cannot pass for the expected one. A saved "None" counts as no choice, and an
    // unknown branding falls back to English with a warning.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.branding) + " / " + c.language);
        VLocalization::Reset();
        Data::branding = c.branding;
        Data::GetGlobals().Remove("Language");
        if (*c.language) Data::GetGlobals().Set("Language", DicEntry(std::string(c.language)));
        platform::LogCapture log;
        Languages::Init();
        EXPECT_EQ(VLocalization::language(), c.expected);
        EXPECT_TRUE(VLocalization::localizationLoaded);
        EXPECT_EQ(
            log.Contains(LogLevel::Warning, "[Languages] Unknown branding! Using language: English (US)."),
            c.warned);
        EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("[Languages] Language set to: ") + c.expected));
    }
    // Relies on the last case of the table, which leaves German loaded.
    EXPECT_EQ(VLocalization::Get("PlayButtonText"), "Spielen");
}

TEST_F(Localization, MissingTextsShowTheirKeys) {
    platform::LogCapture log;
    EXPECT_EQ(VLocalization::Get("PlayButtonText"), "PlayButtonText");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Localization] Localization hasn't been loaded yet."));
    VLocalization::SetLanguage("English (US)");
    EXPECT_EQ(VLocalization::Get("PlayButtonText"), "Play");
    EXPECT_EQ(VLocalization::Get("NoSuchText"), "NoSuchText");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Localization] Could not find the key NoSuchText"));
    // Setting a known key changes its entry in place, so PlayButtonText stays at the front, where
    // the document had it; a new key goes to the back.
    VLocalization::Set("PlayButtonText", "Go");
    VLocalization::Set("Extra", "More");
    EXPECT_EQ(VLocalization::dictionary().front(),
              (std::pair<std::string, std::string>{"PlayButtonText", "Go"}));
    EXPECT_EQ(VLocalization::dictionary().back().first, "Extra");
}

TEST_F(Localization, LabelsFollowTheLanguageAndShowKeysWithoutADocument) {
    platform::Text& early = Label("PlayButtonText");
    EXPECT_EQ(early.text(), "PlayButtonText") << "created before any language: the key, until one is set";
    VLocalization::SetLanguage("English (US)");
    EXPECT_EQ(early.text(), "Play");
    platform::Text& gone = Label("PlayButtonText");
    // Destroyed at once, so the label is already gone when the next language is set. The reference
    // must not be used after this.
    DestroyImmediate(gone.sceneObject());

    VLocalization::SetLanguage("German");
    EXPECT_EQ(early.text(), "Spielen") << "relabelled; the removed label is skipped";
    platform::LogCapture log;
    VLocalization::SetLanguage("Klingon");
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[Localization] Localization not found: Localization/Klingon"));
    // A language without a document does not leave the old texts standing: the label goes from
    // Spielen back to its key.
    EXPECT_EQ(early.text(), "PlayButtonText");
}

TEST_F(Localization, PicturesComeFromTheDocumentsFolderAndTheKeysText) {
    // Both files hold the same bytes, so the comparison at the end tells the textures apart as
    // objects, not by their pixels.
    Write("Textures/Logo_EN.png", test::kRedOverBluePng);
    Write("Textures/Logo_DE.png", test::kRedOverBluePng);
    VLocalization::SetLanguage("English (US)");
    SceneObject& logo = SceneObject::Create("Logo");
    logo.AddComponent<platform::RectTransform>();
    auto& raw = logo.AddComponent<platform::RawImage>();
    auto& localize = logo.AddComponent<VLocalize>();
    localize.Key = "Logo";
    // The path is put together from two texts of the document: FilePath gives Textures/ and the
    // key Logo gives Logo_EN, which leads to Textures/Logo_EN.png.
    localize.LoadKey();
    ASSERT_TRUE(raw.texture());
    EXPECT_EQ(localize.filePath, "Textures/");
    const auto english = raw.texture();
    VLocalization::SetLanguage("German");
    ASSERT_TRUE(raw.texture());
    EXPECT_NE(raw.texture(), english) << "the German picture";
}

}  // namespace
