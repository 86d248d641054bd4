/*
 * Encodes RGBA pixels as a PNG in memory, then writes the bytes to disk. The file is opened only
 * after encoding succeeds, so a bad size or a failed encode leaves an existing file as it was.
 */
#include "engine/render/ImageFile.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {

Result<> WritePng(const std::filesystem::path& file, int width, int height,
                  const std::vector<uint8_t>& rgba) {
    // The casts come before the multiplication so that it is not done in int. A 2 by 3 image needs
    // exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        return Fail("cannot write " + file.string() + ": the image size does not match its pixels");
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
        return Fail("cannot write " + file.string() + ": the image cannot be encoded");
    // Every step is checked: a full disk fails the write or the close, never in silence.
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return Fail("cannot write " + file.string() + ": " + std::strerror(errno));
    const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size();
    // Kept now because fclose may overwrite errno.
    const int writeError = errno;
    // fclose comes first in the test so that the file is closed even after a short write.
    if (std::fclose(out) != 0 || !written)
        return Fail("cannot write " + file.string() + ": " +
                    std::strerror(written ? errno : writeError));
    return {};
}

}  // namespace engine
