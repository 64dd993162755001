#include "platform/ui/CanvasDrawList.h"

#include <algorithm>

#include "platform/core/Matrix4x4.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGraphics.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

constexpr float kOpaque = 0.999f;

// Whether the quad's four screen corners are the screen's (an axis-aligned rectangle over all of it).
bool CoversScreen(const CanvasDrawList& aList, std::uint32_t aFirst, Vector2 aScreen) {
    const auto covered = [&](float aValue, float aHigh) { return aValue <= 0.5f || aValue >= aHigh - 0.5f; };
    bool left = false, right = false, bottom = false, top = false;
    for (std::uint32_t i = aFirst; i < aFirst + 4; ++i) {
        const Vector2 p = aList.vertices[i].position;
        if (!covered(p.x, aScreen.x) || !covered(p.y, aScreen.y)) return false;
        left = left || p.x <= 0.5f;
        right = right || p.x >= aScreen.x - 0.5f;
        bottom = bottom || p.y <= 0.5f;
        top = top || p.y >= aScreen.y - 0.5f;
    }
    return left && right && bottom && top;
}

Color Over(Color aTop, Color aBelow) {
    const float a = aTop.a;
    return {aTop.r * a + aBelow.r * (1.0f - a), aTop.g * a + aBelow.g * (1.0f - a),
            aTop.b * a + aBelow.b * (1.0f - a), 1.0f};
}

// One translucent layer that does what aBelow and then aTop laid over a colour do.
Color Compose(Color aTop, Color aBelow) {
    const float a = 1.0f - (1.0f - aTop.a) * (1.0f - aBelow.a);
    if (a <= 0.0f) return {0, 0, 0, 0};
    const float below = (1.0f - aTop.a) * aBelow.a;
    return {(aTop.r * aTop.a + aBelow.r * below) / a, (aTop.g * aTop.a + aBelow.g * below) / a,
            (aTop.b * aTop.a + aBelow.b * below) / a, a};
}

// Whether the list's four vertices make a rectangle upright on the screen of one colour; its
// box in aBox.
bool UprightEven(const CanvasDrawList& aList, Rect& aBox) {
    float left = aList.vertices[0].position.x, right = left;
    float bottom = aList.vertices[0].position.y, top = bottom;
    for (std::size_t i = 1; i < 4; ++i) {
        const Vector2 p = aList.vertices[i].position;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
        if (!(aList.vertices[i].color == aList.vertices[0].color)) return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 p = aList.vertices[i].position;
        if ((p.x != left && p.x != right) || (p.y != bottom && p.y != top)) return false;
    }
    aBox = {left, bottom, right - left, top - bottom};
    return right > left && top > bottom;
}

bool IsPicture(const UiTexture* aTexture) {
    return aTexture && aTexture->format() == UiTexture::Format::Rgba8;
}

}  // namespace

void BuildCanvasDrawList(CanvasDrawList& aList, bool aSceneTakesTint) {
    aList.Clear();
    aList.screenSize = Canvas::screenSize();
    Canvas::ForceUpdateCanvases();
    const std::vector<CanvasGraphic> graphics = CollectCanvasGraphics();
    for (const CanvasGraphic& entry : graphics)
        if (const auto* text = dynamic_cast<const Text*>(entry.graphic); text && text->font)
            text->font->BeginFrame();

    UiMesh mesh;
    // The vertices of each command, for folding a dim into the colours below it.
    std::vector<std::uint32_t> commandVertices;  // first vertex of each command
    for (const CanvasGraphic& entry : graphics) {
        Graphic& graphic = *entry.graphic;
        Color tint = graphic.tint();
        tint.a *= entry.alpha;
        if (graphic.color().a * tint.a <= 0.0f) continue;
        graphic.BuildMesh(mesh);
        if (mesh.empty()) continue;

        const Matrix4x4 placement = graphic.transform().localToWorldMatrix();
        auto first = static_cast<std::uint32_t>(aList.vertices.size());
        for (const UiVertex& vertex : mesh.vertices) {
            const Vector3 screen = placement.MultiplyPoint({vertex.position.x, vertex.position.y, 0.0f});
            aList.vertices.push_back({{screen.x, screen.y}, vertex.uv, vertex.color * tint});
        }
        const UiTexture* texture = graphic.mainTexture();
        bool opaque = texture == nullptr;
        for (std::uint32_t i = first; opaque && i < aList.vertices.size(); ++i)
            opaque = aList.vertices[i].color.a >= kOpaque;
        const bool fullScreen = texture == nullptr && !entry.clipped && mesh.vertices.size() == 4 &&
                                mesh.indices.size() == 6 && CoversScreen(aList, first, aList.screenSize);
        if (fullScreen && opaque) {
            // Everything drawn so far is hidden.
            std::vector<UiVertex> quad(aList.vertices.begin() + first, aList.vertices.end());
            aList.Clear();
            commandVertices.clear();
            aList.screenSize = Canvas::screenSize();
            aList.vertices = std::move(quad);
            first = 0;
            aList.coversScreen = true;
        } else if (aSceneTakesTint && first == 0 && aList.sceneRectTint.a <= 0.0f && !aList.coversScreen &&
                   texture == nullptr && !opaque && !entry.clipped && mesh.vertices.size() == 4 &&
                   mesh.indices.size() == 6 && !fullScreen && UprightEven(aList, aList.sceneRect)) {
            // The first thing drawn lies on the scene alone: the scene's renderer lays it over its
            // picture, so it is not blended as a layer of its own.
            aList.sceneRectTint = aList.vertices[0].color;
            aList.vertices.clear();
            continue;
        } else if (fullScreen && (aList.coversScreen || aSceneTakesTint)) {
            // A dim over an opaque cover or the scene: it darkens (tints) what lies under it, which
            // is drawn once in the dimmed colours instead of under a second full-screen layer.
            const Color dim = aList.vertices[first].color;
            bool even = true;
            for (std::uint32_t i = first; i < first + 4; ++i) even = even && aList.vertices[i].color == dim;
            if (even) {
                for (std::size_t c = 0; c < aList.commands.size(); ++c) {
                    CanvasDrawCommand& command = aList.commands[c];
                    if (IsPicture(command.texture)) {
                        // Its colour is its texture's times the vertex colour: the dim goes on top.
                        command.over = Compose(dim, command.over);
                        continue;
                    }
                    const std::uint32_t end = c + 1 < aList.commands.size() ? commandVertices[c + 1] : first;
                    for (std::uint32_t i = commandVertices[c]; i < end; ++i) {
                        Color& below = aList.vertices[i].color;
                        const float keep = below.a;
                        below = Over(dim, below);
                        below.a = keep;
                    }
                }
                if (!aList.coversScreen) aList.sceneTint = Compose(dim, aList.sceneTint);
                aList.vertices.resize(first);
                continue;
            }
        }
        const auto firstIndex = static_cast<std::uint32_t>(aList.indices.size());
        for (std::uint32_t index : mesh.indices) aList.indices.push_back(first + index);
        const auto count = static_cast<std::uint32_t>(mesh.indices.size());

        if (!aList.commands.empty()) {
            CanvasDrawCommand& last = aList.commands.back();
            const bool sameClip =
                last.clipped == entry.clipped && (!entry.clipped || last.clip == entry.clip);
            if (last.texture == texture && sameClip && last.opaque == opaque && last.over.a <= 0.0f) {
                last.indexCount += count;
                continue;
            }
        }
        aList.commands.push_back({texture, entry.clipped, entry.clip, firstIndex, count, opaque});
        commandVertices.push_back(first);
    }
}

}  // namespace platform
