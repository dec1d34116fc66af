/*
 * Turns one image entry of the asset list into a PNG. writeImageEntry reads the size, has
 * makeImage draw the picture, lets stampPictures draw other listed pictures over it, writes the
 * file and then declares the image. The raster is passed along by reference, so stamps land on the
 * finished picture, label and holes included. A step that fails ends the entry before
 * declareImage, so a picture that was not written is not declared.
 */
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/ImageKinds.h"
#include "tools/assetgen/PngWriter.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace assetgen {
namespace {

// Draws src scaled to width x height with its top-left corner at (x, y),
// over what is there.
void stampScaled(Raster &onto, const Raster &src, int x, int y, int width, int height)
{
    for (int dy = 0; dy < height; ++dy)
        for (int dx = 0; dx < width; ++dx) {
            // Pixels that fall outside the target are skipped, so a stamp may hang over an edge or
            // start at a negative position.
            const int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= onto.width || ty >= onto.height)
                continue;
            // Nearest-neighbour sampling: a 64 px wide source drawn 16 px wide reads column 12 for
            // dx = 3. As dx stays below width, the column stays below src.width.
            const Rgba s = src.get(dx * src.width / width, dy * src.height / height);
            const Rgba d = onto.get(tx, ty);
            auto mix = [&s](uint8_t under, uint8_t over) {
                return static_cast<uint8_t>((under * (255 - s.a) + over * s.a + 127) / 255);
            };
            // Taking the larger alpha means a stamp can make a clear pixel opaque but does not
            // thin out what is already there.
            onto.set(tx, ty, {mix(d.r, s.r), mix(d.g, s.g), mix(d.b, s.b), std::max(d.a, s.a)});
        }
}

// stamps=ID@x,y,side;...: other pictures of the list drawn small onto this
// one, such as the symbols a legend explains; ID@x,y,width,height keeps a
// picture that is not square in shape.
bool stampPictures(const AssetEntry &entry, const GeneratorContext &context, Raster &raster, std::string &error)
{
    std::istringstream list(entry.option("stamps"));
    for (std::string item; std::getline(list, item, ';');) {
        const size_t at = item.find('@');
        int x = 0, y = 0, side = 0, tall = 0;
        // The count of numbers read selects the form: three make a square, four give width and
        // height, and a missing @ counts as none.
        const int read =
            at == std::string::npos ? 0 : std::sscanf(item.c_str() + at + 1, "%d,%d,%d,%d", &x, &y, &side, &tall);
        if (read == 3)
            tall = side;
        if (read < 3 || side <= 0 || tall <= 0) {
            error = "stamps are ID@x,y,side or ID@x,y,width,height: " + item;
            return false;
        }
        const auto found = context.images.find(item.substr(0, at));
        int width = 0, height = 0;
        // An entry may not stamp itself. The other picture is made at its own listed size and then
        // scaled, so its label and margins shrink with it. It comes from makeImage, which does not
        // apply stamps, so stamps do not nest and two entries may stamp each other without endless
        // recursion.
        if (found == context.images.end() || found->second == &entry || found->second->fields.size() < 3 ||
            !parseSize(found->second->fields[2], width, height)) {
            error = "no picture to stamp: " + item.substr(0, at);
            return false;
        }
        Raster picture;
        if (!makeImage(*found->second, width, height, picture, error))
            return false;
        stampScaled(raster, picture, x, y, side, tall);
    }
    return true;
}

} // namespace

// image <id> <path> <WxH> <kind> [options]
bool writeImageEntry(const AssetEntry &entry, GeneratorContext &context)
{
    int width = 0, height = 0;
    if (!context.size(entry, 2, 4, "image <id> <path> <WxH> <kind>", width, height))
        return false;
    Raster raster;
    std::string error;
    if (!makeImage(entry, width, height, raster, error) || !stampPictures(entry, context, raster, error)) {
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
