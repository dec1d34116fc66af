// Opens arbitrary bytes as a font file and measures and lays out text with
// it, as a font named by the data would be.
#include "engine/text/KTrueText.h"
#include "platform/fs/PathResolver.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

std::string fontPath()
{
    static const std::string path = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path();
        platform::fs::dataPathResolver().addRoot(folder.string());
        // The program's own small set keeps each run short; wide text is read as code points.
        setTextCharacterSet(nullptr);
        return (folder / ("truetype_font_fuzz_" + std::to_string(std::random_device{}()) + ".ttf")).string();
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string path = fontPath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }
    KTrueText face(path.c_str());
    // The size comes from the last byte: a font's first bytes are its fixed
    // header, which would pin every real font to one size.
    face.setSize(size > 0 ? 6 + data[size - 1] % 40 : 12);
    face.getHeight();
    face.getStringWidth("Hello, World", 0, 1, 0);
    face.getMultilineHeight(L"Hello\nWorld", 0, 40, 0, 3, 0, -1);
    std::filesystem::remove(path);
    return 0;
}
