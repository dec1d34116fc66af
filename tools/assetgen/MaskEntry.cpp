#include "tools/assetgen/Generator.h"
#include "tools/assetgen/ImageKinds.h"
#include "tools/assetgen/PngWriter.h"

namespace assetgen {

// mask <id> <path> <WxH> [of=<image id>] [mode=alphaimage|alphagrid] [shape=...]:
// an opaque picture whose red channel is the alpha of the image it belongs
// to (the whole image, or one cel of it for alphagrid).
bool writeMaskEntry(const AssetEntry &entry, GeneratorContext &context)
{
    int width = 0, height = 0;
    if (!context.size(entry, 2, 3, "mask <id> <path> <WxH>", width, height))
        return false;
    std::string mode = entry.option("mode", "alphaimage");
    if (mode != "alphaimage" && mode != "alphagrid") {
        context.fail(entry, "unknown mask mode " + mode);
        return false;
    }
    Raster mask;
    std::string error;
    if (!makeMask(entry, width, height, mask, error) ||
        !writePng(context.prepareOutput(entry.fields[1]), mask, false, error)) {
        context.fail(entry, error);
        return false;
    }
    // A mask of an image is declared on that image; one without is an alpha
    // companion file found beside its picture.
    if (entry.has("of")) {
        ManifestResource *image = context.manifest.find(entry.option("of"));
        if (!image) {
            context.fail(entry, "of= names no image declared before it");
            return false;
        }
        image->attributes.push_back({mode, entry.fields[1]});
    }
    return true;
}

} // namespace assetgen
