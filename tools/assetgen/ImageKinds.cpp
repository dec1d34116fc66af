/*
 * Draws placeholder pictures and masks pixel by pixel from an entry's options. makeImage picks a
 * drawing routine by kind, then runs the shared passes in a fixed order: channels, label, top
 * band, holes. Shapes, spotlights and masks share one geometry: shapeFrame turns the shape and
 * margin options into a ShapeFrame, whose inside test maps pixels to the unit square of
 * insideShape. Routines that can meet a bad option return false with a message in error, which
 * makeImage and makeMask hand on.
 */
#include "tools/assetgen/ImageKinds.h"

#include "tools/assetgen/CursorShapes.h"
#include "tools/assetgen/Label.h"

#include <algorithm>
#include <sstream>
#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

// The colour made from the id is the starting value and stays when the option's text is empty, so
// a picture without a colour option still has a repeatable colour.
Rgba baseColour(const AssetEntry &entry, const std::string &key, const std::string &id)
{
    Rgba c = colourFromId(id);
    std::string text = entry.option(key);
    if (!text.empty())
        parseColour(text, c);
    return c;
}

void drawFlat(Raster &r, Rgba c)
{
    Rgba border = shade(c, -60);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            bool edge = x == 0 || y == 0 || x == r.width - 1 || y == r.height - 1;
            r.set(x, y, edge ? border : c);
        }
}

// A flat picture's bottom rows (footer=) in its second colour: a band for
// words in a light ink.
void drawFooter(Raster &r, const AssetEntry &entry, Rgba colour)
{
    // Runs after drawFlat and leaves the last row and the outer columns alone, so the border stays
    // visible there: footer=10 on a picture 100 high paints rows 90 to 98.
    const int rows = std::clamp(entry.intOption("footer", 0), 0, r.height);
    for (int y = r.height - rows; y < r.height - 1; ++y)
        for (int x = 1; x < r.width - 1; ++x)
            r.set(x, y, colour);
}

// Grid lines carry their coordinate, so positions can be read off screenshots.
void drawGridNumbers(Raster &r, int grid, Rgba ink)
{
    // Numbering starts at the first line after the edge. The grid must be positive or these loops
    // would not advance; drawGradient checks that before calling.
    for (int x = grid; x < r.width; x += grid)
        drawText(r, std::to_string(x), x + 3, 3, 12, ink);
    for (int y = grid; y < r.height; y += grid)
        drawText(r, std::to_string(y), 3, y + 3, 12, ink);
}

void drawGradient(Raster &r, Rgba top, Rgba bottom, int grid)
{
    for (int y = 0; y < r.height; ++y) {
        // A picture one row high would divide by zero, so it takes the top colour. Otherwise t
        // runs from 0 in the first row to 1 in the last: with five rows and a channel going from
        // 200 to 120, row 1 has t = 0.25 and gets 180.
        double t = r.height > 1 ? double(y) / (r.height - 1) : 0;
        Rgba c{uint8_t(std::lround(top.r + (bottom.r - top.r) * t)), uint8_t(std::lround(top.g + (bottom.g - top.g) * t)),
               uint8_t(std::lround(top.b + (bottom.b - top.b) * t)), 255};
        for (int x = 0; x < r.width; ++x) {
            bool line = grid > 0 && (x % grid == 0 || y % grid == 0);
            r.set(x, y, line ? shade(c, 50) : c);
        }
    }
    if (grid > 0)
        drawGridNumbers(r, grid, shade(top, 90));
}

// Inside test of a shape in the unit square [-1,1]^2.
bool insideShape(const std::string &shape, double u, double v)
{
    double d = std::sqrt(u * u + v * v);
    if (shape == "ellipse")
        return d <= 1.0;
    if (shape == "diamond")
        return std::fabs(u) + std::fabs(v) <= 1.0;
    if (shape == "ring")
        return d <= 1.0 && (d >= 0.55 || d <= 0.2); // the centre stays opaque for hit tests
    // A shaft up to u = 0.2, then a head whose half-height falls from 1 at u = 0.2 to 0 at the
    // tip, u = 1; at u = 0.6 it is 0.5.
    if (shape == "arrow")
        return (v >= -0.3 && v <= 0.3 && u <= 0.2) || (u > 0.2 && std::fabs(v) <= 1.0 - (u - 0.2) / 0.8);
    if (shape == "arrowleft")
        return insideShape("arrow", -u, v);
    if (shape == "hollow") // a round frame: the middle stays clear for what it holds
        return d <= 1.0 && d >= 0.78;
    if (shape == "star") {
        double angle = std::atan2(v, u);
        // The cosine's absolute value repeats every 72 degrees, which gives five points: radius 1
        // at angle 0, so one point faces right, and 0.55 in the notch at 36 degrees.
        double radius = 0.55 + 0.45 * std::fabs(std::cos(2.5 * angle));
        return d <= radius;
    }
    return std::fabs(u) <= 1.0 && std::fabs(v) <= 1.0; // rect
}

// The shape option and its margin placed in a picture of width x height.
struct ShapeFrame {
    std::string shape;
    double halfW = 0, halfH = 0, centreX = 0, centreY = 0;

    // Maps picture coordinates to the unit square around the centre. A scale above 1 pushes the
    // point outwards, which equals testing against a smaller shape; drawShape finds its rim that
    // way.
    bool inside(double x, double y, double scale = 1.0) const
    {
        return insideShape(shape, (x - centreX) / halfW * scale, (y - centreY) / halfH * scale);
    }
};

// Fills frame from the shape and margin options, with fallback as the shape when none is given. A
// name missing from the known list is an error here, because insideShape would treat it as a
// rectangle; a new shape therefore has to be added in both places.
bool shapeFrame(const AssetEntry &entry, int width, int height, const std::string &fallback, ShapeFrame &frame,
                std::string &error)
{
    frame.shape = entry.option("shape", fallback);
    static const char *known[] = {"rect", "ellipse", "diamond", "ring", "arrow", "arrowleft", "hollow", "star"};
    // Pictures of one family that must tell apart (inventory items) take
    // their shape from their id, as they take their colour.
    if (frame.shape == "byid") {
        // The hash picks by position, so an id keeps its shape from run to run, while reordering
        // or extending this list changes the shapes of existing ids.
        static const char *distinct[] = {"rect", "ellipse", "diamond", "star", "ring"};
        frame.shape = distinct[hashText(entry.fields[0] + "#shape") % std::size(distinct)];
    }
    if (std::none_of(std::begin(known), std::end(known), [&](const char *k) { return frame.shape == k; })) {
        error = "unknown shape " + frame.shape;
        return false;
    }
    int smaller = std::min(width, height);
    std::string marginText = entry.option("margin");
    // The default margin is 15 % of the smaller side. The option gives pixels, or a share of the
    // smaller side when it ends in %: margin=10% on 200 x 100 is 10 pixels, so halfW is 90 and
    // halfH is 40.
    int margin = static_cast<int>(smaller * 0.15);
    if (!marginText.empty())
        margin = marginText.back() == '%' ? smaller * std::atoi(marginText.c_str()) / 100 : std::atoi(marginText.c_str());
    // Keeps a large margin from swallowing the shape: with a smaller side of 100 it stays within 1
    // to 49, which leaves half extents of at least 1.
    margin = std::clamp(margin, 1, std::max(1, smaller / 2 - 1));
    frame.halfW = (width - 2.0 * margin) / 2;
    frame.halfH = (height - 2.0 * margin) / 2;
    frame.centreX = width / 2.0;
    frame.centreY = height / 2.0;
    return true;
}

// Paints just the pixels whose centre lies inside the shape; the rest keep the transparent fill
// makeImage gave the raster.
bool drawShape(Raster &r, Rgba c, const AssetEntry &entry, std::string &error)
{
    ShapeFrame frame;
    if (!shapeFrame(entry, r.width, r.height, "rect", frame, error))
        return false;
    Rgba edge = shade(c, -50);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            if (!frame.inside(x + 0.5, y + 0.5))
                continue;
            // A pixel inside the shape that drops out when its distance from the centre grows by 6
            // % belongs to the rim. On a rectangle with halfW 50 the side rims begin about 47.2
            // pixels from the centre.
            bool rim = !frame.inside(x + 0.5, y + 0.5, 1.06);
            r.set(x, y, rim ? edge : c);
        }
    return true;
}

// Alpha falls in a straight line from the centre to zero on the ellipse that touches the picture's
// edges; halfway out it is 128. The corners beyond the ellipse are clamped to zero.
void drawGlow(Raster &r, Rgba c)
{
    double cx = r.width / 2.0, cy = r.height / 2.0;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            double u = (x + 0.5 - cx) / cx, v = (y + 0.5 - cy) / cy;
            double t = std::max(0.0, 1.0 - std::sqrt(u * u + v * v));
            Rgba p = c;
            p.a = static_cast<uint8_t>(std::lround(255 * t));
            r.set(x, y, p);
        }
}

// How many of 4 x 4 samples of the pixel (x, y) lie inside the frame's
// shape (0 to 16): soft edges.
int shapeHits(const ShapeFrame &frame, int x, int y)
{
    int hits = 0;
    // The samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel in both directions, so they are spread
    // evenly about its centre.
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            hits += frame.inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
    return hits;
}

// The colour everywhere but a soft-edged hole of the shape: a spotlight.
bool drawSpotlight(Raster &r, Rgba c, const AssetEntry &entry, std::string &error)
{
    ShapeFrame frame;
    if (!shapeFrame(entry, r.width, r.height, "ellipse", frame, error))
        return false;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            Rgba p = c;
            // Coverage is inverted: 16 hits give alpha 0, none give the colour's full alpha, and 4
            // hits with an alpha of 255 give 191.
            p.a = static_cast<uint8_t>(c.a * (16 - shapeHits(frame, x, y)) / 16);
            r.set(x, y, p);
        }
    return true;
}

// A panel's top rows (band=) are clear but for a tab (tab=, its width) in
// their middle, where the panel names what it shows.
void clearTopBand(Raster &r, const AssetEntry &entry)
{
    const int band = std::clamp(entry.intOption("band", 0), 0, r.height);
    // The tab is measured from pixel centres: tab=20 on a picture 100 wide keeps columns 40 to 59.
    // With a tab of 0 the comparison cannot hold, so the whole band is cleared.
    const double halfTab = entry.intOption("tab", 0) / 2.0;
    for (int y = 0; y < band; ++y)
        for (int x = 0; x < r.width; ++x) {
            if (std::fabs(x + 0.5 - r.width / 2.0) < halfTab)
                continue;
            Rgba p = r.get(x, y);
            p.a = 0;
            r.set(x, y, p);
        }
}

// Rectangles a frame leaves clear (holes=x,y,w,h;x,y,w,h) for what is drawn
// under it; a malformed rectangle is an error.
bool clearHoles(Raster &r, const AssetEntry &entry, std::string &error)
{
    std::istringstream list(entry.option("holes"));
    std::string hole;
    while (std::getline(list, hole, ';')) {
        int hx = 0, hy = 0, hw = 0, hh = 0;
        if (std::sscanf(hole.c_str(), "%d,%d,%d,%d", &hx, &hy, &hw, &hh) != 4 || hw < 0 || hh < 0) {
            error = "malformed hole " + hole;
            return false;
        }
        // The rectangle is clipped to the picture, so holes may reach over the edges. 10,10,20,5
        // clears columns 10 to 29 and rows 10 to 14; a width or height of 0 clears nothing.
        for (int y = std::max(hy, 0); y < std::min(hy + hh, r.height); ++y)
            for (int x = std::max(hx, 0); x < std::min(hx + hw, r.width); ++x) {
                Rgba p = r.get(x, y);
                p.a = 0;
                r.set(x, y, p);
            }
    }
    return true;
}

// A pointer shape (shape=) scaled by scale= with its tip on the picture's
// hot spot (hotspot=x,y), where the game's cursor puts the pointer: the
// colour inside a black rim, transparent elsewhere.
bool drawPointer(Raster &r, Rgba c, const AssetEntry &entry, std::string &error)
{
    const auto found = cursorShapes().find(entry.option("shape", "arrow"));
    if (found == cursorShapes().end()) {
        error = "unknown pointer shape " + entry.option("shape");
        return false;
    }
    int hotX = 0, hotY = 0;
    if (std::sscanf(entry.option("hotspot", "0,0").c_str(), "%d,%d", &hotX, &hotY) != 2 || hotX < 0 || hotY < 0 ||
        hotX >= r.width || hotY >= r.height) {
        error = "hotspot must be x,y inside the picture";
        return false;
    }
    const CursorShape &shape = found->second;
    const double scale = entry.doubleOption("scale", 1.0);
    // Goes backwards from the picture to the shape's own coordinates, with the hot spot landing on
    // the tip: at scale 2, a point 4 pixels right of the hot spot is tested 2 units right of the
    // tip.
    auto inside = [&](double x, double y) {
        return shape.inside((x - hotX) / scale + shape.tipX, (y - hotY) / scale + shape.tipY);
    };
    const double rim = std::max(1.0, scale);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            if (inside(cx, cy)) {
                r.set(x, y, c);
                continue;
            }
            // A pixel outside the shape is rim if one of eight points around it, 45 degrees apart
            // at the rim's distance, is inside. The rim thus grows outwards and leaves the
            // coloured shape at its full size.
            for (int n = 0; n < 8; ++n) {
                const double angle = n * 0.785398;
                if (inside(cx + rim * std::cos(angle), cy + rim * std::sin(angle))) {
                    r.set(x, y, {0, 0, 0, 255});
                    break;
                }
            }
        }
    return true;
}

// channels=x,y,SIDES,length;...: dark bands 20 px wide from (x, y) towards
// the named sides (U, R, D, L), length pixels long, over the opaque part of
// the picture: the paths of a puzzle whose pieces must join.
bool drawChannels(Raster &r, const AssetEntry &entry, Rgba c, std::string &error)
{
    constexpr int kHalfWidth = 10;
    const Rgba ink = shade(c, -90);
    std::string list = entry.option("channels");
    for (size_t start = 0; start < list.size();) {
        size_t end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        // A trailing semicolon is harmless because the loop then ends, but an empty item between
        // two semicolons fails the parse below.
        const std::string item = list.substr(start, end - start);
        start = end + 1;
        int x = 0, y = 0, length = 0;
        char sides[5] = {};
        // At most four letters are read, which with the terminator fills sides exactly. Widening
        // the limit means enlarging the array too.
        if (std::sscanf(item.c_str(), "%d,%d,%4[URDL],%d", &x, &y, sides, &length) != 4 || length <= 0) {
            error = "channels are x,y,SIDES,length with SIDES of U, R, D, L: " + item;
            return false;
        }
        for (const char *side = sides; *side; ++side) {
            const int dx = *side == 'R' ? 1 : *side == 'L' ? -1 : 0;
            const int dy = *side == 'D' ? 1 : *side == 'U' ? -1 : 0;
            // Starting half a width behind the point makes bands from one point overlap in a
            // filled joint instead of leaving a notched corner. From (50, 50), side R with length
            // 30 covers columns 40 to 80 and rows 40 to 59.
            for (int along = -kHalfWidth; along <= length; ++along)
                for (int across = -kHalfWidth; across < kHalfWidth; ++across) {
                    const int px = x + dx * along + dy * across, py = y + dy * along + dx * across;
                    // Skipping clear pixels keeps a band within the outline of the piece it is
                    // drawn on.
                    if (px < 0 || py < 0 || px >= r.width || py >= r.height || r.get(px, py).a == 0)
                        continue;
                    r.set(px, py, ink);
                }
        }
    }
    return true;
}

// Shared by makeImage and carriesLargeId, so what is drawn and what is reported about the id
// follow the same list of kinds.
bool labelledKind(const std::string &kind)
{
    return kind == "flat" || kind == "gradient" || kind == "shape";
}

// The words a picture shows: its id unless "label=" sets others, which
// write their blanks as underscores (a blank ends an option).
std::string labelText(const AssetEntry &entry)
{
    // A label option that is present but empty gives empty text, for which drawCentredLabel draws
    // nothing and still succeeds; that is how a picture goes without words.
    if (!entry.has("label"))
        return entry.fields[0];
    std::string text = entry.option("label");
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

bool idInCorner(const AssetEntry &entry)
{
    return entry.option("idtext") == "corner";
}

} // namespace

// The kind test applies to image entries alone; entries of other kinds are judged by their label
// and idtext options. A missing kind counts as flat, as in makeImage.
bool carriesLargeId(const AssetEntry &entry)
{
    if (entry.kind == "image" && !labelledKind(entry.fields.size() > 3 ? entry.fields[3] : "flat"))
        return false;
    return !idInCorner(entry) && entry.option("label", entry.fields[0]) == entry.fields[0];
}

bool makeMask(const AssetEntry &entry, int width, int height, Raster &out, std::string &error)
{
    ShapeFrame frame;
    if (!shapeFrame(entry, width, height, "ellipse", frame, error))
        return false;
    out = Raster(width, height, {0, 0, 0, 255});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Scales 0 to 16 hits to 0 to 255: a pixel fully inside becomes 255, one half covered
            // 127.
            uint8_t v = static_cast<uint8_t>(shapeHits(frame, x, y) * 255 / 16);
            out.set(x, y, {v, v, v, 255});
        }
    return true;
}

// Replaces out with a new raster, so nothing the caller had in it survives. On failure out may
// hold a half-finished picture that should not be used.
bool makeImage(const AssetEntry &entry, int width, int height, Raster &out, std::string &error)
{
    const std::string &id = entry.fields[0];
    const std::string kind = entry.fields.size() > 3 ? entry.fields[3] : "flat";
    Rgba c = baseColour(entry, "colour", id);
    if (kind == "flat") {
        out = Raster(width, height, c);
        drawFlat(out, c);
        drawFooter(out, entry, baseColour(entry, "colour2", id));
    } else if (kind == "gradient") {
        out = Raster(width, height, c);
        Rgba bottom = entry.has("colour2") ? baseColour(entry, "colour2", id) : shade(c, -80);
        drawGradient(out, c, bottom, entry.intOption("grid", 0));
    } else if (kind == "shape") {
        // Transparent, but already in the shape's colour, so the clear pixels around the shape
        // carry no foreign colour.
        out = Raster(width, height, {c.r, c.g, c.b, 0});
        if (!drawShape(out, c, entry, error))
            return false;
    } else if (kind == "spotlight") {
        out = Raster(width, height, c);
        if (!drawSpotlight(out, c, entry, error))
            return false;
    } else if (kind == "pointer") {
        out = Raster(width, height, {c.r, c.g, c.b, 0});
        if (!drawPointer(out, c, entry, error))
            return false;
    } else if (kind == "glow") {
        out = Raster(width, height, {255, 255, 255, 0});
        // A glow is white unless a colour is set; the colour made from the id is not used here.
        drawGlow(out, entry.has("colour") ? c : Rgba{255, 255, 255, 255});
    } else if (kind == "stub") {
        // A stub ignores the requested size, so callers must take the dimensions from the raster
        // and not from the entry.
        out = Raster(4, 4, {255, 0, 255, 255});
    } else {
        error = "unknown image kind " + kind;
        return false;
    }
    // Channels go before the label so that the words stay readable on top of them.
    if (!drawChannels(out, entry, c, error))
        return false;
    if (labelledKind(kind)) {
        // The corner tag takes its ink from a pixel near the bottom-left, where it will stand,
        // because a footer or gradient can differ there from the main colour.
        const bool drawn = idInCorner(entry) ? drawCornerTag(out, id, out.get(2, out.height - 3))
                                             : drawCentredLabel(out, labelText(entry), 32, c);
        if (!drawn) {
            error = std::string("cannot load the label font ") + kLabelFontPath;
            return false;
        }
    }
    // Clearing comes last because it must also cut through labels and channels. Text leaves alpha
    // as it is, but channels skip clear pixels, so clearing earlier would change what they cover.
    clearTopBand(out, entry);
    return clearHoles(out, entry, error);
}

} // namespace assetgen
