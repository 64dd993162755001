// Any bytes as the text of a label (localization lines and downloaded captions reach labels as
// they are), laid out in a narrow and a wide rectangle, wrapped and not, and turned into triangles.
// Broken UTF-8 is fine; a crash, a sanitizer report or a glyph outside the atlas is not. Texts are
// cut at kMaxText bytes: a label's text is a line or a paragraph, and longer inputs only make each
// run slower (layout is linear in the text) without reaching anything new.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    using namespace platform;
    static const bool quiet = [] {
        Log::SetTerminalEnabled(false);
        return true;
    }();
    (void)quiet;
    constexpr std::size_t kMaxText = 1024;
    if (aSize < 2) return 0;
    aSize = std::min(aSize, kMaxText + 2);
    World world;
    SceneObject& root = SceneObject::Create("Interface");
    root.AddComponent<Canvas>();
    SceneObject& label = SceneObject::Create("Label");
    label.SetParent(&root, false);
    auto& rect = label.AddComponent<RectTransform>();
    auto& text = label.AddComponent<Text>();
    text.fontSize = 4.0f + static_cast<float>(aData[0] % 60);
    text.SetText(std::string(reinterpret_cast<const char*>(aData + 2), aSize - 2));
    for (float width : {1.0f, 37.0f, 400.0f}) {
        rect.SetSizeDelta({width, 100.0f});
        text.horizontalOverflow = (aData[1] & 1) ? Text::Overflow::Overflow : Text::Overflow::Wrap;
        text.alignment = static_cast<Text::Anchor>(aData[1] % 9);
        UiMesh mesh;
        text.BuildMesh(mesh);
        for (const UiVertex& vertex : mesh.vertices)
            if (vertex.uv.x < 0.0f || vertex.uv.x > 1.0f || vertex.uv.y < 0.0f || vertex.uv.y > 1.0f)
                std::abort();
        (void)text.preferredWidth();
        (void)text.preferredHeight();
    }
    return 0;
}
