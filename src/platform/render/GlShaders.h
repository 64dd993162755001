#pragma once
// The GL back end's shader programs (sources in GlShaders.cpp). Used only by the back end's own
// .cpp files; names are GL object names.
#include <string>

namespace platform::gl {

// What a surface program does; each combination is compiled once, when first needed.
struct SurfaceOptions {
    bool lit = true;
    bool pixelLit = false;  // the sun's angle per pixel (lit only)
    bool textured = false;
    bool additive = false;
    int shadows = 0;    // 0 none, 1 hard, 2 soft (lit only)
    int fog = 0;        // 0 off, 1 linear, 2 exponential, 3 exponential squared
    bool tint = false;  // a colour laid over the picture (a dim of the interface) this frame
    int Key() const {
        return (lit ? 1 : 0) | (textured ? 2 : 0) | (additive ? 4 : 0) | (shadows << 3) | (fog << 5) |
               (pixelLit ? 128 : 0) | (tint ? 256 : 0);
    }
};

// Surfaces: meshes, batches, particles, trails and lines. Attributes: 0 position, 1 normal,
// 2 colour, 3 texture coordinates.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Depth of shadow casters seen from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Full-screen passes: the sky gradient and the image effect.
extern const char* const kScreenVertex;
extern const char* const kSkyFragment;
extern const char* const kPostFragment;

// The full source of a surface shader stage: the #version line, the options, the body.
std::string SurfaceProgramSource(const char* aBody, const SurfaceOptions& aOptions);

// A linked program, or 0 after logging the compiler's or linker's message with aName.
unsigned int BuildProgram(const char* aVertex, const char* aFragment, const char* aName);

}  // namespace platform::gl
