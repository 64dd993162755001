#pragma once
// Image: a sprite (a rectangle of an atlas texture) stretched over the element's rectangle, in the
// image's colour; without a sprite a plain colour rectangle. A filled image shows only the part
// `fillAmount` (0..1) says: from one side (horizontal, vertical) or as a sweep around the centre
// (radial, from `fillOrigin`, clockwise unless told otherwise). Hit tests use the whole rectangle.
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values of each method.
    enum OriginHorizontal { kOriginLeft = 0, kOriginRight = 1 };
    enum OriginVertical { kOriginBottom = 0, kOriginTop = 1 };
    enum Origin360 { kOrigin360Bottom = 0, kOrigin360Right = 1, kOrigin360Top = 2, kOrigin360Left = 3 };

    const std::shared_ptr<const Sprite>& sprite() const { return pSprite; }
    void SetSprite(std::shared_ptr<const Sprite> aSprite) { pSprite = std::move(aSprite); }
    // The sprite by key ("Sprites/Tolvek2Icons#Hit1", see AssetSprites.h): documents and copies.
    std::string spriteKey() const;
    void SetSpriteKey(const std::string& aKey);

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = kOrigin360Bottom;
    bool fillClockwise = true;
    // Keeps the sprite's proportions inside the rectangle (centred on the pivot's side).
    bool preserveAspect = false;

    float fillAmount() const { return pFillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float aAmount);

    // Sizes the rectangle to the sprite's pixels (nothing without a sprite).
    void SetNativeSize();

    const UiTexture* mainTexture() const override { return pSprite ? pSprite->texture.get() : nullptr; }

protected:
    void PopulateMesh(UiMesh& aMesh) override;

private:
    Rect DrawRect() const;
    void AddRadial(UiMesh& aMesh, const Rect& aRect, const Rect& aUv, Color aColor) const;

    std::shared_ptr<const Sprite> pSprite;
    float pFillAmount = 1.0f;
};

// RawImage: a whole texture (or `uvRect` of it) over the rectangle: downloaded pictures,
// localized pictures, render targets.
class RawImage final : public Graphic {
public:
    const std::shared_ptr<const UiTexture>& texture() const { return pTexture; }
    void SetTexture(std::shared_ptr<const UiTexture> aTexture) { pTexture = std::move(aTexture); }
    // The picture by key ("Textures/Splash", see AssetSprites.h): documents and copies.
    std::string textureKey() const;
    void SetTextureKey(const std::string& aKey);
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void SetNativeSize();
    const UiTexture* mainTexture() const override { return pTexture.get(); }

protected:
    void PopulateMesh(UiMesh& aMesh) override;

private:
    std::shared_ptr<const UiTexture> pTexture;
};

}  // namespace platform
