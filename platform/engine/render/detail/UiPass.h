#pragma once

#include <map>
#include <memory>
#include <vector>

namespace eng {

class GlProgram;
struct UiDrawList;

// Draws the interface's quads over the 3D view, back to front, uploading a
// texture again whenever its version changes.
class UiPass {
public:
    // Nullptr, with an error line, when its shaders do not build.
    static std::unique_ptr<UiPass> create(bool gles);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void draw(const UiDrawList& list, int width, int height);
    int uploadsSoFar() const { return uploads_; }

private:
    struct Texture {
        unsigned id = 0;
        int version = -1;
    };

    explicit UiPass(std::unique_ptr<GlProgram> program);
    void syncTextures(const UiDrawList& list);
    unsigned textureFor(int id) const;

    std::unique_ptr<GlProgram> program_;
    unsigned vao_ = 0, vbo_ = 0;
    unsigned white_ = 0; // texture 0: plain colour
    std::map<int, Texture> textures_;
    std::vector<float> vertices_;
    // Where each quad's vertices start, and one past the last quad's.
    std::vector<std::size_t> firstVertex_;
    int uploads_ = 0;
};

} // namespace eng
