#include "tools/assetgen/Generator.h"
#include "tools/assetgen/ImageKinds.h"
#include "tools/assetgen/JpegWriter.h"
#include "tools/assetgen/OutputFile.h"

namespace assetgen {

// jpeg <path> <WxH> <label> [quality=70] [colour=] [colour2=]: a gradient
// picture with its label, for wallpapers, splash screens and guide pages.
bool writeJpegEntry(const AssetEntry &entry, GeneratorContext &context)
{
    int width = 0, height = 0;
    if (!context.size(entry, 1, 3, "jpeg <path> <WxH> <label>", width, height))
        return false;
    AssetEntry picture = entry;
    picture.fields = {entry.fields[2], entry.fields[0], entry.fields[1], "gradient"};
    picture.options["label"] = entry.fields[2];
    Raster raster;
    std::vector<uint8_t> bytes;
    std::string error;
    JpegLayout layout;
    layout.quality = entry.intOption("quality", 70);
    if (!makeImage(picture, width, height, raster, error) || !encodeJpeg(raster, layout, bytes, error) ||
        !writeBytes(context.prepareOutput(entry.fields[0]), bytes, error)) {
        context.fail(entry, error);
        return false;
    }
    return true;
}

} // namespace assetgen
