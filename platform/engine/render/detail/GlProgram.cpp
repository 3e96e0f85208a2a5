/*
 * Compiles a vertex and a fragment shader, links them and hands back an owning GlProgram, or
 * nullptr after logging the driver's message. The version line is put in front of the source parts
 * here, so the parts must not carry one. GL calls need a current context, and that includes the
 * destructor.
 */
#include "platform/engine/render/detail/GlProgram.h"

#include <fmt/format.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/render/detail/GlApi.h"

namespace eng {

namespace {

std::string shaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero and is 0 when there is no log. At least one
    // zeroed byte keeps the buffer a valid C string, and returning through c_str() drops the
    // terminator from the result.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.c_str();
}

std::string programLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log.c_str();
}

GLuint compile(const std::string& name, GLenum stage, GlProgram::Source source, bool gles)
{
    // GLSL wants the version directive ahead of everything else, so it is the first part. The
    // parts are joined as they stand, with no line break added between them.
    std::vector<const char*> parts{GlProgram::versionLine(gles)};
    parts.insert(parts.end(), source.begin(), source.end());
    const GLuint shader = glCreateShader(stage);
    // Null lengths tell GL that each part ends at its zero byte.
    glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::error(fmt::format("The {} {} shader does not compile: {}", name,
                               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", shaderLog(shader)));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

const char* GlProgram::versionLine(bool gles)
{
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

std::unique_ptr<GlProgram> GlProgram::build(const std::string& name, Source vertexParts, Source fragmentParts,
                                            bool gles)
{
    // Both stages are compiled before either result is checked, so one build logs the errors of
    // both.
    const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexParts, gles);
    const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentParts, gles);
    if (!vs || !fs) {
        // One of the two may be 0 here, which glDeleteShader ignores.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::error(fmt::format("The {} shaders do not link: {}", name, programLog(program)));
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::use() const { glUseProgram(id_); }

// The result is -1 for a name the linked program does not use, and glUniform calls ignore that
// location.
int GlProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }

} // namespace eng
