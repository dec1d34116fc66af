#include "tools/assetgen/Generator.h"

#include <filesystem>

namespace assetgen {

std::string GeneratorContext::prepareOutput(const std::string &relativePath)
{
    std::filesystem::path path = std::filesystem::path(outDir) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    ++filesWritten;
    return path.string();
}

void GeneratorContext::fail(const AssetEntry &entry, const std::string &message)
{
    errors.push_back("line " + std::to_string(entry.line) + ": " + entry.kind + " " +
                     (entry.fields.empty() ? "" : entry.fields[0]) + ": " + message);
}

const std::map<std::string, EntryWriter> &entryWriters()
{
    static const std::map<std::string, EntryWriter> writers = {
        {"image", writeImageEntry},
        {"sound", writeSoundEntry},
        {"music", writeMusicEntry},
        {"cursor", writeCursorEntry},
    };
    return writers;
}

bool generate(const std::vector<AssetEntry> &entries, GeneratorContext &context)
{
    const auto &writers = entryWriters();
    bool ok = true;
    for (const auto &entry : entries) {
        auto it = writers.find(entry.kind);
        if (it == writers.end()) {
            context.fail(entry, "unknown entry kind");
            ok = false;
            continue;
        }
        if (!it->second(entry, context))
            ok = false;
    }
    return ok;
}

} // namespace assetgen
