#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A linked vertex and fragment shader. One source serves desktop GL 3.3 core
// and GLES 3.0: only the version line in front of it differs. A stage may be
// put together from several parts, so that shaders share their snippets.
class GlProgram {
public:
    using Source = std::initializer_list<const char*>;

    // Nullptr, with an error line holding the driver's log, when it does not build.
    static std::unique_ptr<GlProgram> build(const std::string& name, Source vertexParts, Source fragmentParts,
                                            bool gles);
    static std::unique_ptr<GlProgram> build(const std::string& name, const char* vertexSource,
                                            const char* fragmentSource, bool gles)
    {
        return build(name, Source{vertexSource}, Source{fragmentSource}, gles);
    }
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const;
    int uniform(const char* name) const;
    unsigned id() const { return id_; }

    static const char* versionLine(bool gles);

private:
    explicit GlProgram(unsigned id) : id_(id) {}
    unsigned id_;
};

} // namespace eng
