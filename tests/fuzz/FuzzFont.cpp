// Any bytes in place of the DejaVu font, through the atlas that checks and bakes it: a damaged
// font is refused, one that passes the check is read by stb_truetype within its bytes.
#include "render/gl/FontAtlas.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file =
        fuzz::WriteFile(fuzz::Folder() / "font.ttf", fuzz::Text(data, size));
    engine::FontAtlas atlas;
    if (!atlas.Load(file, file)) return 0;
    while (atlas.BakeAhead(64)) continue;  // every field, as the frames bake them
    return 0;
}
