/*
 * Draws a frame with OpenGL. Render refreshes the static batches, sizes the targets, collects the
 * draw list once, draws the sun's shadow map from it, then draws the cameras in depth order,
 * resolves the picture and grades it where a camera has an effect. For each camera UseCamera fills
 * the shared uniforms, BindMaterial picks a shader variant and sends what changed, and the Draw
 * methods upload and issue geometry. State remembers the current program, material and camera
 * stamp to skip repeated work, so code that switches programs must reset them. Calls need the
 * context that was current at construction.
 */
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/StaticBatching.h"
#include "platform/render/TrailRenderer.h"

namespace platform {
namespace {

// GL names belong to one context. Each back end gets a new generation; resources of another
// generation (or made after the context went away) are never handed to GL again.
std::uint64_t gGeneration = 0;
// True between the construction and destruction of a renderer; the resource destructors read it
// before they call GL.
bool gAlive = false;

constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, colour 4, coordinates 2

// Records the layout in the bound vertex array, taking the data from whatever buffer is bound to
// GL_ARRAY_BUFFER at that moment, so callers bind both first. Offsets are counted in floats: with
// 4-byte floats the colour starts at 6 * 4 = 24 bytes and the stride is 48.
void DescribeVertexLayout() {
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const auto offset = [](int aFloats) {
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(aFloats * sizeof(float)));
    };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, offset(6));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, offset(10));
}

// The order written here must match the offsets in DescribeVertexLayout, and one call must add
// exactly kFloatsPerVertex floats, because vertex counts are found by dividing the stream's size
// by it.
void PushVertex(std::vector<float>& aOut, Vector3 aPosition, Vector3 aNormal, Color aColor, Vector2 aUv) {
    aOut.insert(aOut.end(), {aPosition.x, aPosition.y, aPosition.z, aNormal.x, aNormal.y, aNormal.z, aColor.r,
                             aColor.g, aColor.b, aColor.a, aUv.x, aUv.y});
}

// The GL side of a Mesh, owned by the mesh's slot. The constructor makes names and layout only;
// Upload brings the data and the version.
struct GlMesh final : GpuResource {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t generation = gGeneration;
    GlMesh() {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // The index buffer binding is stored in the vertex array, so a draw needs to bind only the
        // vertex array. The GL_ARRAY_BUFFER binding is not stored there, which is why uploads bind
        // that buffer again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        DescribeVertexLayout();
        glBindVertexArray(0);
    }
    ~GlMesh() override {
        // After a change of context the same numbers may name other objects, so names of an older
        // generation are dropped without a delete.
        if (!gAlive || generation != gGeneration) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

// Follows the same generation rule as GlMesh; the image itself arrives with the first Upload.
struct GlTexture final : GpuResource {
    GLuint name = 0;
    std::uint64_t generation = gGeneration;
    GlTexture() { glGenTextures(1, &name); }
    ~GlTexture() override {
        if (gAlive && generation == gGeneration) glDeleteTextures(1, &name);
    }
};

// Brings the GPU copy up to date on demand and returns it. The slot keeps ownership, so the
// reference lasts only until the mesh is destroyed or its slot gets another resource.
GlMesh& Upload(const Mesh& aMesh) {
    GpuSlot& slot = aMesh.gpu();
    auto* mesh = dynamic_cast<GlMesh*>(slot.resource.get());
    // The cast gives null for an empty slot as well as for a resource of another kind. Replacing
    // an old resource runs its destructor, which leaves GL alone if the generation has passed.
    if (!mesh || mesh->generation != gGeneration) {
        slot.resource = std::make_unique<GlMesh>();
        mesh = static_cast<GlMesh*>(slot.resource.get());
        // Zero stands for nothing uploaded, so the comparison below leads to an upload; a mesh
        // that reported version 0 would count as up to date.
        mesh->version = 0;
    }
    if (mesh->version != aMesh.version()) {
        std::vector<float> data;
        data.reserve(static_cast<std::size_t>(aMesh.vertexCount()) * kFloatsPerVertex);
        for (std::size_t i = 0; i < aMesh.vertices().size(); ++i) {
            // The positions decide the vertex count and shorter arrays are filled up: four
            // positions with two normals give the last two vertices a zero normal. Missing colours
            // are white, so they leave a material's colour unchanged when multiplied.
            PushVertex(data, aMesh.vertices()[i], i < aMesh.normals().size() ? aMesh.normals()[i] : Vector3(),
                       i < aMesh.colors().size() ? aMesh.colors()[i] : Color::White(),
                       i < aMesh.uv().size() ? aMesh.uv()[i] : Vector2());
        }
        const GLenum usage = aMesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        // The vertex array must be bound before the index data is sent: GL_ELEMENT_ARRAY_BUFFER
        // refers to the bound array's own index buffer, here the one attached in GlMesh's
        // constructor.
        glBindVertexArray(mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     usage);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(aMesh.triangles().size() * sizeof(std::uint32_t)),
                     aMesh.triangles().data(), usage);
        glBindVertexArray(0);
        mesh->indexCount = static_cast<GLsizei>(aMesh.triangles().size());
        mesh->version = aMesh.version();
    }
    return *mesh;
}

// Works like the mesh version but returns only the name. Filter and wrap are applied together with
// the pixels, so they take effect only when the version differs. The texture is left bound only if
// it was uploaded, so callers bind the result themselves.
GLuint Upload(const Texture& aTexture) {
    GpuSlot& slot = aTexture.gpu();
    auto* texture = dynamic_cast<GlTexture*>(slot.resource.get());
    if (!texture || texture->generation != gGeneration) {
        slot.resource = std::make_unique<GlTexture>();
        texture = static_cast<GlTexture*>(slot.resource.get());
        texture->version = 0;
    }
    if (texture->version != aTexture.version()) {
        glBindTexture(GL_TEXTURE_2D, texture->name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, aTexture.width(), aTexture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, aTexture.pixels().data());
        const bool smooth = aTexture.filter == TextureFilter::Bilinear;
        if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
        // GL's default minifying filter expects mipmaps, and a texture without them would be
        // incomplete. The nearest filter therefore has to be set explicitly when no mipmaps were
        // generated.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        const GLint wrap = aTexture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        texture->version = aTexture.version();
    }
    return texture->name;
}

// Copies the elements as they lie in memory. The uniform calls pass GL_FALSE for transpose, so the
// matrix must be stored column by column, and its storage must fit the 16 floats of the output.
void ToFloats(const Matrix4x4& aMatrix, float aOut[16]) { std::memcpy(aOut, aMatrix.m, sizeof aMatrix.m); }

// The upper 3 x 3 of the inverse transpose, for normals.
void NormalMatrix(const Matrix4x4& aModel, float aOut[9]) {
    // Normals need the inverse transpose to stay perpendicular under uneven scaling: a scale of
    // (2, 1, 1) multiplies a normal's x by 0.5, not 2.
    const Matrix4x4 n = aModel.Inverse().Transposed();
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) aOut[column * 3 + row] = n.At(row, column);
}

// Only the sign is used by the callers: a scale of (-1, 1, 1) gives -1, which marks a mirroring
// placement.
float Determinant3(const Matrix4x4& m) {
    return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
           m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
           m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

// Locations of the uniforms in one shader variant. A name the variant does not use gives -1, and
// GL ignores uniform calls to -1, so the same code can serve the different variants without asking
// what they contain.
struct SurfaceUniforms {
    GLint model, normalMatrix, viewProjection, shadowMatrix, uvTransform, texture, shadowMap, color, eye,
        sunDirection, sunColor, ambient, shadowStrength, shadowTexels, fogParameters, fogColor, tint,
        tintRect, rectTint;
    void Find(GLuint p) {
        const auto at = [p](const char* aName) { return glGetUniformLocation(p, aName); };
        model = at("uModel");
        normalMatrix = at("uNormalMatrix");
        viewProjection = at("uViewProjection");
        shadowMatrix = at("uShadowMatrix");
        uvTransform = at("uUvTransform");
        texture = at("uTexture");
        shadowMap = at("uShadowMap");
        color = at("uColor");
        eye = at("uEye");
        sunDirection = at("uSunDirection");
        sunColor = at("uSunColor");
        ambient = at("uAmbient");
        shadowStrength = at("uShadowStrength");
        shadowTexels = at("uShadowSize");
        fogParameters = at("uFogParameters");
        fogColor = at("uFogColor");
        tint = at("uTint");
        tintRect = at("uTintRect");
        rectTint = at("uRectTint");
    }
};

// One built shader variant. A name of 0 records a failed build. The stamp starts at 0 and
// UseCamera counts up before anything is drawn, so a new program receives the camera's uniforms on
// its first use.
struct SurfaceProgram {
    GLuint name = 0;
    SurfaceUniforms u{};
    std::uint64_t cameraStamp = 0;  // the camera whose uniforms it holds
};

// The uniforms every surface program takes from the camera being drawn.
struct CameraUniforms {
    // The two matrices have no starting value; UseCamera must fill them before a surface is used.
    float viewProjection[16];
    float shadowMatrix[16];
    Vector3 eye;
    Vector3 sunDirection{0, -1, 0};
    Color sunColor = Color::Black();
    Color ambient;
    float shadowStrength = 0.0f;
    float shadowTexels = 0.0f;
    // 0 without shadows, 1 hard, 2 soft.
    int shadows = 0;
    // 0 without fog, 1 linear, 2 exponential, 3 for the remaining mode.
    int fog = 0;
    bool pixelLit = false;
};

}  // namespace

// The GL names and per-frame values behind the renderer. Names start at 0, which the GL delete
// calls ignore, so a renderer whose construction stopped early can still be destroyed.
struct GlRenderer::State {
    GLuint shadow = 0, sky = 0, post = 0;
    // A map keeps its entries in place as it grows, so `current` and the pointers returned by
    // Surface stay valid when further variants are built.
    std::map<int, SurfaceProgram> surfaces;
    // The surface program in use, or null when another program may be active. Null makes
    // UseSurface select its program again.
    SurfaceProgram* current = nullptr;
    CameraUniforms frame;
    std::uint64_t cameraStamp = 0;
    // Stays set once a variant has failed to build. ready() is then false, and later frames only
    // clear the window.
    bool surfaceFailed = false;
    GLint shadowLightModel = -1;
    GLint skyInverse = -1, skyTop = -1, skyHorizon = -1, skyGround = -1, skyTint = -1, skyTintRect = -1,
          skyRectTint = -1;
    GLint postScene = -1, postViewport = -1, postScreen = -1, postGrade = -1;
    // Has no buffers or attributes: the sky and grading passes draw three vertices without data,
    // but a core context still needs a vertex array bound.
    GLuint screenVao = 0;
    GLuint streamVao = 0, streamVbo = 0, streamIbo = 0;
    // Working memory shared by shadows, particles, strips and merged draws. Each of them clears
    // it, fills it and sends it before the next one starts; keeping it between draws saves
    // allocations.
    std::vector<float> stream;
    std::vector<std::uint32_t> streamIndices;

    // The off-screen picture (multisampled when anti-aliasing) and its resolved copy.
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    GLuint resolveFbo = 0, resolveTexture = 0, resolveDepth = 0;
    // The -1 matches no wanted sample count of 0 or more, so the first BuildTargets call builds
    // the targets.
    int width = 0, height = 0, samples = -1;
    GLint maxSamples = 0;
    GLuint target = 0;  // where cameras draw this frame: the window, or an off-screen picture

    GLuint shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;
    // Render clears this each frame and RenderShadows sets it; UseCamera then chooses shader
    // variants by it, so an old shadow map is not sampled.
    bool shadowsOn = false;
    Matrix4x4 shadowMatrix;

    // Compared by address only, so a material changed while it stays bound is not sent again until
    // another material, program or camera comes between.
    const Material* boundMaterial = nullptr;
    RenderStats stats;
    bool reportedError = false;
    bool covered = false;          // an opaque panel covers the whole screen this frame
    Color screenTint{0, 0, 0, 0};  // laid over the picture (a dim of the whole screen) this frame
    Rect tintRect;                 // and over this rectangle first
    Color rectTint{0, 0, 0, 0};
    FrameDrawList frameList;  // collected once a frame, culled per camera
    RenderQueue queue;
    RenderQueue behindQueue;  // a camera drawn behind the next one

    // Mixes towards the tint by the tint's alpha and keeps the colour's own alpha: white under
    // black of alpha 0.25 becomes 0.75 in each channel.
    Color Tinted(Color aColor) const {
        const float a = screenTint.a;
        return {aColor.r * (1 - a) + screenTint.r * a, aColor.g * (1 - a) + screenTint.g * a,
                aColor.b * (1 - a) + screenTint.b * a, aColor.a};
    }
    void ClearTinted(Color aColor, GLbitfield aMask, int aX, int aY, int aWidth, int aHeight);
    void BuildTargets();
    void BuildShadowTarget(int aSize);
    void RenderShadows(const Camera& aCamera, const Light& aSun, const QualityLevel& aQuality);
    void RenderCamera(const Camera& aCamera, const QualityLevel& aQuality, const Light* aSun,
                      const Camera* aBehind);
    void UseCamera(const Camera& aCamera, const Matrix4x4& aViewProjection, const QualityLevel& aQuality,
                   const Light* aSun);
    void DrawBehind(const Camera& aCamera, const QualityLevel& aQuality, const Light* aSun);
    void DrawSky(const Matrix4x4& aViewProjection);
    SurfaceProgram* Surface(const gl::SurfaceOptions& aOptions);
    bool UseSurface(const Material& aMaterial);
    void BindMaterial(const Material& aMaterial);
    void DrawMesh(const Mesh& aMesh, const Matrix4x4& aModel);
    void DrawStream(const Matrix4x4& aModel);
    void DrawItem(const platform::DrawItem& aItem, const Camera& aCamera, const RenderQueue& aQueue);
    void DrawMerged(const platform::DrawItem& aItem, const RenderQueue& aQueue);
    void DrawIndexedStream();
    void Billboards(const ParticleSystem& aSystem, const Camera& aCamera);
    void Strip(const std::vector<StripPoint>& aPoints, const Camera& aCamera);
};

// Needs a current context. If a program fails to build, the constructor returns early and ready()
// reports false, with the remaining names left at 0.
GlRenderer::GlRenderer() : pState(std::make_unique<State>()) {
    // Mesh and texture resources from an earlier renderer now carry an older generation, so Upload
    // replaces them at their next use.
    ++gGeneration;
    gAlive = true;
    State& s = *pState;
    s.shadow = gl::BuildProgram(gl::kShadowVertex, gl::kShadowFragment, "shadow");
    s.sky = gl::BuildProgram(gl::kScreenVertex, gl::kSkyFragment, "sky");
    s.post = gl::BuildProgram(gl::kScreenVertex, gl::kPostFragment, "post-processing");
    if (!ready()) return;
    // Builds the default variant at once, so ready() shows from the start whether the surface
    // shaders compile; other variants are built when a material first needs them.
    if (!s.Surface(gl::SurfaceOptions{})) return;
    s.shadowLightModel = glGetUniformLocation(s.shadow, "uLightModel");
    s.skyInverse = glGetUniformLocation(s.sky, "uInverseViewProjection");
    s.skyTop = glGetUniformLocation(s.sky, "uTop");
    s.skyHorizon = glGetUniformLocation(s.sky, "uHorizon");
    s.skyGround = glGetUniformLocation(s.sky, "uGround");
    s.skyTint = glGetUniformLocation(s.sky, "uTint");
    s.skyTintRect = glGetUniformLocation(s.sky, "uTintRect");
    s.skyRectTint = glGetUniformLocation(s.sky, "uRectTint");
    s.postScene = glGetUniformLocation(s.post, "uScene");
    s.postViewport = glGetUniformLocation(s.post, "uViewport");
    s.postScreen = glGetUniformLocation(s.post, "uScreenSize");
    s.postGrade = glGetUniformLocation(s.post, "uGrade");
    glGenVertexArrays(1, &s.screenVao);
    glGenVertexArrays(1, &s.streamVao);
    glGenBuffers(1, &s.streamVbo);
    glGenBuffers(1, &s.streamIbo);
    // The stream's vertex array takes both buffers while it is bound, as in GlMesh; unbinding it
    // at the end keeps later index buffer bindings from changing it.
    glBindVertexArray(s.streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.streamVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.streamIbo);
    DescribeVertexLayout();
    glBindVertexArray(0);
    glGetIntegerv(GL_MAX_SAMPLES, &s.maxSamples);
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // GL may return null for the name, from which a std::string must not be built.
    const std::string rendererName = name ? name : "";
    Log::Info("[GlRenderer] " + rendererName + ", OpenGL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ".");
    QualitySettings::SetRendererFound(QualitySettings::IsSoftwareRendererName(rendererName)
                                          ? QualitySettings::Renderer::Software
                                          : QualitySettings::Renderer::Hardware,
                                      rendererName);
}

// Runs while the context is still current. The flag is cleared last: from then on the destructors
// of mesh and texture resources make no GL calls.
GlRenderer::~GlRenderer() {
    State& s = *pState;
    const GLuint programs[] = {s.shadow, s.sky, s.post};
    for (GLuint program : programs)
        if (program) glDeleteProgram(program);
    for (const auto& entry : s.surfaces)
        if (entry.second.name) glDeleteProgram(entry.second.name);
    glDeleteVertexArrays(1, &s.screenVao);
    glDeleteVertexArrays(1, &s.streamVao);
    glDeleteBuffers(1, &s.streamVbo);
    glDeleteBuffers(1, &s.streamIbo);
    glDeleteFramebuffers(1, &s.sceneFbo);
    glDeleteRenderbuffers(1, &s.sceneColor);
    glDeleteRenderbuffers(1, &s.sceneDepth);
    glDeleteFramebuffers(1, &s.resolveFbo);
    glDeleteTextures(1, &s.resolveTexture);
    glDeleteRenderbuffers(1, &s.resolveDepth);
    glDeleteFramebuffers(1, &s.shadowFbo);
    glDeleteTextures(1, &s.shadowTexture);
    // Meshes and textures that outlive the context keep stale names; they are not deleted later.
    gAlive = false;
}

bool GlRenderer::ready() const {
    return !pState->surfaceFailed && pState->shadow && pState->sky && pState->post;
}
void GlRenderer::SetScreenCovered(bool aCovered) { pState->covered = aCovered; }

// Not while a camera grades its picture: the tint would be graded with it.
bool GlRenderer::TakesScreenTint() const {
    if (!ready()) return false;
    for (const Camera* camera : Camera::allCameras()) {
        const PostProcessing* effect = camera->GetComponent<PostProcessing>();
        if (effect && effect->isActiveAndEnabled()) return false;
    }
    return true;
}

// The values stay until the next call and are not reset by Render. When both alphas are 0,
// UseSurface picks variants without the tint code.
void GlRenderer::SetScreenTint(Color aTint, const Rect& aRect, Color aRectTint) {
    pState->screenTint = aTint;
    pState->tintRect = aRect;
    pState->rectTint = aRectTint;
}

// Clears colour (and depth with aDepth) inside the bound scissor box, as the tints would have it.
void GlRenderer::State::ClearTinted(Color aColor, GLbitfield aMask, int aX, int aY, int aWidth, int aHeight) {
    const Color outside = Tinted(aColor);
    // The first clear covers the whole box with only the screen tint; the part inside the
    // rectangle is then cleared over it.
    glClearColor(outside.r, outside.g, outside.b, 1.0f);
    glClear(aMask);
    if (rectTint.a <= 0.0f) return;
    // The rectangle's part of the box, in the rectangle's colour under the dim.
    const int left = std::max(aX, static_cast<int>(std::ceil(tintRect.x - 0.5f)));
    // A pixel belongs to the rectangle when its centre does. An edge at 10.5 gives ceil(10) = 10,
    // as the centre of pixel 10 lies on it; an edge at 10.6 gives 11. The upper edges use the same
    // formula and are exclusive, so touching rectangles share no pixel.
    const int bottom = std::max(aY, static_cast<int>(std::ceil(tintRect.y - 0.5f)));
    const int right = std::min(aX + aWidth, static_cast<int>(std::ceil(tintRect.xMax() - 0.5f)));
    const int top = std::min(aY + aHeight, static_cast<int>(std::ceil(tintRect.yMax() - 0.5f)));
    // No overlap leaves nothing to clear, and glScissor rejects a negative size.
    if (right <= left || top <= bottom) return;
    const float a = rectTint.a;
    // The rectangle's tint is mixed in first and the screen's tint over it: white under black of
    // 0.5 and then black of 0.25 gives 0.5 * 0.75 = 0.375.
    const Color inside = Tinted({aColor.r * (1 - a) + rectTint.r * a, aColor.g * (1 - a) + rectTint.g * a,
                                 aColor.b * (1 - a) + rectTint.b * a, 1.0f});
    // Render clears the whole target with the test off, so it has to be turned on here. It stays
    // on afterwards with the caller's box, and Render turns it off again.
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, right - left, top - bottom);
    glClearColor(inside.r, inside.g, inside.b, 1.0f);
    // Colour only: if depth was asked for, the first clear already did it for the whole box.
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(aX, aY, aWidth, aHeight);
}

const RenderStats& GlRenderer::stats() const { return pState->stats; }

// Makes storage for the current screen size and sample count, and returns at once while neither
// changes. The GL names are made once; later calls only give them new storage.
void GlRenderer::State::BuildTargets() {
    // The quality setting may ask for more samples than the hardware has. Comparing the limited
    // number keeps such a setting from rebuilding the targets each frame.
    const int wantedSamples = std::min(QualitySettings::current().antiAliasing, static_cast<int>(maxSamples));
    if (width == Screen::width() && height == Screen::height() && samples == wantedSamples) return;
    width = Screen::width();
    height = Screen::height();
    samples = wantedSamples;
    if (!sceneFbo) {
        glGenFramebuffers(1, &sceneFbo);
        glGenRenderbuffers(1, &sceneColor);
        glGenRenderbuffers(1, &sceneDepth);
        glGenFramebuffers(1, &resolveFbo);
        glGenTextures(1, &resolveTexture);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
    // Reached only after a change of size or samples, so the message does not repeat every frame.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("[GlRenderer] The picture buffer of " + std::to_string(width) + " x " +
                   std::to_string(height) + " with " + std::to_string(samples) + " samples is incomplete.");
    }
    glBindTexture(GL_TEXTURE_2D, resolveTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // This texture has no mipmaps and is copied pixel for pixel, so it needs no smoothing.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTexture, 0);
    // Without multisampling, cameras with an image effect draw here directly.
    if (!resolveDepth) glGenRenderbuffers(1, &resolveDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolveDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Allocates the depth texture again only when the quality level asks for another size.
void GlRenderer::State::BuildShadowTarget(int aSize) {
    if (shadowSize == aSize) return;
    shadowSize = aSize;
    if (!shadowFbo) {
        glGenFramebuffers(1, &shadowFbo);
        glGenTextures(1, &shadowTexture);
    }
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, aSize, aSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    // The sampler compares and blends the 2 x 2 nearest texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // The framebuffer has only a depth attachment, so colour drawing and reading are turned off;
    // otherwise it could count as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The sun's view of a box of `shadowDistance` in front of the camera; casters anywhere along the
// light's way into that box are drawn.
void GlRenderer::State::RenderShadows(const Camera& aCamera, const Light& aSun,
                                      const QualityLevel& aQuality) {
    BuildShadowTarget(aQuality.shadowMapSize);
    // A shadowDistance of 80 gives a radius of 40 and a centre 40 in front of the camera, so the
    // box runs from the camera to 80 ahead.
    const float radius = aQuality.shadowDistance * 0.5f;
    const float reach = 500.0f;  // how far back towards the sun casters are looked for
    const Vector3 centre = aCamera.transform().position() + aCamera.transform().forward() * radius;
    const Vector3 direction = aSun.direction().Normalized();
    // The up vector must not run along the light, or the rotation would be undefined. A sun almost
    // straight overhead therefore uses the forward axis instead.
    const Quaternion facing = Quaternion::LookRotation(
        direction, std::abs(direction.y) > 0.99f ? Vector3::Forward() : Vector3::Up());
    Matrix4x4 flip;
    flip.At(2, 2) = -1.0f;
    const Matrix4x4 view =
        flip * Matrix4x4::TRS(centre - direction * reach, facing, Vector3::One()).Inverse();
    Matrix4x4 projection;
    projection.At(0, 0) = 1.0f / radius;
    projection.At(1, 1) = 1.0f / radius;
    // The light's eye sits `reach` before the centre. A distance of 0 from it maps to -1 and a
    // distance of reach + radius, the far side of the box, maps to 1.
    projection.At(2, 2) = -2.0f / (reach + radius);
    projection.At(2, 3) = -1.0f;
    const Matrix4x4 lightViewProjection = projection * view;
    // Scales and shifts clip space from -1..1 to the 0..1 of texture coordinates and depth: -1 *
    // 0.5 + 0.5 = 0 and 1 * 0.5 + 0.5 = 1.
    Matrix4x4 toTexture = Matrix4x4::TRS({0.5f, 0.5f, 0.5f}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f});
    // Read from right to left, the product below first moves the shaded point towards the sun by
    // the bias, so a surface does not fall into its own shadow through rounding.
    const Matrix4x4 towardsLight =
        Matrix4x4::TRS(direction * -aSun.shadowBias, Quaternion::Identity(), Vector3::One());
    shadowMatrix = toTexture * lightViewProjection * towardsLight;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the depth mask and the scissor box. Both are set before the clear, or parts of
    // the last map could remain.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Switches programs without resetting `current`; this works because UseCamera resets it before
    // the next surface is drawn.
    glUseProgram(shadow);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the light, more on slanted surfaces, as a second
    // guard against self-shadowing.
    glPolygonOffset(1.5f, 2.0f);
    // Both sides cast, so open meshes and mirrored placements need no special treatment here.
    glDisable(GL_CULL_FACE);
    const Bounds box(centre, Vector3(radius, radius, radius) * 2.0f);
    const auto caster = [&](const Mesh& aMesh, const Matrix4x4& aModel, const Bounds& aBounds) {
        // Inside the light's column over the box: the box widened towards the sun.
        Bounds column = box;
        // Joins the box with its copy moved back towards the sun. For a slanted sun the joined box
        // is larger than the real column, which can only let extra casters through.
        column.Encapsulate(Bounds(centre - direction * reach, Vector3(radius, radius, radius) * 2.0f));
        if (!column.Intersects(aBounds)) return;
        const GlMesh& mesh = Upload(aMesh);
        float matrix[16];
        ToFloats(lightViewProjection * aModel, matrix);
        glUniformMatrix4fv(shadowLightModel, 1, GL_FALSE, matrix);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.shadowCasters;
    };
    // Small casters are placed in the world here and drawn together at the end.
    stream.clear();
    streamIndices.clear();
    // The list is not yet culled for a camera, so an object behind the viewer can still throw its
    // shadow into the picture.
    for (const FrameDrawList::Candidate& candidate : frameList.candidates) {
        const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(candidate.item.renderer);
        // Only opaque mesh renderers cast here; particles, trails and lines fail the cast and are
        // skipped.
        if (!meshRenderer || !meshRenderer->castShadows || candidate.item.material->isBlended()) continue;
        const Mesh& mesh = *meshRenderer->mesh();
        const Matrix4x4& model = meshRenderer->transform().localToWorldMatrix();
        // A large mesh is drawn from its own buffers, since copying its vertices each frame would
        // cost more than the draw call it saves.
        if (mesh.vertexCount() > RenderQueue::kMergeVertices) {
            caster(mesh, model, candidate.bounds);
            continue;
        }
        Bounds column = box;
        column.Encapsulate(Bounds(centre - direction * reach, Vector3(radius, radius, radius) * 2.0f));
        if (!column.Intersects(candidate.bounds)) continue;
        // Indices count from the start of the shared stream: if it already holds 24 floats, that
        // is two vertices, and this mesh's index 0 becomes 2.
        const auto base = static_cast<std::uint32_t>(stream.size() / kFloatsPerVertex);
        for (const Vector3& vertex : mesh.vertices())
            PushVertex(stream, model.MultiplyPoint(vertex), Vector3(), Color::White(), Vector2());
        for (std::uint32_t index : mesh.triangles()) streamIndices.push_back(base + index);
        ++stats.shadowCasters;
    }
    if (!streamIndices.empty()) {
        float matrix[16];
        ToFloats(lightViewProjection, matrix);
        // The stream's vertices are already in world space, so the light's matrix goes in without
        // a model matrix.
        glUniformMatrix4fv(shadowLightModel, 1, GL_FALSE, matrix);
        glBindVertexArray(streamVao);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(float)), stream.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(streamIndices.size() * sizeof(std::uint32_t)),
                     streamIndices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(streamIndices.size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
    for (const auto& batch : StaticBatching::batches()) {
        // A batch without a material counts as opaque. Its mesh is drawn with the identity because
        // its vertices are already placed in the world.
        if (batch->castShadows && !(batch->material && batch->material->isBlended())) {
            caster(batch->mesh, Matrix4x4::Identity(), batch->bounds());
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    shadowsOn = true;
}

// Returns the variant for these options and builds it on first use. A failed build stays in the
// map with name 0, so later requests get null at once and do not compile again.
SurfaceProgram* GlRenderer::State::Surface(const gl::SurfaceOptions& aOptions) {
    auto found = surfaces.find(aOptions.Key());
    if (found != surfaces.end()) return found->second.name ? &found->second : nullptr;
    SurfaceProgram& program = surfaces[aOptions.Key()];
    const std::string vertex = gl::SurfaceProgramSource(gl::kSurfaceVertex, aOptions);
    const std::string fragment = gl::SurfaceProgramSource(gl::kSurfaceFragment, aOptions);
    program.name = gl::BuildProgram(vertex.c_str(), fragment.c_str(), "surface");
    if (!program.name) {
        surfaceFailed = true;
        return nullptr;
    }
    program.u.Find(program.name);
    return &program;
}

// Selects the program for the material under the current camera; false when it cannot be built.
bool GlRenderer::State::UseSurface(const Material& aMaterial) {
    gl::SurfaceOptions options;
    // Transparent materials are lit too; unlit, vertex-alpha and additive ones are not.
    options.lit = aMaterial.kind == MaterialKind::Lit || aMaterial.kind == MaterialKind::Transparent;
    options.textured = aMaterial.mainTexture != nullptr;
    options.additive = aMaterial.kind == MaterialKind::Additive;
    options.pixelLit = options.lit && frame.pixelLit;
    // Unlit materials ask for no shadows, so they do not cause extra variants to be built for each
    // shadow mode.
    options.shadows = options.lit ? frame.shadows : 0;
    options.fog = frame.fog;
    options.tint = screenTint.a > 0.0f || rectTint.a > 0.0f;
    SurfaceProgram* program = Surface(options);
    if (!program) return false;
    if (program != current) {
        glUseProgram(program->name);
        current = program;
        // Colour, texture placement and the like are stored per program, so the material has to be
        // sent again after a switch.
        boundMaterial = nullptr;
    }
    // A program keeps its uniforms while others are in use. The stamp therefore limits the
    // camera's values to one transfer per program and camera, even when materials switch back and
    // forth.
    if (program->cameraStamp != cameraStamp) {
        const SurfaceUniforms& v = program->u;
        glUniformMatrix4fv(v.viewProjection, 1, GL_FALSE, frame.viewProjection);
        glUniformMatrix4fv(v.shadowMatrix, 1, GL_FALSE, frame.shadowMatrix);
        glUniform3f(v.eye, frame.eye.x, frame.eye.y, frame.eye.z);
        // Units 0 and 1 are where BindMaterial and UseCamera bind the two textures. The samplers
        // must differ in unit, because a colour and a comparison sampler may not share one.
        glUniform1i(v.texture, 0);
        glUniform1i(v.shadowMap, 1);
        glUniform3f(v.sunDirection, frame.sunDirection.x, frame.sunDirection.y, frame.sunDirection.z);
        glUniform3f(v.sunColor, frame.sunColor.r, frame.sunColor.g, frame.sunColor.b);
        glUniform3f(v.ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
        glUniform1f(v.shadowStrength, frame.shadowStrength);
        glUniform1f(v.shadowTexels, frame.shadowTexels);
        glUniform3f(v.fogParameters, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                    RenderSettings::fogDensity);
        glUniform3f(v.fogColor, RenderSettings::fogColor.r, RenderSettings::fogColor.g,
                    RenderSettings::fogColor.b);
        glUniform4f(v.tint, screenTint.r, screenTint.g, screenTint.b, screenTint.a);
        glUniform4f(v.tintRect, tintRect.x, tintRect.y, tintRect.xMax(), tintRect.yMax());
        glUniform4f(v.rectTint, rectTint.r, rectTint.g, rectTint.b, rectTint.a);
        program->cameraStamp = cameraStamp;
    }
    return true;
}

void GlRenderer::State::BindMaterial(const Material& aMaterial) {
    if (!UseSurface(aMaterial)) return;
    // This test has to follow UseSurface, which clears boundMaterial when it changes the program.
    if (boundMaterial == &aMaterial) return;
    boundMaterial = &aMaterial;
    const SurfaceUniforms& u = current->u;
    glUniform4f(u.color, aMaterial.color.r, aMaterial.color.g, aMaterial.color.b, aMaterial.color.a);
    glUniform4f(u.uvTransform, aMaterial.mainTextureOffset.x, aMaterial.mainTextureOffset.y,
                aMaterial.mainTextureScale.x, aMaterial.mainTextureScale.y);
    if (aMaterial.mainTexture) {
        // Upload may bind the texture itself while filling it, so the unit is chosen first;
        // otherwise the upload could replace the shadow map on unit 1.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Upload(*aMaterial.mainTexture));
    }
    switch (aMaterial.kind) {
        case MaterialKind::Lit:
        case MaterialKind::Unlit:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case MaterialKind::Transparent:
        case MaterialKind::VertexAlpha:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Blended surfaces are tested against depth but do not write it, so one does not cut
            // out another that is drawn after it.
            glDepthMask(GL_FALSE);
            break;
        case MaterialKind::Additive:
            glEnable(GL_BLEND);
            // The colour is added to the picture without regard to alpha, so overlapping additive
            // surfaces give the same sum in either order.
            glBlendFunc(GL_ONE, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

// Needs BindMaterial first: the matrices go to the current program, and culling depends on the
// bound material.
void GlRenderer::State::DrawMesh(const Mesh& aMesh, const Matrix4x4& aModel) {
    if (aMesh.triangles().empty() || !current) return;
    const GlMesh& mesh = Upload(aMesh);
    float model[16];
    float normal[9];
    ToFloats(aModel, model);
    NormalMatrix(aModel, normal);
    glUniformMatrix4fv(current->u.model, 1, GL_FALSE, model);
    glUniformMatrix3fv(current->u.normalMatrix, 1, GL_FALSE, normal);
    // A mirroring placement turns the winding round.
    glFrontFace(Determinant3(aModel) < 0.0f ? GL_CCW : GL_CW);
    if (boundMaterial && boundMaterial->doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        // Has to be set again each time, since a double-sided mesh before this one leaves culling
        // off.
        glEnable(GL_CULL_FACE);
    }
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += mesh.indexCount / 3;
}

// Draws the stream without indices, each three vertices forming a triangle. An empty stream
// returns early, which covers a system without particles and a strip of fewer than two points.
void GlRenderer::State::DrawStream(const Matrix4x4& aModel) {
    if (stream.empty() || !current) return;
    float model[16];
    float normal[9];
    ToFloats(aModel, model);
    NormalMatrix(aModel, normal);
    glUniformMatrix4fv(current->u.model, 1, GL_FALSE, model);
    glUniformMatrix3fv(current->u.normalMatrix, 1, GL_FALSE, normal);
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(float)), stream.data(),
                 GL_STREAM_DRAW);
    // Billboards and ribbons should show whichever way their triangles wind, so culling is off for
    // this draw only.
    glDisable(GL_CULL_FACE);
    const auto vertices = static_cast<GLsizei>(stream.size() / kFloatsPerVertex);
    glDrawArrays(GL_TRIANGLES, 0, vertices);
    glEnable(GL_CULL_FACE);
    ++stats.drawCalls;
    stats.triangles += vertices / 3;
}

// Builds one square per particle from the camera's right and up axes and draws them together in
// one call. The vertices are in world space, hence the identity matrix.
void GlRenderer::State::Billboards(const ParticleSystem& aSystem, const Camera& aCamera) {
    stream.clear();
    const Vector3 right = aCamera.transform().right();
    const Vector3 up = aCamera.transform().up();
    const Vector3 normal = -aCamera.transform().forward();
    for (const Particle& particle : aSystem.particles()) {
        const float half = aSystem.SizeOf(particle) * 0.5f;
        const Color color = aSystem.ColorOf(particle);
        const Vector3 p = aSystem.WorldPosition(particle);
        const Vector3 a = p - right * half - up * half;
        const Vector3 b = p + right * half - up * half;
        const Vector3 cc = p + right * half + up * half;
        const Vector3 d = p - right * half + up * half;
        // The corners run a, b, cc, d round the square, split into the triangles a-b-cc and
        // a-cc-d.
        PushVertex(stream, a, normal, color, {0, 0});
        PushVertex(stream, b, normal, color, {1, 0});
        PushVertex(stream, cc, normal, color, {1, 1});
        PushVertex(stream, a, normal, color, {0, 0});
        PushVertex(stream, cc, normal, color, {1, 1});
        PushVertex(stream, d, normal, color, {0, 1});
    }
    DrawStream(Matrix4x4::Identity());
}

// A ribbon through the points, turned about its own line to face the camera.
void GlRenderer::State::Strip(const std::vector<StripPoint>& aPoints, const Camera& aCamera) {
    stream.clear();
    const Vector3 eye = aCamera.transform().position();
    const auto side = [&](std::size_t i) {
        // The direction at a point runs from its previous to its next neighbour, and at the ends
        // from the one neighbour there is. With four points, the first uses points 0 and 1 and the
        // last uses 2 and 3.
        const Vector3 along =
            aPoints[std::min(i + 1, aPoints.size() - 1)].position - aPoints[i > 0 ? i - 1 : 0].position;
        // The cross product is at right angles to both the line and the view, so the ribbon shows
        // its full width. It is half the width long because it is applied to either side.
        return Vector3::Cross(along, eye - aPoints[i].position).Normalized() * (aPoints[i].width * 0.5f);
    };
    for (std::size_t i = 0; i + 1 < aPoints.size(); ++i) {
        // The loop runs only with two or more points, so the divisor is at least 1. Five points
        // place the coordinate at 0, 0.25, 0.5, 0.75 and 1.
        const float v0 = static_cast<float>(i) / static_cast<float>(aPoints.size() - 1);
        const float v1 = static_cast<float>(i + 1) / static_cast<float>(aPoints.size() - 1);
        const Vector3 s0 = side(i);
        const Vector3 s1 = side(i + 1);
        const Vector3 n0 = (eye - aPoints[i].position).Normalized();
        const Vector3 n1 = (eye - aPoints[i + 1].position).Normalized();
        // Neighbouring segments compute the same side vector at their shared point, so the ribbon
        // has no gaps at its bends.
        PushVertex(stream, aPoints[i].position - s0, n0, aPoints[i].color, {0, v0});
        PushVertex(stream, aPoints[i].position + s0, n0, aPoints[i].color, {1, v0});
        PushVertex(stream, aPoints[i + 1].position + s1, n1, aPoints[i + 1].color, {1, v1});
        PushVertex(stream, aPoints[i].position - s0, n0, aPoints[i].color, {0, v0});
        PushVertex(stream, aPoints[i + 1].position + s1, n1, aPoints[i + 1].color, {1, v1});
        PushVertex(stream, aPoints[i + 1].position - s1, n1, aPoints[i + 1].color, {0, v1});
    }
    DrawStream(Matrix4x4::Identity());
}

// The parts of a merged draw placed in the world on the processor, their materials' colours in
// their vertex colours, drawn at once with the merged material.
void GlRenderer::State::DrawMerged(const platform::DrawItem& aItem, const RenderQueue& aQueue) {
    // Needs the merged material bound beforehand. One draw call replaces one per part, at the
    // price of transforming the vertices here each time.
    stream.clear();
    streamIndices.clear();
    for (int p = aItem.firstPart; p < aItem.firstPart + aItem.partCount; ++p) {
        const MeshRenderer& part = *aQueue.parts[static_cast<std::size_t>(p)];
        const Mesh& mesh = *part.mesh();
        const Color tint = RenderQueue::MaterialOf(part).color;
        const Matrix4x4& model = part.transform().localToWorldMatrix();
        const Matrix4x4 normalMatrix = model.Inverse().Transposed();
        // The number of vertices already in the stream, added to this part's indices as in
        // RenderShadows.
        const auto base = static_cast<std::uint32_t>(stream.size() / kFloatsPerVertex);
        const std::vector<Vector3>& normals = mesh.normals();
        const std::vector<Color>& colors = mesh.colors();
        const std::vector<Vector2>& uv = mesh.uv();
        for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
            const Color c = i < colors.size() ? colors[i] : Color::White();
            PushVertex(stream, model.MultiplyPoint(mesh.vertices()[i]),
                       normalMatrix.MultiplyVector(i < normals.size() ? normals[i] : Vector3()),
                       {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a},
                       i < uv.size() ? uv[i] : Vector2());
        }
        // A mirroring placement turns the winding round: its triangles are listed the other way.
        const bool mirrored = Determinant3(model) < 0.0f;
        const std::vector<std::uint32_t>& triangles = mesh.triangles();
        // Steps by whole triangles; one or two indices left over at the end are ignored.
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            streamIndices.push_back(base + triangles[t]);
            // Exchanges the last two corners for a mirrored part: 0, 1, 2 becomes 0, 2, 1. Parts
            // with and without mirroring can then share one draw and one front-face setting.
            streamIndices.push_back(base + triangles[mirrored ? t + 2 : t + 1]);
            streamIndices.push_back(base + triangles[mirrored ? t + 1 : t + 2]);
        }
    }
    DrawIndexedStream();
}

// Sends and draws the stream with its indices. The vertices are in world space, so both matrices
// are the identity.
void GlRenderer::State::DrawIndexedStream() {
    if (streamIndices.empty() || !current) return;
    float model[16];
    float normal[9];
    ToFloats(Matrix4x4::Identity(), model);
    NormalMatrix(Matrix4x4::Identity(), normal);
    glUniformMatrix4fv(current->u.model, 1, GL_FALSE, model);
    glUniformMatrix3fv(current->u.normalMatrix, 1, GL_FALSE, normal);
    // DrawMesh may have left the other winding set. Here clockwise is right for the whole stream,
    // since mirrored parts were turned round when they were added.
    glFrontFace(GL_CW);
    if (boundMaterial && boundMaterial->doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    // Gives the buffer new storage each time, so the driver need not wait for an earlier draw that
    // still reads the old contents. The vertex array bound above ensures that the index data goes
    // to the stream's own buffer.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(float)), stream.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(streamIndices.size() * sizeof(std::uint32_t)), streamIndices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(streamIndices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(streamIndices.size() / 3);
}

void GlRenderer::State::DrawItem(const platform::DrawItem& aItem, const Camera& aCamera,
                                 const RenderQueue& aQueue) {
    // Comes before the geometry because the Draw methods write to the current program and read the
    // bound material. The cases are then tried in order: merged parts, a static batch, and the
    // kind of renderer; an unlisted kind draws nothing.
    BindMaterial(*aItem.material);
    if (aItem.partCount > 0) {
        DrawMerged(aItem, aQueue);
    } else if (aItem.batch) {
        DrawMesh(aItem.batch->mesh, Matrix4x4::Identity());
    } else if (const auto* mesh = dynamic_cast<const MeshRenderer*>(aItem.renderer)) {
        DrawMesh(*mesh->mesh(), mesh->transform().localToWorldMatrix());
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(aItem.renderer)) {
        Billboards(*particles, aCamera);
    } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(aItem.renderer)) {
        Strip(trail->StripPoints(), aCamera);
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(aItem.renderer)) {
        Strip(line->StripPoints(), aCamera);
    }
}

// Draws one triangle over the viewport. The inverse matrix leads from clip space back to the
// world, which ties the gradient to the camera's direction.
void GlRenderer::State::DrawSky(const Matrix4x4& aViewProjection) {
    glUseProgram(sky);
    float inverse[16];
    ToFloats(aViewProjection.Inverse(), inverse);
    glUniformMatrix4fv(skyInverse, 1, GL_FALSE, inverse);
    const Color& top = RenderSettings::skyTopColor;
    const Color& horizon = RenderSettings::skyHorizonColor;
    const Color& ground = RenderSettings::skyGroundColor;
    glUniform3f(skyTop, top.r, top.g, top.b);
    glUniform3f(skyHorizon, horizon.r, horizon.g, horizon.b);
    glUniform3f(skyGround, ground.r, ground.g, ground.b);
    glUniform4f(skyTint, screenTint.r, screenTint.g, screenTint.b, screenTint.a);
    glUniform4f(skyTintRect, tintRect.x, tintRect.y, tintRect.xMax(), tintRect.yMax());
    glUniform4f(skyRectTint, rectTint.r, rectTint.g, rectTint.b, rectTint.a);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The sky is tested against depth but leaves none behind, so blended surfaces drawn later are
    // not affected by it.
    glDepthMask(GL_FALSE);
    glBindVertexArray(screenVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // The sky's program is now active, so the next surface must select its own again. The camera
    // stamps remain valid, so that program's camera uniforms are not sent a second time.
    current = nullptr;
    boundMaterial = nullptr;
}

// Must run before a camera's first surface, and again after another camera was drawn in between,
// because `frame` holds the values of one camera only.
void GlRenderer::State::UseCamera(const Camera& aCamera, const Matrix4x4& aViewProjection,
                                  const QualityLevel& aQuality, const Light* aSun) {
    // A new stamp makes each program out of date, so it fetches the new camera's values when it is
    // next used.
    ++cameraStamp;
    current = nullptr;
    boundMaterial = nullptr;
    ToFloats(aViewProjection, frame.viewProjection);
    ToFloats(shadowMatrix, frame.shadowMatrix);
    frame.eye = aCamera.transform().position();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // Unit 0 is selected last and stays active, which is where materials bind their textures. The
    // white texture gives that unit valid content before a material brings its own.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Upload(*Texture::White()));
    if (aSun) {
        frame.sunDirection = aSun->direction().Normalized();
        const Color c = aSun->color;
        frame.sunColor = {c.r * aSun->intensity, c.g * aSun->intensity, c.b * aSun->intensity};
        // Soft shadows need both the quality level and the light to ask for them; otherwise an
        // existing shadow map is sampled hard.
        const bool soft = aQuality.shadows == LightShadows::Soft && aSun->shadows == LightShadows::Soft;
        frame.shadows = shadowsOn ? (soft ? 2 : 1) : 0;
        frame.shadowStrength = std::clamp(aSun->shadowStrength, 0.0f, 1.0f);
        frame.shadowTexels = static_cast<float>(shadowSize);
    } else {
        frame.sunDirection = {0, -1, 0};
        frame.sunColor = Color::Black();
        frame.shadows = 0;
    }
    frame.ambient = RenderSettings::ambientLight;
    frame.pixelLit = aQuality.pixelLighting;
    frame.fog = !RenderSettings::fog                              ? 0
                : RenderSettings::fogMode == FogMode::Linear      ? 1
                : RenderSettings::fogMode == FogMode::Exponential ? 2
                                                                  : 3;
}

// Draws one camera: clear, opaque surfaces, the camera behind if there is one, sky, then blended
// surfaces. Blended ones come last because they mix with what is already in the picture.
void GlRenderer::State::RenderCamera(const Camera& aCamera, const QualityLevel& aQuality, const Light* aSun,
                                     const Camera* aBehind) {
    const ViewRect r = aCamera.pixelRect();
    // A rectangle without a whole pixel has nothing to show, and returning here also avoids its
    // zero width or height in the aspect ratio.
    if (r.width < 1.0f || r.height < 1.0f) return;
    const auto x = static_cast<GLint>(r.x);
    const auto y = static_cast<GLint>(r.y);
    const auto w = static_cast<GLsizei>(r.width);
    const auto h = static_cast<GLsizei>(r.height);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // Blended materials turn depth writing off, and the clear below would then leave the old
    // depth.
    glDepthMask(GL_TRUE);
    const Matrix4x4 viewProjection = aCamera.projectionMatrix() * aCamera.worldToCameraMatrix();
    switch (aCamera.clearFlags) {
        // The colour is left alone because the sky later fills the pixels that no surface covers.
        case CameraClearFlags::Skybox: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::SolidColor:
            ClearTinted(aCamera.backgroundColor, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, x, y, w, h);
            break;
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }

    UseCamera(aCamera, viewProjection, aQuality, aSun);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    RenderQueue::Build(aCamera, aQuality.drawDistance, frameList, queue);
    for (const platform::DrawItem& item : queue.opaque) DrawItem(item, aCamera, queue);
    if (aBehind) {
        DrawBehind(*aBehind, aQuality, aSun);
        // DrawBehind has put its own camera into `frame`, so this camera's values are restored for
        // its sky and blended surfaces.
        UseCamera(aCamera, viewProjection, aQuality, aSun);
    }
    // The sky goes behind what is drawn: only the pixels still at the far plane are shaded.
    if (aCamera.clearFlags == CameraClearFlags::Skybox) DrawSky(viewProjection);
    for (const platform::DrawItem& item : queue.blended) DrawItem(item, aCamera, queue);
    // Undoes what the last item may have left set, since the next clear and draws count on these
    // states.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    ++stats.cameras;
}

// A camera behind the one just drawn (DrawsBehind): its surfaces go into a thin slice at the far
// end of the depth range, in front of the cleared depth but behind anything the front camera
// drew, so early depth tests drop every pixel the front camera covers. Its sky gradient follows,
// where neither camera drew.
void GlRenderer::State::DrawBehind(const Camera& aCamera, const QualityLevel& aQuality, const Light* aSun) {
    // The slice runs from about 0.99976 to 0.99988. Both ends are below the cleared depth of 1, so
    // these surfaces pass where the front camera drew nothing.
    constexpr double kBehindNear = 1.0 - 1.0 / 4096.0;
    constexpr double kBehindFar = 1.0 - 1.0 / 8192.0;
    const Matrix4x4 viewProjection = aCamera.projectionMatrix() * aCamera.worldToCameraMatrix();
    UseCamera(aCamera, viewProjection, aQuality, aSun);
    glDepthRange(kBehindNear, kBehindFar);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Uses a queue of its own, because the front camera's blended items in `queue` are still
    // waiting to be drawn.
    RenderQueue::Build(aCamera, aQuality.drawDistance, frameList, behindQueue);
    for (const platform::DrawItem& item : behindQueue.opaque) DrawItem(item, aCamera, behindQueue);
    // The sky belongs at the very end of the range, behind the slice; with the slice's range it
    // would compete with the surfaces just drawn. The slice is set again afterwards for the
    // blended items.
    glDepthRange(0.0, 1.0);
    if (aCamera.clearFlags == CameraClearFlags::Skybox) DrawSky(viewProjection);
    glDepthRange(kBehindNear, kBehindFar);
    for (const platform::DrawItem& item : behindQueue.blended) DrawItem(item, aCamera, behindQueue);
    glDepthRange(0.0, 1.0);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    ++stats.cameras;
}

// Draws the whole frame into the window's back buffer. The statistics restart here, so stats()
// describes the latest frame.
void GlRenderer::Render() {
    State& s = *pState;
    s.stats = RenderStats();
    if (!ready() || s.covered) {
        // Under an opaque full-screen panel no camera shows: the window is only cleared, with no
        // off-screen picture to resolve.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // Comes before the shadows and cameras, which draw the batches.
    StaticBatching::Refresh();
    s.BuildTargets();
    const QualityLevel& quality = QualitySettings::current();
    const std::vector<Camera*> cameras = Camera::allCameras();
    // Shadows and cameras both read this one list, so it has to be collected before either;
    // without cameras neither is drawn.
    if (!cameras.empty()) s.frameList.Collect();
    const Light* sun = Light::sun();
    s.shadowsOn = false;
    if (sun && quality.shadows != LightShadows::None && sun->shadows != LightShadows::None &&
        !cameras.empty()) {
        // There is one shadow map per frame, fitted to the main camera, or without one to the last
        // in depth order. The other cameras sample the same map.
        const Camera* main = Camera::main();
        s.RenderShadows(main ? *main : *cameras.back(), *sun, quality);
    }

    // Multisampling draws off-screen and resolves; an image effect needs the picture as a texture;
    // otherwise cameras draw straight into the window.
    bool effects = false;
    for (const Camera* camera : cameras) {
        const PostProcessing* effect = camera->GetComponent<PostProcessing>();
        effects = effects || (effect && effect->isActiveAndEnabled());
    }
    // With 4 samples cameras draw into the multisampled buffer; with 0 and an effect, into the
    // resolve texture; with 0 and no effect, into framebuffer 0, the window.
    s.target = s.samples > 0 ? s.sceneFbo : (effects ? s.resolveFbo : 0);
    glBindFramebuffer(GL_FRAMEBUFFER, s.target);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, s.width, s.height);
    glDepthMask(GL_TRUE);
    // Clears the whole target, so parts that no camera's rectangle covers do not keep an old
    // picture.
    s.ClearTinted(Color::Black(), GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, 0, 0, s.width, s.height);
    glDisable(GL_SCISSOR_TEST);
    // A camera that the next one hides wherever it draws (a sky camera under the game camera)
    // is drawn behind it, after its opaque surfaces.
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        // A pair takes one pass: if camera 0 draws behind camera 1, i moves on to 1, which is
        // drawn with camera 0 handed over as the one behind, and the loop goes on with camera 2.
        const bool behind = i + 1 < cameras.size() && DrawsBehind(*cameras[i], *cameras[i + 1]);
        if (behind) ++i;
        s.RenderCamera(*cameras[i], quality, sun, behind ? cameras[i - 1] : nullptr);
    }
    glDisable(GL_SCISSOR_TEST);

    // Resolve the samples, show the picture, then grade the rectangles of cameras with an effect.
    if (s.target == s.sceneFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.resolveFbo);
        // Copying from a multisampled buffer averages the samples; GL requires equal rectangles
        // for this, so nothing may be scaled here.
        glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (s.target != 0) {
        // Whichever off-screen buffer was drawn to, the finished picture is now in resolveFbo:
        // either resolved just above or drawn there directly.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.resolveFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s.width, s.height);
    for (const Camera* camera : cameras) {
        const PostProcessing* effect = camera->GetComponent<PostProcessing>();
        // An active effect always led to an off-screen target above, so resolveTexture holds this
        // frame's picture.
        if (!effect || !effect->isActiveAndEnabled()) continue;
        const ViewRect r = camera->pixelRect();
        glEnable(GL_SCISSOR_TEST);
        // The triangle covers the whole window; the scissor box limits the grading to this
        // camera's rectangle.
        glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
                  static_cast<GLsizei>(r.height));
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(s.post);
        glActiveTexture(GL_TEXTURE0);
        // Reads the off-screen copy, because the window cannot be sampled while it is drawn to.
        // The copy stays ungraded, so where rectangles overlap the later effect replaces the
        // earlier one and does not add to it.
        glBindTexture(GL_TEXTURE_2D, s.resolveTexture);
        glUniform1i(s.postScene, 0);
        glUniform4f(s.postViewport, r.x, r.y, r.width, r.height);
        glUniform2f(s.postScreen, static_cast<float>(s.width), static_cast<float>(s.height));
        glUniform3f(s.postGrade, effect->contrast, effect->saturation, effect->vignette);
        glBindVertexArray(s.screenVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++s.stats.drawCalls;
    }
    // Leaves the scissor test off, so that later clears reach the whole window.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    // The scene goes to the rasterizer now: a software one draws it while the interface is laid
    // out and sent.
    glFlush();
    // A fault of the back end itself: said once, with the first code, so a log is not flooded.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !s.reportedError) {
        // Stays set for the life of the renderer. The code is written with four hex digits, for
        // example 0x0502 for an invalid operation.
        s.reportedError = true;
        Log::Error("[GlRenderer] The graphics interface reported error 0x" + [error] {
            char text[16];
            std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(error));
            return std::string(text);
        }() + " in a frame.");
    }
}

// Returns the window's picture as RGBA bytes, top row first, with its size in the two references.
// It reads the back buffer, so it has to be called after Render and before the buffers are
// swapped.
std::vector<std::uint8_t> GlRenderer::ReadPixels(int& aWidth, int& aHeight) const {
    aWidth = Screen::width();
    aHeight = Screen::height();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(aWidth) * static_cast<std::size_t>(aHeight) *
                                     4);
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, which the row length used below relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, aWidth, aHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL gives the bottom row first; image files start at the top.
    const std::size_t row = static_cast<std::size_t>(aWidth) * 4;
    // Swaps rows from the outside in, without a second buffer. With a height of 5, rows 0 and 4
    // and rows 1 and 3 change places and row 2 stays.
    for (int top = 0, bottom = aHeight - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(
            pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(top) * row),
            pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(top + 1) * row),
            pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(bottom) * row));
    }
    // Alpha is every fourth byte, from index 3. Blending may have left any value in the window's
    // alpha, so it is set to opaque to keep a saved image from showing through.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

}  // namespace platform
