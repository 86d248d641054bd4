#pragma once

#include "render/gl/GlApi.h"

#include "engine/core/Result.h"

namespace engine {

// A linked GLSL program; compile and link errors come back as a failed Result
// rather than a crash, so a driver quirk costs the picture, not the game.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    Result<> Build(const char* vertexSource, const char* fragmentSource);
    GLuint Id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace engine
