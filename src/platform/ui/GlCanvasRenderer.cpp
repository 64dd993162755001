/*
 * Draws a canvas draw list with OpenGL in the order of its commands. The constructor builds one
 * program per mode and the vertex layout; if any program fails, all are dropped and Draw draws
 * nothing. Draw uploads the list's vertices and indices once, then walks the commands, tracking
 * the state it has set so that only differences reach OpenGL. Textures are uploaded when first
 * used or when their revision changes, and deleted after going unused for a number of draws.
 * Construction, drawing and destruction all need the same OpenGL context to be current.
 */
#include "platform/ui/GlCanvasRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <map>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Positions are in pixels from the lower left corner: on a screen 1920 wide, x = 960 gives 960 /
// 1920 * 2 - 1 = 0, the middle. The v coordinate is turned over because the uv values point up
// while the first uploaded row, the image's top, sits at v = 0.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
}
)";

// One program per kind of command, each as plain as it can be: a software rasterizer shades every
// covered pixel, and a branch on a uniform (or a texture read a plain rectangle does not need)
// costs it on every one of them.
enum Mode { kPlain, kPicture, kGlyphs, kModes };

// In the order of Mode, which indexes this array. In the picture shader uOver's alpha says how far
// the colour is replaced: 0 keeps the tinted texture, 1 gives uOver's colour in the texture's
// shape, since alpha is untouched. The glyph shader reads only red, the one channel of an alpha
// texture.
constexpr const char* kFragmentShaders[kModes] = {
    R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)",
    R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uOver;
out vec4 outColor;
void main() {
    vec4 color = vColor * texture(uTexture, vUv);
    outColor = vec4(mix(color.rgb, uOver.rgb, uOver.a), color.a);
}
)",
    R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r); }
)",
};

// Counted in calls of Draw, not in time: about five seconds at 60 draws a second.
constexpr std::int64_t kForgetAfterFrames = 300;

// Returns 0 after logging the reason when the source does not compile; the failed shader is
// already deleted then.
GLuint Compile(GLenum aKind, const char* aSource) {
    const GLuint shader = glCreateShader(aKind);
    glShaderSource(shader, 1, &aSource, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        Log::Error(std::string("[GlCanvasRenderer] Shader does not compile: ") + message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

struct GlCanvasRenderer::Impl {
    // The OpenGL copy of one texture: the revision it was uploaded from and the draw that last
    // used it. Name 0 means nothing has been created yet.
    struct Upload {
        GLuint name = 0;
        std::uint32_t revision = 0;
        std::int64_t lastUsed = 0;
    };
    // A location of -1 means the program has no such uniform; the plain one has neither texture
    // nor over.
    struct Program {
        GLuint name = 0;
        GLint screen = -1;
        GLint texture = -1;
        GLint over = -1;
    };
    Program programs[kModes];
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    // By texture id, so no pointer to a texture is kept between draws.
    std::map<std::uint64_t, Upload> textures;
    std::int64_t frame = 0;

    // Returns the OpenGL name for a texture, uploading it first if it is new or changed. An upload
    // leaves the texture bound on the active unit, while an up-to-date one is returned without
    // binding, so the caller binds it.
    GLuint Texture(const UiTexture& aTexture) {
        // An unknown id creates an entry with name 0, which leads to the creation below.
        Upload& upload = textures[aTexture.id()];
        upload.lastUsed = frame;
        if (upload.name != 0 && upload.revision == aTexture.revision()) return upload.name;
        if (upload.name == 0) {
            glGenTextures(1, &upload.name);
            glBindTexture(GL_TEXTURE_2D, upload.name);
            // No mipmaps are uploaded, and the default minifying filter needs them: without this
            // line the texture would be incomplete and not sample properly.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else {
            glBindTexture(GL_TEXTURE_2D, upload.name);
        }
        const bool alpha = aTexture.format() == UiTexture::Format::Alpha8;
        // Rows are tightly packed. With the default alignment of 4, a one-byte texture 5 pixels
        // wide would be read as 8 bytes per row, slanting the image and running past its end.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // The whole image is specified anew, so a texture may change its size or format between
        // revisions. An alpha texture lands in the red channel.
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, aTexture.width(), aTexture.height(), 0,
                     alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, aTexture.pixels().data());
        upload.revision = aTexture.revision();
        return upload.name;
    }

    void ForgetUnused() {
        for (auto it = textures.begin(); it != textures.end();) {
            // A texture last used in draw 100 survives draw 400 and goes in draw 401. If it is
            // drawn again later, Texture uploads it afresh.
            if (frame - it->second.lastUsed > kForgetAfterFrames) {
                glDeleteTextures(1, &it->second.name);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
};

GlCanvasRenderer::GlCanvasRenderer() : pImpl(std::make_unique<Impl>()) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    // Does not run at all without a vertex shader. A failure breaks out and leaves the remaining
    // names at 0, which is how ready() notices it.
    for (int mode = 0; vertex && mode < kModes; ++mode) {
        const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShaders[mode]);
        if (!fragment) break;
        const GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        // Only marks the shader: OpenGL keeps it while it is attached, so the program stays
        // usable. The shared vertex shader is released the same way after the loop.
        glDeleteShader(fragment);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            Log::Error("[GlCanvasRenderer] Shader program does not link");
            glDeleteProgram(program);
            break;
        }
        Impl::Program& built = pImpl->programs[mode];
        built.name = program;
        built.screen = glGetUniformLocation(program, "uScreen");
        built.texture = glGetUniformLocation(program, "uTexture");
        built.over = glGetUniformLocation(program, "uOver");
    }
    if (vertex) glDeleteShader(vertex);
    // Drops the programs that did link, so the renderer has either all of them or none.
    if (!ready()) {
        for (Impl::Program& program : pImpl->programs) {
            if (program.name) glDeleteProgram(program.name);
            program = {};
        }
        return;
    }

    glGenVertexArrays(1, &pImpl->vertexArray);
    glGenBuffers(1, &pImpl->vertexBuffer);
    glGenBuffers(1, &pImpl->indexBuffer);
    // The vertex array records the attribute layout and the index buffer binding, so it must be
    // bound before both are set.
    glBindVertexArray(pImpl->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, pImpl->vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pImpl->indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    // Takes the vertex buffer bound at this moment as its source. Locations 0, 1 and 2 match the
    // layout lines of the vertex shader, and the offsets come from UiVertex, so its fields can
    // move but must stay floats.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

// After a failed construction the names are 0 and the checks skip them.
GlCanvasRenderer::~GlCanvasRenderer() {
    for (auto& [id, upload] : pImpl->textures) glDeleteTextures(1, &upload.name);
    if (pImpl->indexBuffer) glDeleteBuffers(1, &pImpl->indexBuffer);
    if (pImpl->vertexBuffer) glDeleteBuffers(1, &pImpl->vertexBuffer);
    if (pImpl->vertexArray) glDeleteVertexArrays(1, &pImpl->vertexArray);
    for (const Impl::Program& program : pImpl->programs)
        if (program.name) glDeleteProgram(program.name);
}

bool GlCanvasRenderer::ready() const {
    for (const Impl::Program& program : pImpl->programs)
        if (!program.name) return false;
    return true;
}

void GlCanvasRenderer::Draw(const CanvasDrawList& aList) {
    // Counts empty draws too, so textures keep ageing while no interface is shown.
    ++pImpl->frame;
    if (!ready() || aList.commands.empty()) {
        pImpl->ForgetUnused();
        return;
    }
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // One unit of the list is one pixel only while the viewport has the size given to uScreen; the
    // caller's viewport comes back at the end.
    glViewport(0, 0, static_cast<GLsizei>(aList.screenSize.x), static_cast<GLsizei>(aList.screenSize.y));
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean blend = glIsEnabled(GL_BLEND);
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha builds up as coverage: a half
    // transparent panel over an opaque target gives 0.5 + 1 * 0.5 = 1, where the colour factors
    // would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // Uniforms keep their values between draws, so each program starts from known ones. That makes
    // the tracked `over` below true for the first picture. Every texture is read from unit 0.
    for (const Impl::Program& program : pImpl->programs) {
        glUseProgram(program.name);
        glUniform2f(program.screen, aList.screenSize.x, aList.screenSize.y);
        if (program.texture >= 0) glUniform1i(program.texture, 0);
        if (program.over >= 0) glUniform4f(program.over, 0, 0, 0, 0);
    }
    Color over{0, 0, 0, 0};  // the picture program's
    // Matches no program, so the first command always selects one; `bound` at 0 forces the first
    // texture bind likewise. The blending and clipping flags mirror the switches set around them.
    int mode = -1;
    GLuint bound = 0;
    bool blending = true;
    bool clipping = false;
    Rect clipBox;
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(pImpl->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, pImpl->vertexBuffer);
    // New storage for every draw, so the driver need not wait for an earlier draw that still reads
    // the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(aList.vertices.size() * sizeof(UiVertex)),
                 aList.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pImpl->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(aList.indices.size() * sizeof(std::uint32_t)), aList.indices.data(),
                 GL_STREAM_DRAW);

    // Only what changes from one command to the next is set again.
    for (const CanvasDrawCommand& command : aList.commands) {
        int wanted = kPlain;
        if (command.texture) {
            // An upload may change the binding behind `bound`, but then it is this very name that
            // is bound, so the comparison below stays right.
            const GLuint name = pImpl->Texture(*command.texture);  // binds it when it uploads
            if (name != bound) {
                glBindTexture(GL_TEXTURE_2D, name);
                bound = name;
            }
            wanted = command.texture->format() == UiTexture::Format::Alpha8 ? kGlyphs : kPicture;
        }
        if (wanted != mode) {
            glUseProgram(pImpl->programs[wanted].name);
            mode = wanted;
        }
        // Comes after the program switch because glUniform acts on the program in use. The value
        // belongs to the picture program, so it outlasts plain and glyph commands in between and
        // need not be sent again.
        if (mode == kPicture && !(command.over == over)) {
            over = command.over;
            glUniform4f(pImpl->programs[kPicture].over, over.r, over.g, over.b, over.a);
        }
        // Opaque plain colour needs no blending (a large saving for full-screen panels on a
        // software renderer).
        if (command.opaque == blending) {
            blending = !command.opaque;
            if (blending) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
        }
        if (command.clipped != clipping) {
            clipping = command.clipped;
            if (clipping) glEnable(GL_SCISSOR_TEST);
            else glDisable(GL_SCISSOR_TEST);
        }
        // The last box is remembered across unclipped commands, as switching the scissor test off
        // does not change it.
        if (clipping && !(command.clip == clipBox)) {
            clipBox = command.clip;
            // The corner is cut to whole pixels and the size rounded: a width of 99.6 becomes 100
            // and 100.4 stays 100.
            glScissor(static_cast<GLint>(command.clip.x), static_cast<GLint>(command.clip.y),
                      static_cast<GLsizei>(command.clip.width + 0.5f),
                      static_cast<GLsizei>(command.clip.height + 0.5f));
        }
        // With an index buffer bound, the last argument is a byte offset: firstIndex 6 gives 6 * 4
        // = 24. No base vertex is added, so indices count from the start of the whole vertex list.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(command.firstIndex) *
                                                     sizeof(std::uint32_t)));
    }

    // Unbound so that later buffer or attribute calls elsewhere do not alter the recorded layout.
    glBindVertexArray(0);
    glUseProgram(0);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (!blend) glDisable(GL_BLEND);
    if (cull) glEnable(GL_CULL_FACE);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    else glDisable(GL_SCISSOR_TEST);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // Runs after the commands have stamped their textures with this frame, so none that was just
    // drawn can be deleted.
    pImpl->ForgetUnused();
}

}  // namespace platform
