/*
 * Copies the framebuffer bound for reading into memory, flips it, forces alpha to 255 and writes
 * the result as a PNG. A missing context, an empty size or a failed write comes back as a failed
 * Result with a message.
 */
#include "engine/render/gl/Screenshot.h"

#include <SDL.h>
#include <stb_image_write.h>
#include "render/gl/GlApi.h"

#include <vector>

namespace engine {

Result<> WriteFramebufferPng(const std::filesystem::path& file, int width, int height) {
    if (!SDL_GL_GetCurrentContext()) return Fail("no OpenGL context to read a screenshot from");
    if (width <= 0 || height <= 0) return Fail("the framebuffer is empty");
    const size_t rowBytes = size_t(width) * 4;
    std::vector<unsigned char> pixels(rowBytes * size_t(height));
    // Rows arrive without padding, so GL row n starts at n * rowBytes, as the flip below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; a PNG's top-down. Opaque, whatever alpha the buffer kept.
    std::vector<unsigned char> flipped(pixels.size());
    for (int row = 0; row < height; ++row) {
        // With height 3, row 0 of the PNG comes from GL row 2.
        const unsigned char* from = pixels.data() + size_t(height - 1 - row) * rowBytes;
        unsigned char* to = flipped.data() + size_t(row) * rowBytes;
        for (size_t i = 0; i < rowBytes; i += 4) {
            to[i] = from[i], to[i + 1] = from[i + 1], to[i + 2] = from[i + 2], to[i + 3] = 255;
        }
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, flipped.data(), int(rowBytes)))
        return Fail("cannot write the screenshot " + file.string());
    return {};
}

}  // namespace engine
