/*
 * Stores a byte vector as a complete file, replacing what was there.
 */
#include "tools/assetgen/OutputFile.h"

#include <cstdio>

namespace assetgen {

bool writeBytes(const std::string &path, const std::vector<uint8_t> &bytes, std::string &error)
{
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write; it also reports
    // buffered data that could not be stored.
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        error = "cannot finish " + path;
    return ok;
}

} // namespace assetgen
