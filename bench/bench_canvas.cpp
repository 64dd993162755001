// The interface's cost per frame on a HUD-sized canvas: 40 panels with an image, a text and a
// button each, laid out, hit-tested by the event system and collected into a draw list.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;

// Hud builds the scene that both benchmarks run on, and its constructor body runs after the
// members below are initialised, so the world exists before the first object is created.
// LayoutAndEvents moves the pointer and times whole frames, while DrawList runs one frame untimed
// and then times the collecting step by itself.
struct Hud {
    Hud() {
        Log::SetTerminalEnabled(false);
        SceneObject& root = SceneObject::Create("Interface");
        root.AddComponent<Canvas>();
        SceneObject::Create("EventSystem").AddComponent<EventSystem>();
        for (int i = 0; i < 40; ++i) {
            SceneObject& panel = SceneObject::Create("Panel" + std::to_string(i));
            panel.SetParent(&root, false);
            auto& rect = panel.AddComponent<RectTransform>();
            rect.SetAnchors({0, 0}, {0, 0});
            rect.SetSizeDelta({150, 60});
            // Eight columns and five rows, 160 by 70 apart, which leaves 10 units between panels
            // of 150 by 60. Panel 9 is in column 1 of row 1, at (180, 90).
            rect.SetAnchoredPosition(
                {20.0f + 160.0f * static_cast<float>(i % 8), 20.0f + 70.0f * static_cast<float>(i / 8)});
            panel.AddComponent<Image>();
            panel.AddComponent<Button>();
            SceneObject& label = SceneObject::Create("Label");
            label.SetParent(&panel, false);
            auto& labelRect = label.AddComponent<RectTransform>();
            // Anchors on opposite corners with a zero size delta stretch the label over its whole
            // panel.
            labelRect.SetAnchors({0, 0}, {1, 1});
            labelRect.SetSizeDelta({0, 0});
            auto& text = label.AddComponent<Text>();
            text.SetText("$" + std::to_string(1000 * i) + " x" + std::to_string(i));
            text.fontSize = 20;
        }
    }
    World world;
    InterfaceInput input;
    FrameLoop loop{world, {.input = &input}};
};

void LayoutAndEvents(benchmark::State& aState) {
    Hud hud;
    float x = 0.0f;
    for (auto _ : aState) {
        // The pointer moves 7 units a frame, so the hit test gets a new position each time. It
        // goes back to 0 after 1204, the first multiple of 7 above 1200.
        x = x > 1200.0f ? 0.0f : x + 7.0f;
        hud.world.inputQueue().MovePointer({x, 100.0f});
        hud.loop.RunFrame(1.0 / 60.0);
    }
}
BENCHMARK(LayoutAndEvents);

void DrawList(benchmark::State& aState) {
    Hud hud;
    // One full frame before timing, so that start-up work and the first layout stay out of the
    // figure.
    hud.loop.RunFrame(1.0 / 60.0);
    CanvasDrawList list;
    for (auto _ : aState) {
        BuildCanvasDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    aState.counters["vertices"] = static_cast<double>(list.vertices.size());
    aState.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(DrawList);

}  // namespace
