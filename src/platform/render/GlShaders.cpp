/*
 * Holds the GLSL sources of the render passes and turns them into linked GL programs. The surface
 * pair has no #version line of its own: SurfaceProgramSource puts one in front, followed by the
 * option defines, and the text it returns for each stage is what BuildProgram can compile. The
 * shadow, sky and post sources are complete as they stand. BuildProgram runs both stages through
 * Compile, links them and hands back a name the caller owns, or 0 once the reason is logged.
 * Building needs a current GL context.
 */
#include "platform/render/GlShaders.h"

#include <epoxy/gl.h>

#include <string>

#include "platform/core/Log.h"

namespace platform::gl {

// The surface sources are completed by a preamble of #defines (see SurfaceProgramSource): LIT,
// PIXEL_LIT (the sun's angle per pixel rather than per vertex: the same on flat faces, smoother on
// round ones), TEXTURED, ADDITIVE, SHADOWS (0 none, 1 hard, 2 soft) and FOG (0 off, 1 linear,
// 2 exponential, 3 exponential squared) and TINT (the interface's dim laid over the picture). Each
// combination is its own program, so a pixel pays only for what
// its material and the scene use.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;  // offset xy, scale zw
uniform vec3 uSunDirection;
out vec3 vWorld;
out vec3 vNormal;
out float vFacing;
out vec4 vColor;
out vec2 vUv;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
#if LIT && !PIXEL_LIT
    vFacing = dot(vNormal, vNormal) > 0.0 ? max(dot(normalize(vNormal), -uSunDirection), 0.0) : 1.0;
#else
    vFacing = 1.0;
#endif
    vColor = aColor;
    vUv = aUv * uUvTransform.zw + uUvTransform.xy;
#if SHADOWS > 0
    vShadow = uShadowMatrix * world;
#else
    vShadow = vec4(0.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Colour is built in a fixed order: texture and material colour, light, fog, the rectangle's tint,
// then the whole screen's. A zero normal counts as facing the sun, which also avoids normalising a
// zero vector. With three of four soft taps fully lit and a strength of 0.8, lit is 0.75 and
// Lightness returns 0.8. Linear fog from 10 to 50 gives a visibility of 0.5 at distance 30. The
// additive variant only scales its light by what the tints let through, because mixing in a tint's
// colour would add that colour to the picture.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in float vFacing;
in vec4 vColor;
in vec2 vUv;
in vec4 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;      // colour times intensity; black without a sun
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform float uShadowSize;  // texels across the shadow map
uniform vec3 uFogParameters; // start, end, density
uniform vec3 uFogColor;
uniform vec4 uTint;  // laid over the picture by its alpha (a dim of the whole screen)
uniform vec4 uTintRect;  // a rectangle of the screen (left, bottom, right, top in pixels)
uniform vec4 uRectTint;  // laid over that rectangle first
out vec4 oColor;

float InTintRect() {
#if TINT
    return all(greaterThanEqual(gl_FragCoord.xy, uTintRect.xy)) && all(lessThan(gl_FragCoord.xy, uTintRect.zw))
               ? uRectTint.a
               : 0.0;
#else
    return 0.0;
#endif
}

#if SHADOWS > 0
float Lightness() {
    vec3 p = vShadow.xyz;  // the sun's projection is orthographic: w is 1
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOWS == 1
    float lit = texture(uShadowMap, p);
#else
    // Four filtered taps, each already a 2 x 2 comparison: a 3 x 3 texel penumbra.
    float lit = 0.0;
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) lit += texture(uShadowMap, p + vec3(x - 0.5, y - 0.5, 0) / uShadowSize);
    lit *= 0.25;
#endif
    return mix(1.0, lit, uShadowStrength);
}
#endif

float Visibility(float distance) {
#if FOG == 1
    float span = uFogParameters.y - uFogParameters.x;
    if (span <= 0.0) return distance < uFogParameters.y ? 1.0 : 0.0;
    return clamp((uFogParameters.y - distance) / span, 0.0, 1.0);
#elif FOG == 2
    return clamp(exp(-uFogParameters.z * distance), 0.0, 1.0);
#elif FOG == 3
    float d = uFogParameters.z * distance;
    return clamp(exp(-d * d), 0.0, 1.0);
#else
    return 1.0;
#endif
}

void main() {
#if TEXTURED
    vec4 albedo = texture(uTexture, vUv) * uColor;
#else
    vec4 albedo = uColor;
#endif
    vec3 color = albedo.rgb * vColor.rgb;
    float alpha = albedo.a * vColor.a;
#if LIT
#if PIXEL_LIT
    float facing = 1.0;
    if (dot(vNormal, vNormal) > 0.0) facing = max(dot(normalize(vNormal), -uSunDirection), 0.0);
#else
    float facing = vFacing;
#endif
#if SHADOWS > 0
    if (facing > 0.0) facing *= Lightness();
#endif
    color *= uAmbient + uSunColor * facing;
#endif
#if FOG > 0
    float visible = Visibility(length(vWorld - uEye));
#else
    float visible = 1.0;
#endif
#if ADDITIVE
    // Added light fades away in fog instead of taking its colour.
#if TINT
    oColor = vec4(color * alpha * visible * (1.0 - InTintRect()) * (1.0 - uTint.a), 1.0);
#else
    oColor = vec4(color * alpha * visible, 1.0);
#endif
#elif TINT
    oColor = vec4(mix(mix(mix(uFogColor, color, visible), uRectTint.rgb, InTintRect()), uTint.rgb, uTint.a), alpha);
#else
    oColor = vec4(mix(uFogColor, color, visible), alpha);
#endif
}
)";

// Needs nothing but positions, read from the same attribute 0 as the surface shader. uLightModel
// must take a vertex straight from mesh space to the sun's clip space.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModel;
void main() { gl_Position = uLightModel * vec4(aPosition, 1.0); }
)";

// Declares no colour output: the depth that rasterising produces is the whole result.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Covers the screen with one oversized triangle and no vertex attributes, so it must be drawn with
// three vertices. IDs 0, 1 and 2 give the corners (0,0), (2,0) and (0,2), in ndc (-1,-1), (3,-1)
// and (-1,3). Inside the screen vScreen therefore runs from 0 to 1, and with w at 1 everywhere the
// outputs interpolate linearly.
const char* const kScreenVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec2 vScreen;
out vec3 vRay;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vScreen = corner;
    vec2 ndc = corner * 2.0 - 1.0;
    // The view ray through this corner; rays are linear across the screen.
    vec4 nearPoint = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(ndc, 1.0, 1.0);  // on the far plane: behind everything drawn
}
)";

// The square root makes the sky leave the horizon colour quickly: at up = 0.25 it is already
// halfway to uTop. Below the horizon the blend is linear and reaches uGround at up = -0.25. The
// tints are laid on in the same order as in the surface shader, so sky and surfaces dim alike.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vScreen;
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec4 uTint;
uniform vec4 uTintRect;
uniform vec4 uRectTint;
out vec4 oColor;
void main() {
    float up = normalize(vRay).y;
    vec3 color = up >= 0.0 ? mix(uHorizon, uTop, sqrt(up)) : mix(uHorizon, uGround, min(-up * 4.0, 1.0));
    float inRect = all(greaterThanEqual(gl_FragCoord.xy, uTintRect.xy)) && all(lessThan(gl_FragCoord.xy, uTintRect.zw))
                       ? uRectTint.a
                       : 0.0;
    oColor = vec4(mix(mix(color, uRectTint.rgb, inRect), uTint.rgb, uTint.a), 1.0);
}
)";

// Contrast pivots on 0.5 and saturation on the pixel's own grey, so a uGrade of (1, 1, 0) leaves
// colours between 0 and 1 as they were. The vignette measures from the centre of the camera's
// rectangle, where each side is 1 long: nothing darkens within 0.3, the middle of an edge lies at
// 0.5 and a corner at about 0.71. uScene is sampled by window position, so it must span the full
// uScreenSize, not just the rectangle.
const char* const kPostFragment = R"(#version 330 core
in vec2 vScreen;
uniform sampler2D uScene;
uniform vec4 uViewport;  // the camera's rectangle in pixels
uniform vec2 uScreenSize;
uniform vec3 uGrade;     // contrast, saturation, vignette
out vec4 oColor;
void main() {
    vec3 c = texture(uScene, gl_FragCoord.xy / uScreenSize).rgb;
    c = (c - 0.5) * uGrade.x + 0.5;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(grey), c, uGrade.y);
    vec2 inRect = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw - 0.5;
    c *= 1.0 - uGrade.z * smoothstep(0.3, 0.75, length(inRect));
    oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

namespace {

// Returns a shader the caller has to delete, or 0 with nothing left to free. aName only labels the
// log message.
GLuint Compile(GLenum aStage, const char* aSource, const char* aName) {
    const GLuint shader = glCreateShader(aStage);
    glShaderSource(shader, 1, &aSource, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[2048] = {};
        // A longer log is cut to fit the buffer, terminator included.
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        Log::Error(std::string("[GlRenderer] The ") + aName +
                   (aStage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   " shader does not compile: " + message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// GLSL wants #version ahead of everything but comments and blank space, so aBody must not bring
// its own. Each option is written as a number, even when off, because the bodies test them with
// #if: soft shadows without fog give SHADOWS 2 and FOG 0. Both stages of a program should get the
// same options.
std::string SurfaceProgramSource(const char* aBody, const SurfaceOptions& aOptions) {
    return "#version 330 core\n#define LIT " + std::to_string(aOptions.lit ? 1 : 0) + "\n#define PIXEL_LIT " +
           std::to_string(aOptions.pixelLit ? 1 : 0) + "\n#define TEXTURED " +
           std::to_string(aOptions.textured ? 1 : 0) + "\n#define ADDITIVE " +
           std::to_string(aOptions.additive ? 1 : 0) + "\n#define SHADOWS " +
           std::to_string(aOptions.shadows) + "\n#define FOG " + std::to_string(aOptions.fog) +
           "\n#define TINT " + std::to_string(aOptions.tint ? 1 : 0) + "\n" + aBody;
}

// Both stages are compiled before either result is looked at, so one run logs the errors of both.
unsigned int BuildProgram(const char* aVertex, const char* aFragment, const char* aName) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, aVertex, aName);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, aFragment, aName);
    // Either stage may be the one that succeeded, and it would leak if it were not deleted here.
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader still attached to a program is only marked for deletion and goes when the program
    // does, so this can come before the link status is read and needs no repeat on failure.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[2048] = {};
        glGetProgramInfoLog(program, sizeof message, nullptr, message);
        Log::Error(std::string("[GlRenderer] The ") + aName + " program does not link: " + message);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace platform::gl
