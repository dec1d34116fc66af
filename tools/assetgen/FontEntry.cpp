/*
 * Copies a font and its licence into the output, and adds the Font resource to the manifest after
 * both copies succeed, so a failed copy is not declared.
 */
#include "tools/assetgen/Generator.h"

#include <filesystem>

namespace assetgen {

namespace {
const char *const kFontLicence = "/usr/share/doc/fonts-dejavu-core/copyright";
} // namespace

// font <id> <file> [size=] [from=<folder>]: copies the TrueType file into
// fonts/ and the fonts' licence to fonts/LICENSE.
bool writeFontEntry(const AssetEntry &entry, GeneratorContext &context)
{
    if (entry.fields.size() < 2) {
        context.fail(entry, "expected: font <id> <file>");
        return false;
    }
    namespace fs = std::filesystem;
    // An absolute file name replaces the folder, as path's / operator does.
    fs::path source = fs::path(entry.option("from", kSystemFontFolder)) / entry.fields[1];
    std::error_code error;
    // Folders in the name are dropped: sub/A.ttf lands in fonts/A.ttf, the path the manifest
    // gives.
    fs::copy_file(source, context.prepareOutput("fonts/" + fs::path(entry.fields[1]).filename().string()),
                  fs::copy_options::overwrite_existing, error);
    // Skipped after a failure, since a second copy would overwrite the first error.
    if (!error)
        fs::copy_file(kFontLicence, context.prepareOutput("fonts/LICENSE"), fs::copy_options::overwrite_existing, error);
    if (error) {
        context.fail(entry, "cannot copy " + source.string() + " or its licence: " + error.message());
        return false;
    }
    ManifestResource &font = context.manifest.add("Font", entry.fields[0], entry);
    font.attributes = {{"path", "fonts/" + fs::path(entry.fields[1]).filename().string()}};
    if (entry.has("size"))
        font.attributes.push_back({"size", entry.option("size")});
    return true;
}

} // namespace assetgen
