// Draws a canvas with the GL renderer into an off-screen frame and checks what the picture shows:
// a text, an image filled radially and a highlighted button next to a normal one. Runs on a real
// GL 3.3 context: on the X server when there is one (the test script runs under Xvfb), otherwise on
// SDL's off-screen EGL driver. A second picture comes from the game window itself: the canvas drawn
// over the scene's renderer. The picture is written to $TMPDIR (or /tmp) as
// tolvek-canvas-screenshot.png for a look.
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/app/RealtimeDriver.h"
#include "platform/core/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/Window.h"
#include "platform/ui/GlCanvasRenderer.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

using namespace platform;
using test::UiWorld;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// A GL context: the game window's, hidden behind the off-screen frame the test draws into.
std::unique_ptr<Window> OpenWindow(const char* aTitle) {
    const char* display = std::getenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 1);
    Window::Settings settings;
    settings.title = aTitle;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.resizable = false;
    settings.vsync = false;
    return Window::Open(settings);
}

// An RGBA frame to draw into, read back with rows from the bottom.
class Frame {
public:
    Frame() {
        glGenFramebuffers(1, &pFramebuffer);
        glGenRenderbuffers(1, &pColor);
        glBindRenderbuffer(GL_RENDERBUFFER, pColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, pFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pColor);
        glViewport(0, 0, kWidth, kHeight);
    }
    ~Frame() {
        glDeleteRenderbuffers(1, &pColor);
        glDeleteFramebuffers(1, &pFramebuffer);
    }
    bool complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }
    std::vector<unsigned char> Read() const {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
        glFinish();
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

private:
    GLuint pFramebuffer = 0;
    GLuint pColor = 0;
};

struct Pixel {
    int r, g, b;
};

Pixel At(const std::vector<unsigned char>& aPixels, int aX, int aY) {
    const std::size_t i = (static_cast<std::size_t>(aY) * kWidth + static_cast<std::size_t>(aX)) * 4;
    return {aPixels[i], aPixels[i + 1], aPixels[i + 2]};
}

bool Near(Pixel aPixel, Pixel aExpected, int aSlack = 6) {
    return std::abs(aPixel.r - aExpected.r) <= aSlack && std::abs(aPixel.g - aExpected.g) <= aSlack &&
           std::abs(aPixel.b - aExpected.b) <= aSlack;
}

void WritePicture(const std::vector<unsigned char>& aPixels) {
    const char* folder = std::getenv("TMPDIR");
    const std::string path =
        std::string(folder && *folder ? folder : "/tmp") + "/tolvek-canvas-screenshot.png";
    stbi_flip_vertically_on_write(1);
    stbi_write_png(path.c_str(), kWidth, kHeight, 4, aPixels.data(), kWidth * 4);
    stbi_flip_vertically_on_write(0);
}

}  // namespace

TEST(CanvasScreenshot, TextRadialFillAndHighlightedButton) {
    World world;
    std::unique_ptr<Window> window = OpenWindow("Tolvek canvas test");
    ASSERT_TRUE(window);
    Frame frame;
    ASSERT_TRUE(frame.complete());
    GlCanvasRenderer renderer;
    ASSERT_TRUE(renderer.ready());

    // The 1280x720 layout drawn at 640x360: every canvas unit is half a pixel.
    UiWorld ui(kWidth, kHeight);
    ASSERT_EQ(&World::Current(), &ui.world);
    Image& background = ui.ImageAt("Background", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    background.SetColor({0.1f, 0.1f, 0.2f, 1.0f});

    Text& title = ui.Element("Header", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {0, 120}}).AddComponent<Text>();
    title.SetText("MISSION 1: Über den Fluss – 5 €");
    title.font = Font::Bold();
    title.fontSize = 64;
    title.alignment = Text::Anchor::MiddleCenter;
    title.SetColor({1.0f, 0.85f, 0.3f, 1.0f});
    Outline& titleOutline = title.sceneObject().AddComponent<Outline>();
    titleOutline.effectColor = {0, 0, 0, 1};
    titleOutline.effectDistance = {3, 3};

    // A white disc from an atlas, tinted red, three quarters filled clockwise from the top.
    auto atlas = std::make_shared<PixelTexture>(64, 64);
    atlas->Fill({0, 0, 0, 0});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - 16.0f;
            const float dy = static_cast<float>(y) + 0.5f - 16.0f;
            if (dx * dx + dy * dy <= 16.0f * 16.0f) atlas->SetPixel(32 + x, y, Color::White());
        }
    atlas->Touch();
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "Circle";
    sprite->texture = atlas;
    sprite->rect = {32, 32, 32, 32};  // the top-right quarter of the atlas, rows counted from the bottom
    Image& countdown = ui.ImageAt("Countdown", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 300}, {300, 300}});
    countdown.SetSprite(sprite);
    countdown.SetColor({0.9f, 0.1f, 0.1f, 1.0f});
    countdown.type = Image::Type::Filled;
    countdown.fillMethod = Image::FillMethod::Radial360;
    countdown.fillOrigin = Image::kOrigin360Top;
    countdown.SetFillAmount(0.75f);

    auto makeButton = [&](const char* aName, float aX) -> Button& {
        Button& button = ui.ButtonAt(aName, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {aX, 250}, {300, 120}});
        button.GetComponent<Image>()->SetColor({0.3f, 0.5f, 0.9f, 1.0f});
        button.colors.highlightedColor = {1.0f, 1.0f, 0.4f, 1.0f};
        button.colors.selectedColor = button.colors.highlightedColor;
        Text& label =
            ui.Element("Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &button.sceneObject())
                .AddComponent<Text>();
        label.SetText(aName);
        label.fontSize = 40;
        label.alignment = Text::Anchor::MiddleCenter;
        return button;
    };
    Button& play = makeButton("PLAY", 750);
    makeButton("SHOP", 1080);
    // The mouse rests on PLAY.
    ui.queue().MovePointer({750 * 0.5f, 250 * 0.5f});
    ui.Frames(20);

    CanvasDrawList list;
    BuildCanvasDrawList(list);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.Draw(list);
    const std::vector<unsigned char> pixels = frame.Read();
    WritePicture(pixels);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const Pixel backdrop{26, 26, 51};
    const Pixel red{230, 26, 26};
    EXPECT_EQ(play.currentState(), Selectable::State::Highlighted);
    // The disc: centre (150, 150) px, radius 75 px. From the top clockwise, three quarters leave
    // the upper-left quarter empty; outside the disc the sprite is transparent.
    EXPECT_TRUE(Near(At(pixels, 150 + 40, 150 + 40), red)) << "upper right is filled";
    EXPECT_TRUE(Near(At(pixels, 150 + 40, 150 - 40), red)) << "lower right is filled";
    EXPECT_TRUE(Near(At(pixels, 150 - 40, 150 - 40), red)) << "lower left is filled";
    EXPECT_TRUE(Near(At(pixels, 150 - 40, 150 + 40), backdrop)) << "upper left is empty";
    EXPECT_TRUE(Near(At(pixels, 150 + 70, 150 - 70), backdrop)) << "the corner is outside the disc";

    // The highlighted button is the base colour times the highlight; its neighbour plain.
    EXPECT_TRUE(Near(At(pixels, 375 - 60, 125 + 20), {77, 128, 92})) << "PLAY is highlighted";
    EXPECT_TRUE(Near(At(pixels, 540 - 60, 125 + 20), {77, 128, 230})) << "SHOP is normal";

    // The title band (y 280..340 px) holds lit glyph pixels, black outline pixels and backdrop.
    int lit = 0, outline = 0, plain = 0;
    for (int y = 285; y < 335; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Pixel pixel = At(pixels, x, y);
            if (pixel.r > 200 && pixel.g > 160 && pixel.b < 120) ++lit;
            else if (pixel.r < 8 && pixel.g < 8 && pixel.b < 8) ++outline;
            else if (Near(pixel, backdrop, 2)) ++plain;
        }
    EXPECT_GT(lit, 1500);
    EXPECT_GT(outline, 300);
    EXPECT_GT(plain, 10000);
}

TEST(CanvasScreenshot, TheCanvasDrawsOverTheGameWindow) {
    const char* display = std::getenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 1);
    test::TempDir folder;
    World world;
    Window::Settings settings;
    settings.title = "Tolvek canvas over the scene";
    settings.width = kWidth;
    settings.height = kHeight;
    settings.resizable = false;
    settings.vsync = false;
    settings.screenshots.afterFrames = 3;
    settings.screenshots.afterFile = folder.Path() / "window.png";
    std::unique_ptr<Window> window = Window::Open(settings);
    ASSERT_TRUE(window);
    {
        GlCanvasRenderer canvasRenderer;
        ASSERT_TRUE(canvasRenderer.ready());
        InterfaceRender render(&window->renderer(), &canvasRenderer);
        InterfaceInput input;

        // The scene: a camera that clears to a flat colour.
        SceneObject& cameraObject = SceneObject::Create("Camera");
        cameraObject.SetTag("MainCamera");
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = {0.0f, 0.5f, 0.0f, 1.0f};
        // The interface: a red panel in the bottom-left corner and a white bar along the top.
        SceneObject& canvasObject = SceneObject::Create("Interface");
        canvasObject.AddComponent<Canvas>();
        auto element = [&](const char* aName, Vector2 aMin, Vector2 aMax, Vector2 aPosition,
                           Vector2 aSize) -> Image& {
            SceneObject& object = SceneObject::Create(aName);
            object.SetParent(&canvasObject, false);
            auto& rect = object.AddComponent<RectTransform>();
            rect.SetAnchors(aMin, aMax);
            rect.SetPivot(aMin);
            rect.SetSizeDelta(aSize);
            rect.SetAnchoredPosition(aPosition);
            return object.AddComponent<Image>();
        };
        element("Panel", {0, 0}, {0, 0}, {40, 40}, {400, 200}).SetColor({1, 0, 0, 1});
        element("Bar", {0, 1}, {1, 1}, {0, 0}, {0, 80}).SetColor({1, 1, 1, 1});

        FrameLoop loop(world, {.input = &input, .render = &render});
        Application::SetTargetFrameRate(1000);
        // Tests run side by side on one X server, where another test's window takes the focus: a
        // game that stops without focus would wait for it for ever.
        Application::SetRunInBackground(true);
        RealtimeDriver driver(window.get());
        driver.Run(loop);
        Application::SetRunInBackground(false);
        Application::SetTargetFrameRate(-1);
    }
    window.reset();
    Screen::Reset();

    int width = 0, height = 0, channels = 0;
    unsigned char* data =
        stbi_load((folder.Path() / "window.png").string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(data, nullptr);
    std::vector<unsigned char> rows(
        data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(data);
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    // The file's rows run from the top; At counts from the bottom.
    std::vector<unsigned char> pixels(rows.size());
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>((kHeight - 1 - y) * kWidth * 4), kWidth * 4,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y * kWidth * 4));
    EXPECT_TRUE(Near(At(pixels, 100, 60), {255, 0, 0})) << "the panel: 20..220 x 20..120 px";
    EXPECT_TRUE(Near(At(pixels, 300, 200), {0, 128, 0}, 8)) << "the scene shows around it";
    EXPECT_TRUE(Near(At(pixels, 320, 350), {255, 255, 255})) << "the bar along the top";
}
