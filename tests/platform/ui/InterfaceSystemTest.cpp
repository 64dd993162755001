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

// A dim of the whole screen is not blended as a layer of its own: over the scene (when its
// renderer takes a tint) or over an opaque cover it goes into the colours of what lies under it
// (vertex colours of plain rectangles and glyphs, the laid-over colour of pictures); two dims
// make one tint. What is drawn after it keeps its colours.
TEST(CanvasDrawing, ADimOfTheWholeScreenGoesIntoTheColoursBelowIt) {
    for (const bool cover : {false, true}) {
        UiWorld ui;
        auto atlas = std::make_shared<PixelTexture>(8, 8);
        const Placement whole{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        if (cover) ui.ImageAt("Cover", whole);
        ui.ImageAt("Icon", {{0, 0}, {0, 0}, {0, 0}, {20, 20}, {20, 20}})
            .SetSprite(Sprite::FromTexture(atlas, "Icon"));
        Image& panel = ui.ImageAt("Panel", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {200, 100}});
        panel.SetColor({1, 1, 1, 0.5f});
        ui.ImageAt("Dim", whole).SetColor({0, 0, 1, 0.5f});
        ui.ImageAt("Dim2", whole).SetColor({0, 0, 0, 0.5f});
        ui.ImageAt("Above", {{0, 0}, {0, 0}, {0, 0}, {300, 10}, {20, 20}}).SetColor({1, 0, 0, 1});

        CanvasDrawList list;
        BuildCanvasDrawList(list, true);
        const std::size_t iconAt = cover ? 4 : 0;  // the cover's four corners come first
        const std::size_t panelAt = iconAt + 4;
        const std::size_t icon = cover ? 1 : 0;
        ASSERT_EQ(list.commands.size(), cover ? 4u : 3u) << "(the cover,) icon, panel, the rectangle above";
        EXPECT_EQ(list.coversScreen, cover);
        if (cover) {
            EXPECT_EQ(list.sceneTint.a, 0.0f) << "the scene is not drawn";
            EXPECT_NEAR(list.vertices[0].color.r, 0.25f, 1e-5f);
            EXPECT_NEAR(list.vertices[0].color.a, 1.0f, 1e-5f);
        } else {
            // Blue at half over the scene, then black at half: 0.75 of (0, 0, 1/3).
            EXPECT_NEAR(list.sceneTint.a, 0.75f, 1e-5f);
            EXPECT_NEAR(list.sceneTint.b, 1.0f / 3.0f, 1e-5f);
            EXPECT_NEAR(list.sceneTint.r, 0.0f, 1e-5f);
        }
        // The panel's white: (0.5, 0.5, 1) after the blue, (0.25, 0.25, 0.5) after the black; alpha kept.
        const Color below = list.vertices[panelAt].color;
        EXPECT_NEAR(below.r, 0.25f, 1e-5f);
        EXPECT_NEAR(below.b, 0.5f, 1e-5f);
        EXPECT_NEAR(below.a, 0.5f, 1e-5f);
        EXPECT_NEAR(list.commands[icon].over.a, 0.75f, 1e-5f);
        EXPECT_EQ(list.vertices[iconAt].color, Color::White()) << "a picture's own colour stays";
        EXPECT_EQ(list.vertices[panelAt + 4].color, Color(1, 0, 0, 1));
        EXPECT_EQ(list.commands.back().over.a, 0.0f);

        // A renderer that cannot take a tint (a camera grading its picture) gets the dims as layers.
        if (!cover) {
            BuildCanvasDrawList(list, false);
            EXPECT_EQ(list.commands.size(), 3u)
                << "icon, the panel and both dims together, the rectangle above";
            EXPECT_EQ(list.sceneTint.a, 0.0f);
            EXPECT_EQ(list.vertices[panelAt].color, Color(1, 1, 1, 0.5f));
        }
    }
}

// A translucent plain rectangle drawn first lies on the scene alone: the scene's renderer lays it
// over that rectangle of its picture (under any dim of the whole screen); the next one is blended.
TEST(CanvasDrawing, TheFirstTranslucentRectangleGoesToTheScene) {
    UiWorld ui;
    ui.ImageAt("Backing", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}}).SetColor({0, 0, 0, 0.4f});
    ui.ImageAt("Second", {{0, 0}, {0, 0}, {0, 0}, {300, 20}, {50, 50}}).SetColor({0, 0, 0, 0.4f});
    ui.ImageAt("Dim", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).SetColor({0, 0, 0, 0.5f});
    CanvasDrawList list;
    BuildCanvasDrawList(list, true);
    ASSERT_EQ(list.commands.size(), 1u) << "the second rectangle only";
    test::ExpectRect(list.sceneRect, {10, 20, 200, 100}, "backing");
    EXPECT_EQ(list.sceneRectTint, Color(0, 0, 0, 0.4f));
    EXPECT_NEAR(list.sceneTint.a, 0.5f, 1e-5f);
    BuildCanvasDrawList(list, false);
    EXPECT_EQ(list.commands.size(), 1u) << "all three blended, in one command";
    EXPECT_EQ(list.sceneRectTint.a, 0.0f);
}

TEST(CanvasDrawing, ElementsRemovedByTheirOwnClickAreSafe) {
    UiWorld ui;
    Button& tile = ui.ButtonAt("7", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    int clicks = 0;
    tile.onClick.AddListener([&] {
        ++clicks;
        // The button disappears while its own listeners are being run. The second listener must
        // still be called, which makes two clicks, and the next click finds nothing to hit.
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
    // The button covers the origin, so a pointer assumed to rest at (0, 0) before any movement
    // would enter it.
    Button& stick = ui.ButtonAt("JoystickLeft", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
    int entered = 0;
    stick.onPointerEnter.AddListener([&](const PointerEventData&) { ++entered; });
    ui.Frames(3);
    EXPECT_EQ(entered, 0);
    ui.MoveTo({50, 50});
    EXPECT_EQ(entered, 1);
}
