#pragma once

#include <memory>
#include <string>

namespace eng {

// A linked vertex and fragment shader. One source serves desktop GL 3.3 core
// and GLES 3.0: only the version line in front of it differs.
class GlProgram {
public:
    // Nullptr, with an error line holding the driver's log, when it does not build.
    static std::unique_ptr<GlProgram> build(const std::string& name, const char* vertexSource,
                                            const char* fragmentSource, bool gles);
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
