/*
 * Streams sprite vertices into one GL buffer and draws them run by run, each run with the program
 * its shader index selects. The GL objects are made at the first draw that has sprites, and the
 * buffer is kept from one draw to the next. Draw sets no uniforms or blending, so the caller has
 * those ready.
 */
#include "render/gl/GpuSpriteBuffer.h"

#include <cstddef>

namespace engine {

GpuSpriteBuffer::~GpuSpriteBuffer() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
}

void GpuSpriteBuffer::Create() {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const GLsizei stride = sizeof(SpriteVertex);
    // The indices used below must match the attribute locations in the sprite shaders.
    const auto attribute = [&](GLuint index, GLint count, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(SpriteVertex, position));
    attribute(1, 2, offsetof(SpriteVertex, local));
    attribute(2, 4, offsetof(SpriteVertex, color));
    // Reads four floats from kind onward, so they must stay adjacent in SpriteVertex.
    attribute(3, 4, offsetof(SpriteVertex, kind));
}

void GpuSpriteBuffer::Draw(const SpriteList& sprites,
                           const GLuint (&programs)[SpriteList::kShaderCount]) {
    if (sprites.Size() == 0) return;
    if (!vertexArray_) Create();
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const GLsizeiptr bytes = GLsizeiptr(sprites.Size() * sizeof(SpriteVertex));
    // Capacity counts vertices and grows to twice the need: 600 vertices reserve 1200, and later
    // draws up to that size reuse the storage.
    if (sprites.Size() > capacity_) {
        capacity_ = sprites.Size() * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(SpriteVertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, sprites.Vertices().data());
    // A run's first and count are in vertices of the buffer just filled, so the upload has to come
    // before.
    for (const SpriteList::Run& run : sprites.Runs()) {
        glUseProgram(programs[run.shader]);
        glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(run.count));
    }
    glBindVertexArray(0);
}

}  // namespace engine
