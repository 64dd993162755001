#pragma once
// Graphic: the base of everything an interface draws (images, raw images, texts). It has a colour,
// a tint that button transitions set (kept apart from the colour, so code that reads or sets the
// colour never sees the tint), and takes part in pointer hit tests unless `raycastTarget` is off.
// Each kind generates its triangles in its own rectangle; mesh effects on the same object
// (MeshModifier kinds: Outline, Shadow, gradients) then rewrite them, in attach order.
#include "platform/core/Component.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiTexture.h"

namespace platform {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color() const { return pColor; }
    void SetColor(Color aColor) { pColor = aColor; }
    float alpha() const { return pColor.a; }
    void SetAlpha(float aAlpha) { pColor.a = aAlpha; }
    // Multiplies the colour when drawn (button states).
    Color tint() const { return pTint; }
    void SetTint(Color aTint) { pTint = aTint; }

    bool raycastTarget = true;

    RectTransform& rectTransform();
    const RectTransform& rectTransform() const;
    // The canvas this graphic is drawn on (the top canvas above it).
    Canvas* canvas() const;
    // The texture the triangles sample; nullptr draws plain colour.
    virtual const UiTexture* mainTexture() const { return nullptr; }

    // The triangles of this graphic with the mesh effects applied, in its rectangle space.
    void BuildMesh(UiMesh& aMesh);

protected:
    virtual void PopulateMesh(UiMesh& aMesh) = 0;

private:
    void OnCreate() override;

    Color pColor = Color::White();
    Color pTint = Color::White();
};

// Rewrites the triangles of the graphic on the same object.
class MeshModifier : public Component {
public:
    virtual void ModifyMesh(UiMesh& aMesh) = 0;
};

// A copy of the graphic behind it, moved by `effectDistance` and drawn in `effectColor`.
class Shadow : public MeshModifier {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    // The copy's alpha is multiplied by the graphic's own vertex alpha.
    bool useGraphicAlpha = true;

    void ModifyMesh(UiMesh& aMesh) override;

protected:
    // Appends a shifted, recoloured copy of aSource's triangles.
    void AddCopy(const UiMesh& aSource, UiMesh& aTarget, Vector2 aOffset) const;
};

// Four copies moved diagonally by `effectDistance`: an outline around texts and images.
class Outline final : public Shadow {
public:
    Outline() { effectDistance = {1.0f, -1.0f}; }
    void ModifyMesh(UiMesh& aMesh) override;
};

}  // namespace platform
