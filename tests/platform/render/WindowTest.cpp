// The real window: its events reach the game, resolution changes reach the window, F12 writes
// pictures. On SDL's offscreen driver, which has no other programs' windows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/app/RealtimeDriver.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/InputState.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// Records the focus and pause hooks in the order they arrive, so that one comparison of vectors
// checks their number and their order together.
class Listener : public Component {
public:
    std::vector<std::string> heard;

private:
    void OnApplicationFocus(bool aFocused) override { heard.push_back(aFocused ? "focus" : "blur"); }
    void OnApplicationPause(bool aPaused) override { heard.push_back(aPaused ? "pause" : "resume"); }
};

class WindowTest : public ::testing::Test {
protected:
    // SDL reads the driver variable when its video side starts, so it has to be set before
    // Window::Open. The screenshot folder lies inside the temporary folder, which keeps pictures
    // out of the working directory. The 640 by 360 size is what the tests below count from.
    void SetUp() override {
        // The offscreen driver: no other program's window takes the focus in the middle of a test
        // (the screenshot tests use the X display).
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Window::Settings settings;
        settings.width = 640;
        settings.height = 360;
        settings.vsync = false;
        settings.screenshots.folder = folder.Path() / "Screenshots";
        window = Window::Open(settings);
        ASSERT_TRUE(window);
        window->Pump(world.inputQueue());  // whatever the display sent on opening
    }
    // The window goes first. The calls after it are static, so what a test changed through them
    // would otherwise carry over into the next test.
    void TearDown() override {
        window.reset();
        Screen::Reset();
        Application::SetTargetFrameRate(-1);
        Application::SetRunInBackground(false);
    }
    // SDL copies the event into its queue, so a local variable is enough. Nothing is delivered
    // until the next Pump.
    static void PushWindowEvent(Uint8 aWhat) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = aWhat;
        SDL_PushEvent(&event);
    }

    World world;
    test::TempDir folder;
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, FocusMinimiseAndQuitReachTheGame) {
    // The listener has to exist before the window events are pumped, since it only hears hooks
    // called while it is in the world.
    Listener& listener = SceneObject::Create("Listener").AddComponent<Listener>();
    // Keys reach the input through the input module's translation.
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_a;
    press.key.keysym.scancode = SDL_SCANCODE_A;
    SDL_PushEvent(&press);
    EXPECT_TRUE(window->Pump(world.inputQueue()));
    const std::vector<InputEvent> queued = world.inputQueue().Take();
    // Asks only that a key press is among the queued events, so other events from the display do
    // not matter.
    EXPECT_TRUE(std::any_of(queued.begin(), queued.end(), [](const InputEvent& aEvent) {
        return aEvent.kind == InputEvent::Kind::KeyDown;
    }));
    // These five events wait in SDL's queue until the second Pump. Losing the focus gives blur
    // then pause, gaining it gives focus then resume, minimising gives pause and the first restore
    // gives resume: six entries in all.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);  // restoring a window that was not minimised: nothing
    // A translator set in its place sees every event instead.
    int keys = 0;
    // The translator replaces only the step that turns events into input: the window events queued
    // above still reach the listener in the same Pump. It holds keys by reference, so the window
    // must not pump again once this test has returned.
    window->SetEventTranslator(
        [&](const SDL_Event& aEvent, InputQueue&) { keys += aEvent.type == SDL_KEYDOWN; });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&key);
    EXPECT_TRUE(window->Pump(world.inputQueue()));
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"blur", "pause", "focus", "resume", "pause", "resume"}));
    // The first key press was taken by the earlier Pump, before this translator was set. Only the
    // second is counted, and the window events add zero because their type differs.
    EXPECT_EQ(keys, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Pump returning false is how a caller learns that the player asked to quit; the earlier calls
    // returned true.
    EXPECT_FALSE(window->Pump(world.inputQueue()));
}

TEST_F(WindowTest, ResolutionChangesAndScreenshots) {
    SceneObject::Create("Camera").AddComponent<Camera>();
    EXPECT_EQ(Screen::width(), 640);
    // The new size can be read back at once, with no Pump or frame in between.
    Screen::SetResolution(800, 600, false);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_FALSE(Screen::resolutions().empty());

    FrameSystems systems;
    systems.render = &window->renderer();
    FrameLoop loop(world, systems);
    // F12 writes the next frame into the screenshot folder.
    SDL_Event f12{};
    f12.type = SDL_KEYDOWN;
    f12.key.keysym.sym = SDLK_F12;
    SDL_PushEvent(&f12);
    window->Pump(world.inputQueue());
    loop.RunFrame(1.0 / 60.0);
    window->Present();
    const std::filesystem::path shot = window->lastScreenshot();
    // The checks after this one use the path, so an empty one ends the test here.
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(shot.parent_path(), folder.Path() / "Screenshots");
    EXPECT_TRUE(std::filesystem::exists(shot));
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> pixels = window->renderer().ReadPixels(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    // Four bytes for each pixel: 800 * 600 * 4 = 1,920,000. The renderer must have followed the
    // resolution change, as the window opened at 640 by 360.
    EXPECT_EQ(pixels.size(), 800u * 600u * 4u);
    // The next presented frame writes nothing.
    loop.RunFrame(1.0 / 60.0);
    window->Present();
    // One key press is good for one picture. The path of the last one stays readable, so an
    // unchanged path shows that no newer picture was taken.
    EXPECT_EQ(window->lastScreenshot(), shot);
}

TEST_F(WindowTest, MeshesChangedByCodeAreDrawnWithTheirNewData) {
    SceneObject::Create("Camera", {0, 0, -5}).AddComponent<Camera>().clearFlags =
        CameraClearFlags::SolidColor;
    // The test keeps its own pointer to the mesh that the filter draws, so later edits need no new
    // filter or renderer.
    auto mesh = std::make_shared<Mesh>("Skid");
    mesh->MarkDynamic();
    // A square two units wide around the origin. The camera stands five units back on the z axis,
    // so the square covers the middle of the picture.
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh->SetColor(Color(1, 1, 0));
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    SceneObject& skid = SceneObject::Create("Skid");
    skid.AddComponent<MeshFilter>(mesh);
    skid.AddComponent<MeshRenderer>().SetMaterial(std::make_shared<Material>("Mark", MaterialKind::Unlit));
    FrameSystems systems;
    systems.render = &window->renderer();
    FrameLoop loop(world, systems);
    // Draws one frame and returns the red, green and blue of the middle pixel. At 640 by 360 that
    // is row 180, column 320: (180 * 640 + 320) * 4 = 462,080 bytes into the picture. The pixels
    // are read before Present.
    const auto centre = [&] {
        loop.RunFrame(1.0 / 60.0);
        int width = 0;
        int height = 0;
        const std::vector<std::uint8_t> pixels = window->renderer().ReadPixels(width, height);
        const std::size_t at = (static_cast<std::size_t>(height / 2) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(width / 2)) *
                               4;
        window->Present();
        return std::vector<int>{pixels[at], pixels[at + 1], pixels[at + 2]};
    };
    EXPECT_EQ(centre(), (std::vector<int>{255, 255, 0}));
    // Rebuilt away from the centre, with other colours and fewer triangles.
    mesh->SetVertices({{2, -1, 0}, {2, 1, 0}, {3, 1, 0}});
    mesh->SetColor(Color(0, 0, 1));
    mesh->SetTriangles({0, 1, 2});
    const std::vector<int> background = {48, 77, 120};  // the camera's background colour
    const std::vector<int> after = centre();
    // A difference of one step in 255 is allowed for rounding the colour to bytes.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(after[static_cast<std::size_t>(i)], background[static_cast<std::size_t>(i)], 1);
}

TEST_F(WindowTest, ADoubleSidedSkySphereIsSeenFromInside) {
    // The camera and the sphere are both created without a position, and the scale of 500 puts the
    // camera well inside. Black behind a red sphere means that the red byte alone tells whether
    // the sphere was drawn.
    Camera& camera = SceneObject::Create("SkyCamera").AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = Color(0, 0, 0);
    SceneObject& sky = SceneObject::Create("Skybox_Prefab");
    sky.AddComponent<MeshFilter>().SetPrimitive("Sphere");
    sky.transform().SetLocalScale({500, 500, 500});
    auto material = std::make_shared<Material>("Sky", MaterialKind::Unlit, Color(1, 0, 0));
    sky.AddComponent<MeshRenderer>().SetMaterial(material);
    FrameSystems systems;
    systems.render = &window->renderer();
    FrameLoop loop(world, systems);
    // Same middle pixel as in the mesh test, but only its first byte, red, is returned.
    const auto centreRed = [&] {
        loop.RunFrame(1.0 / 60.0);
        int width = 0;
        int height = 0;
        const std::vector<std::uint8_t> pixels = window->renderer().ReadPixels(width, height);
        window->Present();
        return pixels[(static_cast<std::size_t>(height / 2) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(width / 2)) *
                      4];
    };
    EXPECT_EQ(centreRed(), 0);  // seen from inside, the outward faces are culled
    // The renderer shares this material, so the change shows in the next frame without setting it
    // again.
    material->doubleSided = true;
    EXPECT_EQ(centreRed(), 255);
}

}  // namespace
