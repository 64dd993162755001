#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/InterfaceKinds.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

using namespace platform;
using test::Placement;
using test::UiWorld;

TEST(CanvasDrawing, DrawListHoldsWhatIsShownInOrder) {
    UiWorld ui;
    auto atlas = std::make_shared<PixelTexture>(8, 8);
    auto sprite = Sprite::FromTexture(atlas, "Icon");
    Image& back = ui.ImageAt("Back", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Image& iconA = ui.ImageAt("IconA", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20}});
    Image& iconB = ui.ImageAt("IconB", {{0, 0}, {0, 0}, {0, 0}, {40, 10}, {20, 20}});
    iconA.SetSprite(sprite);
    iconB.SetSprite(sprite);
    iconB.SetTint({0.5f, 0.5f, 0.5f, 1.0f});
    SceneObject& viewport = ui.Element("Viewport", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50}});
    viewport.AddComponent<RectMask>();
    ui.ImageAt("Clipped", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}}, &viewport);
    Image& invisible = ui.ImageAt("Invisible", {});
    invisible.SetAlpha(0.0f);

    CanvasDrawList list;
    BuildCanvasDrawList(list);
    ASSERT_EQ(list.commands.size(), 3u)
        << "plain colour, the two icons of one texture together, the clipped image";
    EXPECT_EQ(list.commands[0].texture, nullptr);
    EXPECT_EQ(list.commands[1].texture, atlas.get());
    EXPECT_EQ(list.commands[1].indexCount, 12u);
    EXPECT_TRUE(list.commands[2].clipped);
    test::ExpectRect(list.commands[2].clip, {100, 100, 50, 50}, "mask");
    // The tint multiplies the vertex colours of the second icon only.
    EXPECT_EQ(list.vertices[4].color, Color::White());
    EXPECT_EQ(list.vertices[8].color, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(list.vertices[0].position, (Vector2{0, 0}));
    EXPECT_EQ(list.vertices[2].position, (Vector2{1280, 720}));

    back.sceneObject().SetActive(false);
    ui.canvas->SetEnabled(false);
    BuildCanvasDrawList(list);
    EXPECT_TRUE(list.commands.empty()) << "a disabled canvas draws nothing";
}

TEST(CanvasDrawing, ElementsRemovedByTheirOwnClickAreSafe) {
    UiWorld ui;
    Button& tile = ui.ButtonAt("7", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    int clicks = 0;
    tile.onClick.AddListener([&] {
        ++clicks;
        DestroyImmediate(tile.sceneObject());
    });
    tile.onClick.AddListener([&] { ++clicks; });
    ui.Click({50, 50});
    EXPECT_EQ(clicks, 2);
    ui.Click({50, 50});
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(EventSystem::RaycastAll({50, 50}).empty());
}

TEST(CanvasDrawing, KindsAreRegisteredByName) {
    RegisterInterfaceKinds();
    UiWorld ui;
    SceneObject& object = SceneObject::Create("FromDocument");
    object.SetParent(ui.canvasObject, false);
    for (const char* kind :
         {"RectTransform", "Image", "Button", "Outline", "GridLayoutGroup", "ContentSizeFitter"})
        EXPECT_NE(TypeRegistry::AddComponent(object, kind), nullptr) << kind;
    for (const char* kind : {"Text", "RawImage", "ScrollRect", "RectMask", "Shadow", "Canvas", "EventSystem"})
        EXPECT_NE(TypeRegistry::Find(kind), nullptr) << kind;
    EXPECT_NE(object.GetComponent<Selectable>(), nullptr);
    EXPECT_EQ(object.GetComponent<Image>()->TypeName(), "Image");
}

TEST(CanvasDrawing, AMouseThatNeverMovedHoversNothing) {
    UiWorld ui;
    Button& stick = ui.ButtonAt("JoystickLeft", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
    int entered = 0;
    stick.onPointerEnter.AddListener([&](const PointerEventData&) { ++entered; });
    ui.Frames(3);
    EXPECT_EQ(entered, 0);
    ui.MoveTo({50, 50});
    EXPECT_EQ(entered, 1);
}
