/*
 * Turns the interface's draw list into triangles and draws them in list order, later quads over
 * earlier ones. Each draw first brings the GPU's textures in line with the list's pictures, then
 * writes all quads into one vertex stream, noting where each begins, and finally issues one draw
 * call for each run of neighbours with the same texture. Plain quads sample a single white pixel,
 * so one shader serves both pictures and flat colour. A current GL context is needed for the whole
 * life of the pass.
 */
#include "platform/engine/render/detail/UiPass.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/ui/UiDrawList.h"
#include "platform/engine/render/detail/GlProgram.h"
#include "platform/engine/render/detail/Shaders.h"
#include "platform/engine/render/detail/GlApi.h"

namespace eng {

namespace {

constexpr int kFloatsPerVertex = 8; // position 2, uv 2, colour 4
// Sides of the polygon round a disc: its edges stay outside the circle, and
// 16 of them cover only about 2 % more than the circle itself.
constexpr int kDiscSides = 16;

// A point of the quad at (u, v), each 0 to 1 from its top left corner.
void appendVertex(std::vector<float>& out, const UiQuad& q, const std::array<Vec2, 4>& p, float u, float v)
{
    // Only three corners are read: p[0] is the origin, p[3] lies along u and p[1] along v, so the
    // quad is taken as a parallelogram and may be rotated. With p[0] (10, 20), p[3] (110, 20) and
    // p[1] (10, 60), the middle (0.5, 0.5) lands at (60, 40).
    const Vec2 at = p[0] + (p[3] - p[0]) * u + (p[1] - p[0]) * v;
    const Vec2 uv = q.uv0 + (q.uv1 - q.uv0) * Vec2(u, v);
    out.insert(out.end(), {at.x, at.y, uv.x, uv.y, q.color.r, q.color.g, q.color.b, q.color.a});
}

void appendSquare(std::vector<float>& out, const UiQuad& q, const std::array<Vec2, 4>& p)
{
    for (const auto& [u, v] : {std::pair{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}}) {
        appendVertex(out, q, p, u, v);
    }
}

// The ring between the disc's radii (a fan from the middle when the inner one
// is 0): the outer polygon lies round the outer circle, the inner one within
// the inner circle, so every painted pixel is still covered.
void appendDisc(std::vector<float>& out, const UiQuad& q, const std::array<Vec2, 4>& p)
{
    // A polygon's edges come nearest the middle at their midpoints, at its radius times cos(pi /
    // 16). Dividing by that puts the midpoints on the circle: 0.5 becomes about 0.51. The corners
    // then reach slightly outside the quad, and their uv with them. The inner radius stays as it
    // is, since its edges already cut inside the circle.
    const float outer = q.disc.x / std::cos(glm::pi<float>() / kDiscSides), inner = q.disc.y;
    auto corner = [](float radius, int i) {
        const float a = 2.0f * glm::pi<float>() * static_cast<float>(i) / kDiscSides;
        // Radii are fractions of the quad's sides, so a quad that is not square gives an ellipse.
        return Vec2(0.5f + radius * std::cos(a), 0.5f + radius * std::sin(a));
    };
    for (int i = 0; i < kDiscSides; ++i) {
        // At the last side i + 1 is a full turn, which closes the ring on its first corner.
        const Vec2 o0 = corner(outer, i), o1 = corner(outer, i + 1);
        if (inner <= 0.0f) {
            for (const Vec2 c : {Vec2(0.5f), o0, o1}) {
                appendVertex(out, q, p, c.x, c.y);
            }
            continue;
        }
        const Vec2 i0 = corner(inner, i), i1 = corner(inner, i + 1);
        for (const Vec2 c : {i0, o0, o1, i0, o1, i1}) {
            appendVertex(out, q, p, c.x, c.y);
        }
    }
}

void setTextureParameters()
{
    // GL's default minifying filter expects mipmaps; only level 0 is uploaded, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps an edge from blending with the opposite one, also where a disc's corners run
    // past the picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

std::unique_ptr<UiPass> UiPass::create(bool gles)
{
    auto program = GlProgram::build("interface", Shaders::uiVertex, Shaders::uiFragment, gles);
    if (!program) {
        return nullptr;
    }
    return std::unique_ptr<UiPass>(new UiPass(std::move(program)));
}

UiPass::UiPass(std::unique_ptr<GlProgram> program) : program_(std::move(program))
{
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);

    // The shader multiplies texture by vertex colour, so white leaves the colour unchanged.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    setTextureParameters();
}

UiPass::~UiPass()
{
    for (auto& [id, t] : textures_) {
        // Entries whose picture was refused hold id 0, which GL ignores here.
        glDeleteTextures(1, &t.id);
    }
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiPass::syncTextures(const UiDrawList& list)
{
    // Pictures the interface let go of go from the GPU too.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!list.textures.count(it->first)) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const auto& [id, picture] : list.textures) {
        // A picture seen for the first time gets an entry with id 0 here, which the id test below
        // sends on to the upload whatever its version.
        Texture& t = textures_[id];
        if (t.id && t.version == picture.version) {
            continue;
        }
        t.version = picture.version;
        // Widened before multiplying so that large sizes do not overflow an int, with negative
        // sides counted as 0. A 2x3 picture needs 24 bytes.
        const auto bytes = static_cast<std::size_t>(std::max(picture.width, 0)) *
                           static_cast<std::size_t>(std::max(picture.height, 0)) * 4;
        if (bytes == 0 || picture.rgba.size() != bytes) {
            Log::error(fmt::format("Interface texture {} is {}x{} but holds {} bytes; it is drawn blank", id,
                                   picture.width, picture.height, picture.rgba.size()));
            if (t.id) {
                // Without this, quads would go on showing the previous picture; with id 0,
                // textureFor falls back to white.
                glDeleteTextures(1, &t.id);
                t.id = 0;
            }
            continue;
        }
        if (!t.id) {
            glGenTextures(1, &t.id);
        }
        glBindTexture(GL_TEXTURE_2D, t.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture.rgba.data());
        setTextureParameters();
        ++uploads_;
    }
}

unsigned UiPass::textureFor(int id) const
{
    if (id == 0) {
        return white_;
    }
    auto it = textures_.find(id);
    // A quad naming a texture that is not there shows as its plain colour.
    return it != textures_.end() && it->second.id ? it->second.id : white_;
}

void UiPass::draw(const UiDrawList& list, int width, int height)
{
    // Done before the early return, so dropped pictures are freed even in a frame without quads.
    syncTextures(list);
    if (list.quads.empty()) {
        return;
    }
    vertices_.clear();
    // Counts six vertices a quad; a disc takes 48, or 96 with a hole, and the vector grows for
    // those.
    vertices_.reserve(list.quads.size() * 6 * kFloatsPerVertex);
    firstVertex_.clear();
    for (const UiQuad& q : list.quads) {
        // Counted in vertices, not floats, as glDrawArrays wants. A square, a full disc and a
        // square give 0, 6 and 54, and the closing entry after the loop is 60.
        firstVertex_.push_back(vertices_.size() / kFloatsPerVertex);
        if (q.disc.x > 0.0f) {
            appendDisc(vertices_, q, q.corners());
        } else {
            appendSquare(vertices_, q, q.corners());
        }
    }
    firstVertex_.push_back(vertices_.size() / kFloatsPerVertex);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->use();
    // The widgets were laid out for the draw list's window size; a window
    // resized since then stretches them rather than cutting them off.
    glUniform2f(program_->uniform("uScreen"), static_cast<float>(std::max(list.windowWidth, 1)),
                static_cast<float>(std::max(list.windowHeight, 1)));
    glUniform1i(program_->uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    // One draw per run of quads sharing a texture.
    std::size_t start = 0;
    // Quads are not sorted by texture, since their order decides what covers what: textures 0, 0,
    // 3, 0 take three draws.
    while (start < list.quads.size()) {
        std::size_t end = start + 1;
        while (end < list.quads.size() && list.quads[end].texture == list.quads[start].texture) {
            ++end;
        }
        glBindTexture(GL_TEXTURE_2D, textureFor(list.quads[start].texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(firstVertex_[start]),
                     static_cast<GLsizei>(firstVertex_[end] - firstVertex_[start]));
        start = end;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

} // namespace eng
