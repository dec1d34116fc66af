#pragma once
// Runs the entries of the asset list and writes their files under the output folder.
#include "tools/assetgen/AssetDef.h"
#include "tools/assetgen/ManifestWriter.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

// Where the system keeps the fonts the sample game copies or renders.
inline constexpr const char *kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

struct GeneratorContext {
    std::string outDir;
    std::vector<std::string> errors;
    int filesWritten = 0;
    // Filled by the kinds that declare resources; written as
    // properties/invariant/resources.xml when not empty.
    Manifest manifest;
    // The list's image entries by id, for pictures that show others.
    std::map<std::string, const AssetEntry *> images;

    // Output path for a data-relative path; creates the parent folders.
    std::string prepareOutput(const std::string &relativePath);
    void fail(const AssetEntry &entry, const std::string &message);
    // Reads the "WxH" field at index of an entry that needs fieldCount fields;
    // a missing or bad field fails the entry with its usage line.
    bool size(const AssetEntry &entry, size_t index, size_t fieldCount, const char *usage, int &width, int &height);
};

using EntryWriter = std::function<bool(const AssetEntry &, GeneratorContext &)>;

// The writers by entry kind. Each kind lives in its own file.
const std::map<std::string, EntryWriter> &entryWriters();

// Runs every entry, then writes the manifest; returns false when anything failed.
bool generate(const std::vector<AssetEntry> &entries, GeneratorContext &context);

// The manifest element of an image or cel entry: its path and the options
// that are resource attributes.
void declareImage(const AssetEntry &entry, GeneratorContext &context);

// Kind writers.
bool writeImageEntry(const AssetEntry &entry, GeneratorContext &context);
bool writeCelEntry(const AssetEntry &entry, GeneratorContext &context);
bool writeButtonsEntry(const AssetEntry &entry, GeneratorContext &context);
bool writeMaskEntry(const AssetEntry &entry, GeneratorContext &context);
bool writeJpegEntry(const AssetEntry &entry, GeneratorContext &context);
bool writeFontEntry(const AssetEntry &entry, GeneratorContext &context);
bool writeDidorFontEntry(const AssetEntry &entry, GeneratorContext &context);
bool writeFixtureEntry(const AssetEntry &entry, GeneratorContext &context);
bool writeSoundEntry(const AssetEntry &entry, GeneratorContext &context);
bool writeMusicEntry(const AssetEntry &entry, GeneratorContext &context);
bool writeCursorEntry(const AssetEntry &entry, GeneratorContext &context);
bool writeVideoEntry(const AssetEntry &entry, GeneratorContext &context);
bool writeBlobEntry(const AssetEntry &entry, GeneratorContext &context);

} // namespace assetgen
