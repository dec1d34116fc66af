#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Writes bytes as the whole file at path; false with a message on failure.
bool writeBytes(const std::string &path, const std::vector<uint8_t> &bytes, std::string &error);

} // namespace assetgen
