/*
 * Compiles a vertex and a fragment shader, links them into one program and turns the driver's
 * messages into failed Results. The failure paths delete the GL objects made up to that point. A
 * current GL context is needed for building and for destruction.
 */
#include "render/gl/GlProgram.h"

#include <algorithm>
#include <vector>

#include "render/gl/Shaders.h"

namespace engine {
namespace {

Result<GLuint> Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    // GL joins the strings in order, which puts kVersion ahead of the source; GLSL accepts a
    // version line only at the start.
    const char* const sources[] = {shaders::kVersion, source};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so the log reads as an empty string even when the driver reports
    // length 0.
    std::vector<char> log(size_t(std::max(length, 1)));
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    glDeleteShader(shader);
    return Fail(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log.data());
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

Result<> GlProgram::Build(const char* vertexSource, const char* fragmentSource) {
    const Result<GLuint> vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    if (!vertex) return Fail(vertex.Error());
    const Result<GLuint> fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fragment) {
        glDeleteShader(*vertex);
        return Fail(fragment.Error());
    }
    program_ = glCreateProgram();
    glAttachShader(program_, *vertex);
    glAttachShader(program_, *fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked here and go away with the program, so this covers both a
    // good and a failed link.
    glDeleteShader(*vertex);
    glDeleteShader(*fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return {};
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    glDeleteProgram(program_);
    // Back to 0, so that the destructor does not delete the same id again.
    program_ = 0;
    return Fail(std::string("link: ") + log);
}

}  // namespace engine
