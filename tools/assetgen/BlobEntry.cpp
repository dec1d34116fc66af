#include "tools/assetgen/Generator.h"
#include "tools/assetgen/OutputFile.h"
#include "tools/assetgen/Raster.h"

#include <random>

namespace assetgen {

// blob <path> from=empty|garbage [size=4096]: files that readers must refuse.
// Garbage is fixed-seed random bytes.
bool writeBlobEntry(const AssetEntry &entry, GeneratorContext &context)
{
    const std::string from = entry.option("from");
    const int size = entry.intOption("size", 4096);
    if ((from != "empty" && from != "garbage") || size < 0) {
        context.fail(entry, "expected: blob <path> from=empty|garbage [size=]");
        return false;
    }
    std::vector<uint8_t> bytes;
    if (from == "garbage") {
        std::mt19937 random(hashText(entry.fields[0]));
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<uint8_t>(random() & 0xFF));
    }
    std::string error;
    if (!writeBytes(context.prepareOutput(entry.fields[0]), bytes, error)) {
        context.fail(entry, error);
        return false;
    }
    return true;
}

} // namespace assetgen
