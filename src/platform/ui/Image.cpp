/*
 * Turns images and raw images into coloured, textured triangles. Image first settles the rectangle
 * to draw in, then emits a whole quad, a cut quad for a one-sided fill, or a fan of triangles
 * around the centre for a radial one. Position and texture coordinates are cut by the same share,
 * so a partial fill reveals the picture instead of squeezing it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/AssetSprites.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// The point where a ray from the centre of the square [-1, 1]^2 at aAngle leaves it.
Vector2 SquareEdge(float aAngle) {
    // Dividing by the larger component puts that one at 1 or -1: at 45 degrees (0.707, 0.707)
    // becomes (1, 1). Sine and cosine are never both near zero, so the division holds.
    const float x = std::cos(aAngle);
    const float y = std::sin(aAngle);
    const float reach = std::max(std::abs(x), std::abs(y));
    return {x / reach, y / reach};
}

}  // namespace

std::string Image::spriteKey() const { return SpriteKey(pSprite); }
void Image::SetSpriteKey(const std::string& aKey) { SetSprite(SpriteFromKey(aKey)); }
std::string RawImage::textureKey() const { return TextureKey(pTexture); }
void RawImage::SetTextureKey(const std::string& aKey) { SetTexture(TextureFromKey(aKey)); }

void Image::SetFillAmount(float aAmount) {
    // std::clamp would let NaN through, so non-finite input is caught first; positive infinity
    // therefore gives 0, not 1.
    pFillAmount = std::isfinite(aAmount) ? std::clamp(aAmount, 0.0f, 1.0f) : 0.0f;
}

void Image::SetNativeSize() {
    if (!pSprite) return;
    rectTransform().SetSize(pSprite->nativeSize());
}

Rect Image::DrawRect() const {
    const Rect area = rectTransform().rect();
    if (!preserveAspect || !pSprite || pSprite->rect.width <= 0 || pSprite->rect.height <= 0) return area;
    const float spriteAspect = pSprite->rect.width / pSprite->rect.height;
    if (area.height <= 0) return area;
    const float areaAspect = area.width / area.height;
    Rect fitted = area;
    const Vector2 pivot = rectTransform().pivot();
    // A sprite wider than the area keeps the full width: 2:1 in 100 by 100 becomes 100 by 50, and
    // pivot.y 0.5 shifts it by 25, half of what is left over.
    if (spriteAspect > areaAspect) {
        fitted.height = area.width / spriteAspect;
        fitted.y = area.y + (area.height - fitted.height) * pivot.y;
    } else {
        fitted.width = area.height * spriteAspect;
        fitted.x = area.x + (area.width - fitted.width) * pivot.x;
    }
    return fitted;
}

void Image::PopulateMesh(UiMesh& aMesh) {
    const Rect area = DrawRect();
    const Rect uv = pSprite ? pSprite->uv() : Rect{0, 0, 1, 1};
    const Color tintless = color();
    if (type == Type::Simple) {
        aMesh.AddQuad(area, uv, tintless);
        return;
    }
    const float amount = pFillAmount;
    // An empty fill adds no triangles, and Shadow and Outline leave such a mesh alone. The upper
    // bound needs no test because the setter clamps.
    if (amount <= 0.0f) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            Rect part = area;
            Rect partUv = uv;
            part.width = area.width * amount;
            partUv.width = uv.width * amount;
            // Filling from the right moves both cuts to the far edge: amount 0.25 of width 100
            // covers 75 to 100 and shows the last quarter of the texture range.
            if (fillOrigin == kOriginRight) {
                part.x = area.xMax() - part.width;
                partUv.x = uv.xMax() - partUv.width;
            }
            aMesh.AddQuad(part, partUv, tintless);
            return;
        }
        case FillMethod::Vertical: {
            Rect part = area;
            Rect partUv = uv;
            part.height = area.height * amount;
            partUv.height = uv.height * amount;
            if (fillOrigin == kOriginTop) {
                part.y = area.yMax() - part.height;
                partUv.y = uv.yMax() - partUv.height;
            }
            aMesh.AddQuad(part, partUv, tintless);
            return;
        }
        case FillMethod::Radial360: AddRadial(aMesh, area, uv, tintless); return;
    }
}

void Image::AddRadial(UiMesh& aMesh, const Rect& aRect, const Rect& aUv, Color aColor) const {
    // The sweep is measured in the rectangle's own proportions, whatever its aspect: an eighth of
    // the amount reaches a corner, a quarter the middle of the next side.
    static constexpr float kOriginAngles[] = {-kPi / 2, 0.0f, kPi / 2, kPi};
    // fillOrigin is a plain int that any code can set, so it is clamped to stay inside the table.
    const float start = kOriginAngles[std::clamp(fillOrigin, 0, 3)];
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float sweep = pFillAmount * 2.0f * kPi;

    // Offsets from the start, measured along the sweep. Corners passed on the way need their own
    // vertices, or the fan's straight edges would cut them off.
    std::vector<float> angles{0.0f};
    // Corners of the square lie at 45 degrees plus multiples of 90 from the right.
    for (int corner = 0; corner < 8; ++corner) {
        const float cornerAngle = kPi / 4 + static_cast<float>(corner) * kPi / 2;
        float offset = (cornerAngle - start) * direction;
        offset = std::fmod(offset, 2.0f * kPi);
        if (offset < 0) offset += 2.0f * kPi;
        // Corners at either end of the sweep are skipped, since the start and end are in the list
        // anyway.
        if (offset > 1e-5f && offset < sweep - 1e-5f) angles.push_back(offset);
    }
    angles.push_back(sweep);
    // The loop meets corners in its own order and twice each, so they are sorted and near-equal
    // ones merged. Half a clockwise sweep from the bottom leaves 0, 45, 135 and 180 degrees: three
    // triangles.
    std::sort(angles.begin(), angles.end());
    angles.erase(
        std::unique(angles.begin(), angles.end(), [](float a, float b) { return std::abs(a - b) < 1e-6f; }),
        angles.end());

    auto place = [&](Vector2 aSquare) {
        const Vector2 unit{(aSquare.x + 1.0f) * 0.5f, (aSquare.y + 1.0f) * 0.5f};
        const Vector2 position{aRect.x + unit.x * aRect.width, aRect.y + unit.y * aRect.height};
        const Vector2 uv{aUv.x + unit.x * aUv.width, aUv.y + unit.y * aUv.height};
        return aMesh.AddVertex(position, uv, aColor);
    };
    const std::uint32_t centre = place({0, 0});
    std::uint32_t previous = place(SquareEdge(start));
    for (std::size_t i = 1; i < angles.size(); ++i) {
        const std::uint32_t next = place(SquareEdge(start + direction * angles[i]));
        aMesh.AddTriangle(centre, previous, next);
        previous = next;
    }
}

void RawImage::SetNativeSize() {
    if (!pTexture) return;
    // Only the shown part counts: a texture 200 wide with uvRect.width 0.5 gives a width of 100.
    rectTransform().SetSize({static_cast<float>(pTexture->width()) * uvRect.width,
                             static_cast<float>(pTexture->height()) * uvRect.height});
}

void RawImage::PopulateMesh(UiMesh& aMesh) { aMesh.AddQuad(rectTransform().rect(), uvRect, color()); }

}  // namespace platform
