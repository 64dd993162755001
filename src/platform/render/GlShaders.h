#pragma once
// The GL back end's shader programs (sources in GlShaders.cpp). Used only by the back end's own
// .cpp files; names are GL object names.
namespace platform::gl {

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

// A linked program, or 0 after logging the compiler's or linker's message with aName.
unsigned int BuildProgram(const char* aVertex, const char* aFragment, const char* aName);

}  // namespace platform::gl
