/*
 * Writes 8-bit RGBA pixels, rows packed without gaps, to a PNG file through stb, and reports
 * failure as a Result.
 */
#include "engine/render/ImageFile.h"

#include <stb_image_write.h>

namespace engine {

Result<> WritePng(const std::filesystem::path& file, int width, int height,
                  const std::vector<uint8_t>& rgba) {
    // The sign tests come first, since size_t would turn a negative size into a huge one.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        return Fail("cannot write " + file.string() + ": the image size does not match its pixels");
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4))
        return Fail("cannot write " + file.string());
    return {};
}

}  // namespace engine
