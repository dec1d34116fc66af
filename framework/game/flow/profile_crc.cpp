/*
 * Computes the checksum of bytes or of a whole file and turns the text of stored checksums back
 * into numbers. ProfileFileCrc feeds the file through ProfileCrc in chunks, passing each result on
 * as the next start value, which gives the same number as a single pass. ParseCrcList cuts the
 * text at commas and leaves each piece to ParseCrcNumber.
 */
#include "framework/game/flow/profile_crc.h"

#include "framework/game/flow/profile_files.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace QVGame {

namespace {

constexpr std::array<uint32_t, 256> MakeTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        // Entry 128 shows the steps: seven shifts bring it down to 1, and the eighth shifts out
        // that bit and leaves 0xEDB88320.
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

constexpr size_t kReadChunk = 16 * 1024;

} // namespace

int ProfileCrc(const unsigned char *bytes, size_t size, int crc)
{
    for (size_t i = 0; i < size; ++i) {
        // The signed shift copies the sign bit into the top byte.
        crc = (crc >> 8) ^ static_cast<int>(kTable[static_cast<uint8_t>(crc ^ bytes[i])]);
    }
    return crc;
}

bool ProfileFileCrc(const std::wstring &path, int &crc)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(OpenUserFile(path), &std::fclose);
    if (!file)
        return false;
    unsigned char buffer[kReadChunk];
    int value = -1;
    size_t total = 0;
    for (;;) {
        const size_t got = std::fread(buffer, 1, kReadChunk, file.get());
        value = ProfileCrc(buffer, got, value);
        total += got;
        if (got < kReadChunk)
            break;
    }
    // An empty file counts as a failure, and crc keeps its old value on every failure.
    if (std::ferror(file.get()) || total == 0)
        return false;
    crc = value;
    return true;
}

bool ParseCrcNumber(const std::string &text, int &value)
{
    const bool negative = !text.empty() && text[0] == '-';
    const size_t first = negative ? 1 : 0;
    if (text.size() == first)
        return false;
    int64_t magnitude = 0;
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        // Checking after each digit keeps long texts from overflowing the 64-bit value. 2147483648
        // still passes here because it is valid with a minus sign; without one it is refused
        // below.
        if (magnitude > int64_t(1) << 31)
            return false;
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT32_MAX)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

std::vector<int> ParseCrcList(const std::string &text)
{
    std::vector<int> values;
    size_t start = 0;
    // The test includes the end of the text so that the last piece is read too: "5,,-7" gives 5
    // and -7, and the empty piece is dropped.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        int value = 0;
        if (ParseCrcNumber(text.substr(start, comma - start), value))
            values.push_back(value);
        start = comma + 1;
    }
    return values;
}

} // namespace QVGame
