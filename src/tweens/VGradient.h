#pragma once
// An interface mesh effect: shades the element from `bottomColor` at the bottom of its rectangle
// to `topColor` at the top, multiplying the colours the element draws with (so opacity tweens and
// button tints still show).
#include "platform/ui/Graphic.h"

class VGradient : public platform::MeshModifier {
public:
    platform::Color topColor = platform::Color::White();
    platform::Color bottomColor = platform::Color::White();

    void ModifyMesh(platform::UiMesh& aMesh) override;
};
