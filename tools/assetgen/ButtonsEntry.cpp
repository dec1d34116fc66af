#include "tools/assetgen/Generator.h"
#include "tools/assetgen/ImageKinds.h"
#include "tools/assetgen/PngWriter.h"

#include <cctype>
#include <sstream>

namespace assetgen {
namespace {

// The look of one button state, made from the normal picture.
bool stateLook(const std::string &state, const Raster &normal, Raster &out)
{
    out = normal;
    if (state == "N")
        return true;
    for (int y = 0; y < normal.height; ++y)
        for (int x = 0; x < normal.width; ++x) {
            Rgba c = normal.get(x, y);
            if (state == "A") { // hovered: lighter
                out.set(x, y, shade(c, 40));
            } else if (state == "P") { // pressed: darker and pushed 2 px right and down
                Rgba from = x >= 2 && y >= 2 ? normal.get(x - 2, y - 2) : Rgba{c.r, c.g, c.b, 0};
                out.set(x, y, shade(from, -40));
            } else if (state == "D") { // disabled: grey at half alpha
                uint8_t grey = static_cast<uint8_t>((c.r * 299 + c.g * 587 + c.b * 114) / 1000);
                out.set(x, y, {grey, grey, grey, static_cast<uint8_t>(c.a / 2)});
            } else {
                return false;
            }
        }
    return true;
}

} // namespace

// buttons <base-id> <path-base> <WxH> [states=N,A,P,D] [shape=...]: one
// picture per state, id <base-id>_<state>, file <path-base>_<state>.png.
bool writeButtonsEntry(const AssetEntry &entry, GeneratorContext &context)
{
    int width = 0, height = 0;
    if (!context.size(entry, 2, 3, "buttons <base-id> <path-base> <WxH>", width, height))
        return false;
    const std::string &id = entry.fields[0];
    AssetEntry base = entry;
    base.fields = {id, entry.fields[1], entry.fields[2], "shape"};
    if (!entry.has("colour")) // every state shares the hue of the base id
        base.options["colour"] = formatColour(colourFromId(id));
    Raster normal;
    std::string error;
    if (!makeImage(base, width, height, normal, error)) {
        context.fail(entry, error);
        return false;
    }
    std::istringstream states(entry.option("states", "N,A,P,D"));
    for (std::string state; std::getline(states, state, ',');) {
        Raster look;
        if (!stateLook(state, normal, look)) {
            context.fail(entry, "unknown button state " + state);
            return false;
        }
        std::string suffix = state;
        for (char &c : suffix)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!writePng(context.prepareOutput(entry.fields[1] + "_" + suffix + ".png"), look, true, error)) {
            context.fail(entry, error);
            return false;
        }
        context.manifest.add("Image", id + "_" + state, entry).attributes = {
            {"path", entry.fields[1] + "_" + suffix + ".png"}};
    }
    return true;
}

} // namespace assetgen
