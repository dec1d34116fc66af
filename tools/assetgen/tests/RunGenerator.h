#pragma once
// Runs the generator over an asset list written in a test.
#include "tools/assetgen/AssetDef.h"
#include "tools/assetgen/Generator.h"

#include <string>
#include <vector>

// True when the list parses and every entry is written; errors receives the
// entries' messages.
inline bool runGenerator(const std::string &def, const std::string &outDir, std::vector<std::string> &errors)
{
    std::vector<assetgen::ParseError> parseErrors;
    auto entries = assetgen::parseAssetDef(def, parseErrors);
    assetgen::GeneratorContext context;
    context.outDir = outDir;
    const bool ok = parseErrors.empty() && assetgen::generate(entries, context);
    errors = context.errors;
    return ok;
}
