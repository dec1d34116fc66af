/*
 * Builds small WAV files in memory as byte strings and checks what parseWav reads from them. The
 * helpers nest: riff wraps the chunks, chunk adds an id and a size, and le16 and le32 write the
 * numbers low byte first. Either size can be declared wrongly, so truncated and oversized files
 * come from the same helpers. The table gives the expected result and samples for a file, and one
 * loop runs it.
 */
#include "engine/sound/wav_parser.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string le16(uint32_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}

std::string le32(uint32_t v)
{
    return le16(v & 0xFFFF) + le16(v >> 16);
}

// UINT32_MAX as the declared size means the body's real size. No pad byte follows an odd body, so
// after the 3 bytes of "xyz" the walk must step on by exactly 3 to find the data chunk.
std::string chunk(const std::string &id, const std::string &body, uint32_t declared = UINT32_MAX)
{
    return id + le32(declared == UINT32_MAX ? static_cast<uint32_t>(body.size()) : declared) + body;
}

// Gives 16 bytes. The byte rate and the block size are written as 0, so the values expected in the
// loop must be computed by the parser.
std::string fmtBody(uint32_t channels, uint32_t rate, uint32_t bits)
{
    return le16(1) + le16(channels) + le32(rate) + le32(0) + le16(0) + le16(bits);
}

// The RIFF size counts the 4 bytes of "WAVE" too: 4 + 24 covers a format chunk (8 + 16) and ends
// before the data chunk.
std::string riff(const std::string &chunks, uint32_t declared = UINT32_MAX)
{
    return "RIFF" + le32(declared == UINT32_MAX ? static_cast<uint32_t>(chunks.size() + 4) : declared) + "WAVE" +
           chunks;
}

} // namespace

TEST(WavParser, ReadsFormatAndDataFromTheChunkWalk)
{
    const std::string fmt = chunk("fmt ", fmtBody(2, 22050, 16));
    struct Case {
        const char *name;
        std::string bytes;
        bool ok;
        std::string pcm;
    } cases[] = {
        {"plain", riff(fmt + chunk("data", "abcd")), true, "abcd"},
        {"data before fmt, unknown chunks skipped", riff(chunk("LIST", "xyz") + chunk("data", "ab") + fmt), true, "ab"},
        {"the walk stops once both were seen", riff(fmt + chunk("data", "ab") + chunk("data", "cd")), true, "ab"},
        {"every data chunk before the format counts",
         riff(chunk("data", "ab") + chunk("data", "cd") + fmt + chunk("data", "ef")), true, "abcd"},
        {"data cut at the end of the bytes", riff(fmt + chunk("data", "abcd", 1000)), true, "abcd"},
        {"chunks past the RIFF size are not read", riff(fmt + chunk("data", "ab"), 4 + 24), true, ""},
        {"a format without data", riff(fmt), true, ""},
        {"no format", riff(chunk("data", "abcd")), false, ""},
        {"not RIFF", "RIFX" + riff(fmt).substr(4), false, ""},
        {"not WAVE", riff(fmt).replace(8, 4, "AVI "), false, ""},
        {"header cut short", "RIFF" + le32(100) + "WA", false, ""},
        {"format chunk smaller than its fields", riff(chunk("fmt ", fmtBody(2, 22050, 16).substr(0, 14))), false, ""},
        {"format fields cut by the end of the bytes", riff(chunk("fmt ", fmtBody(2, 22050, 16), 16)).substr(0, 30),
         false, ""},
        {"zero channels", riff(chunk("fmt ", fmtBody(0, 22050, 16)) + chunk("data", "ab")), false, ""},
        {"zero bits", riff(chunk("fmt ", fmtBody(2, 22050, 0)) + chunk("data", "ab")), false, ""},
        {"a frame smaller than a byte", riff(chunk("fmt ", fmtBody(1, 22050, 4)) + chunk("data", "ab")), false, ""},
        // A size near 4 GB must not wrap the next offset back into the file.
        {"huge chunk size", riff(chunk("JUNK", "", 0xFFFFFFF8u) + fmt), false, ""},
        {"huge data size", riff(fmt + chunk("data", "abcd", 0xFFFFFFFFu)), true, "abcd"},
    };
    for (const auto &c : cases) {
        KWaveFormat format;
        std::vector<uint8_t> pcm;
        const auto *data = reinterpret_cast<const uint8_t *>(c.bytes.data());
        EXPECT_EQ(parseWav(data, c.bytes.size(), format, pcm), c.ok) << c.name;
        // After a refusal the outputs are not checked, so nothing may rely on them.
        if (c.ok) {
            EXPECT_EQ(std::string(pcm.begin(), pcm.end()), c.pcm) << c.name;
            EXPECT_EQ(format.formatTag, 1) << c.name;
            EXPECT_EQ(format.channels, 2) << c.name;
            EXPECT_EQ(format.samplesPerSecond, 22050u) << c.name;
            // 2 channels of 16 bits make 4 bytes a frame, and 22050 frames a second make 88200
            // bytes.
            EXPECT_EQ(format.blockAlign, 4) << c.name;
            EXPECT_EQ(format.averageBytesPerSecond, 88200u) << c.name;
        }
    }
}
