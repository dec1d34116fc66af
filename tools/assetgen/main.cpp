// assetgen <assets.def> <output folder>
// Writes the sample game's generated files. Output is deterministic.
#include "tools/assetgen/AssetDef.h"
#include "tools/assetgen/Generator.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// Returns 2 for a wrong call, 1 when the list cannot be read or anything in it failed, and 0 only
// when every line was parsed and generated.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen <assets.def> <output folder>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    std::vector<assetgen::ParseError> parseErrors;
    // Parse errors do not end the run: the entries that were returned are still generated, so
    // files may have been written even though the exit status reports a failure.
    auto entries = assetgen::parseAssetDef(text.str(), parseErrors);
    for (const auto &e : parseErrors)
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], e.line, e.message.c_str());

    assetgen::GeneratorContext context;
    context.outDir = argv[2];
    bool ok = assetgen::generate(entries, context);
    for (const auto &e : context.errors)
        std::fprintf(stderr, "%s: %s\n", argv[1], e.c_str());
    std::printf("assetgen: %d files written\n", context.filesWritten);
    return ok && parseErrors.empty() ? 0 : 1;
}
