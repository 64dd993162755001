#pragma once
// A directional light: the sun. It shines along its object's forward axis. The renderer uses the
// live light on the object named "SunLight", else the first live one; shadows follow the quality
// level.
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace platform {

template <class T>
class LiveSet;

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    ~Light() override;

    Color color = Color::White();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 1.0f;  // 0: no darkening, 1: only ambient light in shadow
    float shadowBias = 0.05f;     // metres the receiving surface is moved towards the light

    Vector3 direction() const;
    // The light the renderer uses (see above), or null.
    static Light* sun();
    // The live lights in the order they became live.
    static const LiveSet<Light>& Live();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Unlist();
};

}  // namespace platform
