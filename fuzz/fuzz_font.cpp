// Any bytes as a font file (a modder's font), then a short text in it laid out and drawn at a few
// sizes. A refused font is fine; a crash, a read outside the file, a leak or a glyph outside the
// atlas is not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    using namespace platform;
    static const bool quiet = (Log::SetTerminalEnabled(false), true);
    (void)quiet;
    auto font = Font::Decode(std::vector<unsigned char>(aData, aData + aSize), "Fuzz", "fuzz.ttf");
    if (!font) return 0;
    World world;
    SceneObject& root = SceneObject::Create("Interface");
    root.AddComponent<Canvas>();
    SceneObject& label = SceneObject::Create("Label");
    label.SetParent(&root, false);
    label.AddComponent<RectTransform>().SetSizeDelta({200.0f, 100.0f});
    auto& text = label.AddComponent<Text>();
    text.font = font;
    text.SetText("Tolvek AVAWAY fi \xC3\xA9t\xC3\xA9 0123 \xE2\x82\xAC\xEF\xBF\xBD");
    for (float size : {6.0f, 23.0f, 90.0f}) {
        text.fontSize = size;
        font->BeginFrame();
        UiMesh mesh;
        text.BuildMesh(mesh);
        for (const UiVertex& vertex : mesh.vertices)
            if (vertex.uv.x < 0.0f || vertex.uv.x > 1.0f || vertex.uv.y < 0.0f || vertex.uv.y > 1.0f)
                std::abort();
        (void)text.preferredHeight();
    }
    return 0;
}
