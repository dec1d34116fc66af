#pragma once
// Reads a log file back as its message bodies: the "hh:mm:ss: " stamp is cut
// and the empty lines that messages ending in "\r\n" leave are skipped.
#include "testsupport/TempDir.h"

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> logBodies(const std::filesystem::path &path)
{
    std::vector<std::string> bodies;
    std::istringstream in(testsupport::readFile(path));
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        bodies.push_back(line.size() >= 10 && line[2] == ':' && line[5] == ':' ? line.substr(10) : line);
    }
    return bodies;
}

// Compares bodies with a golden list; a golden entry ending in "*" matches
// any body that starts with the text before it.
inline bool matchesGolden(const std::string &body, const std::string &golden)
{
    if (!golden.empty() && golden.back() == '*')
        return body.compare(0, golden.size() - 1, golden, 0, golden.size() - 1) == 0;
    return body == golden;
}
