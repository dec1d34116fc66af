#include "tools/assetgen/Generator.h"
#include "tools/assetgen/ImageKinds.h"
#include "tools/assetgen/PngWriter.h"

namespace assetgen {

// image <id> <path> <WxH> <kind> [options]
bool writeImageEntry(const AssetEntry &entry, GeneratorContext &context)
{
    int width = 0, height = 0;
    if (!context.size(entry, 2, 4, "image <id> <path> <WxH> <kind>", width, height))
        return false;
    Raster raster;
    std::string error;
    if (!makeImage(entry, width, height, raster, error)) {
        context.fail(entry, error);
        return false;
    }
    if (!writePng(context.prepareOutput(entry.fields[1]), raster, !entry.has("noalpha") && raster.hasTransparency(),
                  error)) {
        context.fail(entry, error);
        return false;
    }
    declareImage(entry, context);
    return true;
}

} // namespace assetgen
