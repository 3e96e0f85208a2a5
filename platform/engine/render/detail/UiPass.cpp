#include "platform/engine/render/detail/UiPass.h"

#include <fmt/format.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/ui/UiDrawList.h"
#include "platform/engine/render/detail/GlProgram.h"
#include "platform/engine/render/detail/Shaders.h"
#include "platform/engine/render/detail/GlApi.h"

namespace eng {

namespace {

constexpr int kFloatsPerVertex = 8; // position 2, uv 2, colour 4

void setTextureParameters()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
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

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    setTextureParameters();
}

UiPass::~UiPass()
{
    for (auto& [id, t] : textures_) {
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
        Texture& t = textures_[id];
        if (t.id && t.version == picture.version) {
            continue;
        }
        t.version = picture.version;
        const auto bytes = static_cast<std::size_t>(std::max(picture.width, 0)) *
                           static_cast<std::size_t>(std::max(picture.height, 0)) * 4;
        if (bytes == 0 || picture.rgba.size() != bytes) {
            Log::error(fmt::format("Interface texture {} is {}x{} but holds {} bytes; it is drawn blank", id,
                                   picture.width, picture.height, picture.rgba.size()));
            if (t.id) {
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
    syncTextures(list);
    if (list.quads.empty()) {
        return;
    }
    vertices_.clear();
    vertices_.reserve(list.quads.size() * 6 * kFloatsPerVertex);
    for (const UiQuad& q : list.quads) {
        const auto p = q.corners();
        const float corners[6][4] = {{p[0].x, p[0].y, q.uv0.x, q.uv0.y}, {p[1].x, p[1].y, q.uv0.x, q.uv1.y},
                                     {p[2].x, p[2].y, q.uv1.x, q.uv1.y}, {p[0].x, p[0].y, q.uv0.x, q.uv0.y},
                                     {p[2].x, p[2].y, q.uv1.x, q.uv1.y}, {p[3].x, p[3].y, q.uv1.x, q.uv0.y}};
        for (const auto& c : corners) {
            vertices_.insert(vertices_.end(), {c[0], c[1], c[2], c[3], q.color.r, q.color.g, q.color.b, q.color.a});
        }
    }
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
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
    while (start < list.quads.size()) {
        std::size_t end = start + 1;
        while (end < list.quads.size() && list.quads[end].texture == list.quads[start].texture) {
            ++end;
        }
        glBindTexture(GL_TEXTURE_2D, textureFor(list.quads[start].texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
        start = end;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

} // namespace eng
