/*
 * Drives a run: each entry goes to the writer registered for its kind, and the manifest the
 * writers filled is saved last. The context carries what they share: output folder, file count,
 * errors, image index and manifest. A writer that returns false does not stop the run, so one pass
 * can report several bad entries.
 */
#include "tools/assetgen/Generator.h"

#include "tools/assetgen/OutputFile.h"

#include <filesystem>

namespace assetgen {

std::string GeneratorContext::prepareOutput(const std::string &relativePath)
{
    std::filesystem::path path = std::filesystem::path(outDir) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    // Counted when the path is handed out, before the caller writes to it.
    ++filesWritten;
    return path.string();
}

void GeneratorContext::fail(const AssetEntry &entry, const std::string &message)
{
    // An entry may fail for having no fields, so the first one is not assumed.
    errors.push_back("line " + std::to_string(entry.line) + ": " + entry.kind + " " +
                     (entry.fields.empty() ? "" : entry.fields[0]) + ": " + message);
}

bool GeneratorContext::size(const AssetEntry &entry, size_t index, size_t fieldCount, const char *usage, int &width,
                            int &height)
{
    if (entry.fields.size() >= fieldCount && parseSize(entry.fields[index], width, height))
        return true;
    fail(entry, std::string("expected: ") + usage);
    return false;
}

const std::map<std::string, EntryWriter> &entryWriters()
{
    // Built on the first call and then shared, so the returned reference stays valid.
    static const std::map<std::string, EntryWriter> writers = {
        {"image", writeImageEntry},
        {"cel", writeCelEntry},
        {"buttons", writeButtonsEntry},
        {"mask", writeMaskEntry},
        {"jpeg", writeJpegEntry},
        {"font", writeFontEntry},
        {"didorfont", writeDidorFontEntry},
        {"fixture", writeFixtureEntry},
        {"sound", writeSoundEntry},
        {"music", writeMusicEntry},
        {"cursor", writeCursorEntry},
        {"video", writeVideoEntry},
        {"blob", writeBlobEntry},
    };
    return writers;
}

void declareImage(const AssetEntry &entry, GeneratorContext &context)
{
    // The entry must have at least two fields, id and path; callers check that first.
    ManifestResource &image = context.manifest.add("Image", entry.fields[0], entry);
    image.attributes = {{"path", entry.fields[1]}};
    if (entry.has("noalpha")) // read by its presence alone
        image.attributes.push_back({"noalpha", "1"});
    // Options that are absent are left out instead of being written with a default.
    for (const char *name : {"rows", "cols", "total", "anim", "framedelay", "begindelay", "enddelay", "wrapmode", "x", "y"})
        if (entry.has(name))
            image.attributes.push_back({name, entry.option(name)});
}

bool generate(const std::vector<AssetEntry> &entries, GeneratorContext &context)
{
    const auto &writers = entryWriters();
    // Indexed before any writer runs, so an entry can refer to an image further down the list. A
    // repeated id keeps the last entry. The pointers lead into entries, which must outlive their
    // use.
    for (const auto &entry : entries)
        if (entry.kind == "image" && !entry.fields.empty())
            context.images[entry.fields[0]] = &entry;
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
    // Written even when some entries failed, with whatever resources were added.
    if (!context.manifest.empty()) {
        const std::string text = context.manifest.text();
        std::string error;
        if (!writeBytes(context.prepareOutput("properties/invariant/resources.xml"),
                        std::vector<uint8_t>(text.begin(), text.end()), error)) {
            context.errors.push_back("resources.xml: " + error);
            ok = false;
        }
    }
    return ok;
}

} // namespace assetgen
