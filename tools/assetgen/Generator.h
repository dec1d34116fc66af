#pragma once
// Runs the entries of the asset list and writes their files under the output folder.
#include "tools/assetgen/AssetDef.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct GeneratorContext {
    std::string outDir;
    std::vector<std::string> errors;
    int filesWritten = 0;

    // Output path for a data-relative path; creates the parent folders.
    std::string prepareOutput(const std::string &relativePath);
    void fail(const AssetEntry &entry, const std::string &message);
};

using EntryWriter = std::function<bool(const AssetEntry &, GeneratorContext &)>;

// The writers by entry kind. Each kind lives in its own file.
const std::map<std::string, EntryWriter> &entryWriters();

// Runs every entry; returns false when any entry failed.
bool generate(const std::vector<AssetEntry> &entries, GeneratorContext &context);

// Kind writers.
bool writeImageEntry(const AssetEntry &entry, GeneratorContext &context);
bool writeSoundEntry(const AssetEntry &entry, GeneratorContext &context);
bool writeMusicEntry(const AssetEntry &entry, GeneratorContext &context);
bool writeCursorEntry(const AssetEntry &entry, GeneratorContext &context);

} // namespace assetgen
