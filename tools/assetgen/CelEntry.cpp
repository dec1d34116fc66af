#include "tools/assetgen/Generator.h"
#include "tools/assetgen/ImageKinds.h"
#include "tools/assetgen/PngWriter.h"

#include <algorithm>

namespace assetgen {

// cel <id> <path> <WxH> [kind] rows= cols= [total=]: a sheet of rows x cols
// cels, each a picture of its own hue carrying its cel number (from 0). A
// colour= or label= given to the sheet holds for every cel, for sheets that
// must not read as numbered discs (the glint, a sparkle wherever it shows).
bool writeCelEntry(const AssetEntry &entry, GeneratorContext &context)
{
    int width = 0, height = 0;
    if (!context.size(entry, 2, 3, "cel <id> <path> <WxH> rows=<n> cols=<n>", width, height))
        return false;
    int rows = entry.intOption("rows", 1), cols = entry.intOption("cols", 1);
    if (rows < 1 || cols < 1 || width % cols != 0 || height % rows != 0) {
        context.fail(entry, "the sheet size must divide by rows and cols");
        return false;
    }
    int count = std::min(entry.intOption("total", rows * cols), rows * cols);
    int celWidth = width / cols, celHeight = height / rows;
    int hue = static_cast<int>(hashText(entry.fields[0]) % 360);
    Raster sheet(width, height);
    for (int i = 0; i < count; ++i) {
        AssetEntry cel = entry;
        cel.fields = {entry.fields[0], entry.fields[1], entry.fields[2], entry.fields.size() > 3 ? entry.fields[3] : "shape"};
        if (!entry.has("colour"))
            cel.options["colour"] = formatColour(colourFromHue(hue + i * 360 / count));
        if (!entry.has("label"))
            cel.options["label"] = std::to_string(i);
        if (!cel.has("shape"))
            cel.options["shape"] = "ellipse";
        Raster picture;
        std::string error;
        if (!makeImage(cel, celWidth, celHeight, picture, error)) {
            context.fail(entry, error);
            return false;
        }
        int left = (i % cols) * celWidth, top = (i / cols) * celHeight;
        for (int y = 0; y < celHeight; ++y)
            for (int x = 0; x < celWidth; ++x)
                sheet.set(left + x, top + y, picture.get(x, y));
    }
    std::string error;
    if (!writePng(context.prepareOutput(entry.fields[1]), sheet, true, error)) {
        context.fail(entry, error);
        return false;
    }
    declareImage(entry, context);
    return true;
}

} // namespace assetgen
