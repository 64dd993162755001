// Interface elements from template documents and copies of them: the fields documents set, sprites
// named by sheet, and copies that show what the original shows.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/resources/ObjectTree.h"
#include "platform/resources/Resources.h"
#include "platform/ui/InterfaceKinds.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

using namespace platform;
using test::UiWorld;

namespace {

// Anchors and pivot all sit at the parent's top-left corner, so anchoredPosition [40, -60] puts
// the tile's own top-left corner 40 right of the canvas's left edge and 60 below its top.
// selectOnDown gives the child's name; the child carries a Button of its own for that link to end
// at.
const char* kTile = R"({
  "name": "MissionButton_Prefab",
  "components": [
    { "kind": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
      "sizeDelta": [300, 70], "anchoredPosition": [40, -60] },
    { "kind": "Image", "sprite": "Sprites/Tolvek2Targets#Tank", "color": [0.5, 0.5, 1, 1] },
    { "kind": "Button", "highlightedColor": [1, 1, 0, 1], "navigation": "Explicit", "selectOnDown": "Header" }
  ],
  "children": [
    { "name": "Header", "components": [
        { "kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-10, -10] },
        { "kind": "Text", "text": "Mission 1", "font": "DejaVuSans-Bold", "fontSize": 24,
          "alignment": "MiddleCenter" },
        { "kind": "Outline", "effectColor": [0, 0, 0, 1], "effectDistance": [2, 2] },
        { "kind": "Button" } ] }
  ]
})";

// Makes the folders first, because an output stream does not create them. The temporary stream
// closes at the end of its statement, so the file is complete when the function returns.
void WriteFile(const std::filesystem::path& aPath, const std::string& aBytes) {
    std::filesystem::create_directories(aPath.parent_path());
    std::ofstream(aPath, std::ios::binary) << aBytes;
}

// A 4x2 picture: the left half red, the right half green.
std::string Png() {
    // Two rows of four RGBA pixels, 16 bytes a row, which is the stride given to the encoder
    // below.
    const unsigned char pixels[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255,
                                    255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    std::string bytes;
    // The encoder takes a plain function pointer, so the lambda captures nothing and reaches the
    // string through the context argument. It appends, so output delivered in several pieces is
    // joined in order.
    stbi_write_png_to_func(
        [](void* aContext, void* aData, int aSize) {
            static_cast<std::string*>(aContext)->append(static_cast<const char*>(aData),
                                                        static_cast<std::size_t>(aSize));
        },
        &bytes, 4, 2, 4, pixels, 16);
    return bytes;
}

// Gives each test a resource root of its own, holding a picture, the sheet that cuts it into two
// sprites and the tile template.
class InterfaceDocuments : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterInterfaceKinds();
        Resources::SetRoot(folder.Path());
        WriteFile(folder.Path() / "Sprites/Tolvek2Targets.png", Png());
        // "Tank" takes columns 2 and 3 of the four, which is the green half.
        WriteFile(folder.Path() / "Sprites/Tolvek2Targets.sheet",
                  R"({ "sprites": [ { "name": "Tolvek", "rect": [0, 0, 2, 2] },
                              { "name": "Tank", "rect": [2, 0, 2, 2] } ] })");
        WriteFile(folder.Path() / "Prefabs/2D/MissionButton_Prefab.json", kTile);
    }
    // The root is static and outlives the fixture, whose folder is destroyed after this call.
    // Resetting it here keeps it from pointing into the folder of a finished test.
    void TearDown() override { Resources::SetRoot(std::filesystem::path()); }
    template <class T>
    static T& Get(const SceneObject& aObject) {
        // Throwing lets callers use a reference without a check: gtest reports the exception as a
        // failure of that one test, where a null would bring down the run.
        T* found = aObject.GetComponent<T>();
        if (!found) throw std::runtime_error("missing component on " + aObject.name());
        return *found;
    }

    test::TempDir folder;
};

}  // namespace

TEST_F(InterfaceDocuments, ATemplateSetsTheFieldsAndACopyShowsTheSame) {
    UiWorld ui;
    const auto tile = Resources::LoadTemplate("Prefabs/2D/MissionButton_Prefab");
    ASSERT_TRUE(tile);
    SceneObject& made = Instantiate(*tile, ui.canvasObject);
    ui.Frame();

    // Rectangles are measured from the bottom-left: the top edge is at 720 - 60 = 660 and the
    // bottom edge 70 lower, at 590.
    test::ExpectRect(Get<RectTransform>(made).screenRect(), {40, 720 - 60 - 70, 300, 70},
                     "tile from the document");
    Image& image = Get<Image>(made);
    const std::shared_ptr<const Sprite> sprite = image.sprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "Tank");
    EXPECT_EQ(image.spriteKey(), "Sprites/Tolvek2Targets#Tank");
    // The sheet's rect in shares of the 4x2 picture: x 2/4, width 2/4, full height.
    EXPECT_EQ(sprite->uv(), (Rect{0.5f, 0.0f, 0.5f, 1.0f}));
    // The decoded picture keeps its rows from the top: the right half is green.
    EXPECT_EQ(sprite->texture->pixels()[2 * 4 + 1], 255);
    EXPECT_EQ(image.color(), (Color{0.5f, 0.5f, 1, 1}));
    const Button& button = Get<Button>(made);
    EXPECT_EQ(button.colors.highlightedColor, (Color{1, 1, 0, 1}));
    EXPECT_EQ(button.navigation, Selectable::NavigationMode::Explicit);
    SceneObject& header = *made.GetChild(0);
    // The name in the document has become a reference to the Button on this instance's own child.
    EXPECT_EQ(button.selectOnDown.Get(), &Get<Button>(header));
    Text& text = Get<Text>(header);
    EXPECT_EQ(text.text(), "Mission 1");
    EXPECT_EQ(text.fontName(), "DejaVuSans-Bold");
    EXPECT_EQ(text.alignment, Text::Anchor::MiddleCenter);
    // Anchors stretched over the tile with a size delta of -10 leave 5 units free on each side: x
    // 40 + 5, bottom 590 + 5, size 290 by 60.
    test::ExpectRect(Get<RectTransform>(header).screenRect(), {45, 720 - 60 - 65, 290, 60}, "header");

    // Code changes the original, then copies it into a list, as the mission select does.
    auto picture = std::make_shared<PixelTexture>(2, 2);
    // This sprite comes from no sheet, so a copy that looked its picture up by key again could not
    // show it. The comparison after cloning therefore expects the very same sprite object.
    image.SetSprite(Sprite::FromTexture(picture, "Generated"));
    text.SetText("Mission 7");
    SceneObject& copy = Clone(made, ui.canvasObject);
    // The local position counts from the centre of the canvas (640, 360) to the tile's top-left
    // pivot: left edge 450, top edge 510, bottom edge 440.
    copy.transform().SetLocalPosition({-190, 150, 0});
    ui.Frame();
    SceneObject& copiedHeader = *copy.GetChild(0);
    EXPECT_TRUE(Get<Image>(copy).sprite() == image.sprite());
    EXPECT_EQ(Get<Text>(copiedHeader).text(), "Mission 7");
    EXPECT_EQ(Get<Outline>(copiedHeader).effectDistance, (Vector2{2, 2}));
    EXPECT_EQ(Get<RectTransform>(copy).sizeDelta(), (Vector2{300, 70}));
    test::ExpectRect(Get<RectTransform>(copy).screenRect(), {640 - 190, 360 + 150 - 70, 300, 70},
                     "placed copy");
}

// A key can fail in three ways here: the sheet has no such sprite, the key names no sheet, or the
// picture cannot be decoded. The log keeps earlier messages, so each check looks for a text that
// the keys before it do not contain.
TEST_F(InterfaceDocuments, UnknownSpritesAreNamedInTheLog) {
    LogCapture log;
    UiWorld ui;
    Image& image = ui.ImageAt("Icon", {});
    image.SetSpriteKey("Sprites/Tolvek2Targets#Boat");
    EXPECT_FALSE(image.sprite());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Boat"));
    // The name exists in the sheet, but without the part before "#" nothing says which sheet; the
    // warning shows the expected form.
    image.SetSpriteKey("Tank");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sheet#sprite"));
    // The sheet beside it is well formed, so the failure comes from the picture alone.
    WriteFile(folder.Path() / "Sprites/Broken.png", "not a picture");
    WriteFile(folder.Path() / "Sprites/Broken.sheet",
              R"({ "sprites": [ { "name": "A", "rect": [0, 0, 1, 1] } ] })");
    image.SetSpriteKey("Sprites/Broken#A");
    EXPECT_FALSE(image.sprite());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sprites/Broken"));
}

TEST_F(InterfaceDocuments, CopiesOfAHiddenTemplateKeepWhereCodePutsThem) {
    UiWorld ui;
    SceneObject& list =
        ui.Element("MissionList", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 500}});
    SceneObject& templateTile =
        Instantiate(*Resources::LoadTemplate("Prefabs/2D/MissionButton_Prefab"), ui.canvasObject);
    templateTile.SetActive(false);
    ui.Frame();
    for (int i = 0; i < 2; ++i) {
        SceneObject& tile = Clone(templateTile, nullptr);
        // Scale and position below are relative to the parent, so they are set after the move into
        // the list and decide where the tile ends up.
        tile.SetParent(&list, true);
        tile.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
        // Tiles are 70 * 0.8 = 56 high and 83 apart, so the second one's top is at 360 + 150 - 83
        // = 427 and its bottom at 371.
        tile.transform().SetLocalPosition({190, 150 - 83.0f * static_cast<float>(i), 0});
        tile.SetActive(true);
    }
    ui.Frame();
    // Pivot at the top-left corner: the list's centre (640, 360) plus the offset.
    test::ExpectRect(list.GetChild(1)->GetComponent<RectTransform>()->screenRect(),
                     {830, 510 - 83 - 56, 240, 56}, "second tile");
}
