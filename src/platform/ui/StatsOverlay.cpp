/*
 * Builds a canvas root with a panel that holds one label, and refreshes that label from the frame
 * statistics. The component sits on the root while hiding switches only the panel off, so Update
 * keeps running and can still see the key that brings the panel back. There is no separate
 * visibility flag: the panel's own active state is the answer.
 */
#include "platform/ui/StatsOverlay.h"

#include <cstdio>

#include "platform/app/FrameStats.h"
#include "platform/core/SceneObject.h"
#include "platform/core/WorldHash.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

constexpr int kSortOrder = 32000;  // above every game canvas

RectTransform& BottomLeft(SceneObject& aObject, Vector2 aSize) {
    auto& rect = aObject.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({8, 8});
    rect.SetSizeDelta(aSize);
    return rect;
}

}  // namespace

SceneObject& StatsOverlay::Create() {
    SceneObject& root = SceneObject::Create("StatsOverlay");
    root.SetTag(kDiagnosticsTag);  // not part of the run (its fingerprint)
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortOrder = kSortOrder;
    root.MarkPersistent();
    SceneObject& panel = SceneObject::Create("Panel");
    panel.SetParent(&root, false);
    BottomLeft(panel, {300, 78});
    panel.AddComponent<Image>().SetColor({0, 0, 0, 0.6f});
    SceneObject& label = SceneObject::Create("Figures");
    label.SetParent(&panel, false);
    auto& labelRect = label.AddComponent<RectTransform>();
    // The anchors span the panel, so the size delta is relative to it: 300 x 78 less 12 x 8 gives
    // a 288 x 70 label.
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetSizeDelta({-12, -8});
    Text& text = label.AddComponent<Text>();
    text.fontSize = 15.0f;
    text.SetColor({1, 1, 1, 1});
    auto& overlay = root.AddComponent<StatsOverlay>();
    overlay.pPanel = &panel;
    overlay.pText = &text;
    // Works only once pPanel is set; any earlier, SetShown would do nothing and the panel would
    // start visible.
    overlay.SetShown(false);
    return root;
}

bool StatsOverlay::shown() const { return pPanel && pPanel->activeSelf(); }

void StatsOverlay::SetShown(bool aShown) {
    if (pPanel) pPanel->SetActive(aShown);
}

void StatsOverlay::Update() {
    if (Input::GetKeyDown(kToggleKey)) SetShown(!shown());
    // Tested after the key, so the frame that opens the panel also fills it in.
    if (!shown() || !pText) return;
    const FrameStats* stats = FrameStats::Current();
    if (!stats) return;
    const FrameStats::Second& second = stats->lastSecond();
    char figures[256];
    std::snprintf(figures, sizeof figures,
                  "%.1f fps (worst frame %.1f ms)\nframe %.2f ms\n%d draw calls\n%lld triangles",
                  second.framesPerSecond, second.worstMs, stats->lastFrameMs(), stats->lastDrawCalls(),
                  stats->lastTriangles());
    pText->SetText(figures);
}

}  // namespace platform
