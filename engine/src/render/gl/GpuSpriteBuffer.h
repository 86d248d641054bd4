#pragma once

#include "render/gl/GlApi.h"

#include "render/gl/SpriteList.h"

namespace engine {

// One streaming vertex buffer for sprite lists; it grows to the largest list
// seen and is refilled in place after that.
class GpuSpriteBuffer {
public:
    GpuSpriteBuffer() = default;
    ~GpuSpriteBuffer();
    GpuSpriteBuffer(const GpuSpriteBuffer&) = delete;
    GpuSpriteBuffer& operator=(const GpuSpriteBuffer&) = delete;

    // Uploads the list and draws its runs in order, each with its program
    // (indexed by SpriteList::Shader).
    void Draw(const SpriteList& sprites, const GLuint (&programs)[SpriteList::kShaderCount]);

private:
    void Create();

    GLuint vertexArray_ = 0, vertexBuffer_ = 0;
    size_t capacity_ = 0;  // vertices
};

}  // namespace engine
