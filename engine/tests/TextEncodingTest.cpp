/*
 * Tests decoding, counting, encoding and detection of text in 8-bit, UTF-8, UTF-16 and UTF-32
 * form. The decoder takes a position by reference and moves it past each character in either
 * direction, so most tests check the returned code and the new position together. Malformed and
 * truncated input is copied to heap blocks of exact size, where a read past the end can be
 * noticed. Forward walks go through one helper that stops at the first 0.
 */
#include "engine/text/text_encoding.h"

#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

// Decodes forward from position 0 until the result is 0; the positions after
// each character are collected too.
struct Walk {
    std::vector<int> chars;
    // Each entry is the position after the character at the same place in chars, the final 0
    // included.
    std::vector<long> positions;
};

Walk walkForward(int encoding, const void *text, size_t bytes)
{
    Walk walk;
    long position = 0;
    // The limit ends the walk even if the decoder never returns 0, so a position that fails to
    // advance gives a failed comparison, not a hang. Texts here must therefore stay under 64
    // characters.
    for (int guard = 0; guard < 64; ++guard) {
        const int c = decodeCharacter(encoding, text, bytes, position, true);
        walk.chars.push_back(c);
        walk.positions.push_back(position);
        if (c == 0)
            break;
    }
    return walk;
}

TEST(DecodeCharacter, Utf8ForwardAndBackward)
{
    const unsigned char text[] = {0x41, 0xC3, 0xA9, 0x00};
    const Walk walk = walkForward(K_ENCODING_UTF8, text, sizeof text);
    EXPECT_EQ(walk.chars, (std::vector<int>{0x41, 0xE9, 0}));
    // The two-byte character moves the position from 1 to 3, and reading the terminator moves it
    // on to 4.
    EXPECT_EQ(walk.positions, (std::vector<long>{1, 3, 4}));

    // Position 3 lies just after the accented letter, before the terminator, so the backward walk
    // begins with that letter.
    long position = 3;
    EXPECT_EQ(decodeCharacter(K_ENCODING_UTF8, text, sizeof text, position, false), 0xE9);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(decodeCharacter(K_ENCODING_UTF8, text, sizeof text, position, false), 0x41);
    EXPECT_EQ(position, 0);
    // At the start of the text a backward step returns 0 and leaves the position alone.
    EXPECT_EQ(decodeCharacter(K_ENCODING_UTF8, text, sizeof text, position, false), 0);
    EXPECT_EQ(position, 0);
}

// Malformed UTF-8 decodes as U+FFFD, one per maximal subpart (the longest
// start of a sequence that could still have become a character); the byte
// that broke a sequence is read again. Forward and backward walks agree.
TEST(DecodeCharacter, Utf8MalformedFormsBecomeOneReplacementPerMaximalSubpart)
{
    constexpr int R = kCodeReplacement;
    // ED A0 80 gives three replacements because A0 cannot follow ED, so each byte stands alone. F0
    // 9F 98 before a letter gives one, as those three bytes could still have become a character.
    const struct {
        const char *what;
        std::vector<unsigned char> bytes;
        std::vector<int> chars; // without the final 0
    } rows[] = {
        {"overlong NUL", {0xC0, 0x80, 'a'}, {R, R, 'a'}},
        {"overlong slash", {0xE0, 0x80, 0xAF}, {R, R, R}},
        {"overlong four-byte", {0xF0, 0x80, 0x80, 0xAF}, {R, R, R, R}},
        {"stray continuation", {0x80, 'a'}, {R, 'a'}},
        {"bytes that start nothing", {0xFE, 0xFF, 0xF5, 0xC1}, {R, R, R, R}},
        {"surrogate", {0xED, 0xA0, 0x80}, {R, R, R}},
        {"above U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, {R, R, R, R}},
        {"cut three-byte form", {0xE2, 0x82, 'a'}, {R, 'a'}},
        {"cut four-byte form", {0xF0, 0x9F, 0x98, 'a'}, {R, 'a'}},
        {"lead after a lead", {0xC3, 0xC3, 0xA9}, {R, 0xE9}},
        {"one extra continuation", {0xC3, 0xA9, 0xA9}, {0xE9, R}},
        {"cut by the end", {'a', 0xF0, 0x9F}, {'a', R}},
        {"largest", {0xF4, 0x8F, 0xBF, 0xBF}, {0x10FFFF}},
        {"first three-byte", {0xE0, 0xA0, 0x80}, {0x800}},
    };
    for (const auto &row : rows) {
        auto *heap = new unsigned char[row.bytes.size()]; // ASan sees reads past it
        std::memcpy(heap, row.bytes.data(), row.bytes.size());
        std::vector<int> expected = row.chars;
        // The walk records the ending 0 as well, while countCharacters and the backward walk leave
        // it out.
        expected.push_back(0);
        EXPECT_EQ(walkForward(K_ENCODING_UTF8, heap, row.bytes.size()).chars, expected) << row.what;
        EXPECT_EQ(countCharacters(heap, row.bytes.size(), K_ENCODING_UTF8), static_cast<int>(row.chars.size()))
            << row.what;
        std::vector<int> backward;
        long position = static_cast<long>(row.bytes.size());
        // Each character goes in at the front, so the result reads in forward order. The loop
        // relies on every backward call lowering the position.
        while (position > 0)
            backward.insert(backward.begin(), decodeCharacter(K_ENCODING_UTF8, heap, row.bytes.size(), position, false));
        EXPECT_EQ(backward, row.chars) << row.what;
        delete[] heap;
    }
    // A zero inside a form ends the text after the replacement of what came before.
    const unsigned char cut[] = {0xE2, 0x82, 0x00, 0x41};
    EXPECT_EQ(walkForward(K_ENCODING_UTF8, cut, sizeof cut).chars, (std::vector<int>{R, 0}));
}

TEST(DecodeCharacter, StopsAtTheEndOfAnUnterminatedBuffer)
{
    // Each buffer lives in its own allocation so that ASan sees any read past it.
    const auto check = [](int encoding, std::vector<unsigned char> bytes, std::vector<int> expected) {
        auto *heap = new unsigned char[bytes.size()];
        std::memcpy(heap, bytes.data(), bytes.size());
        EXPECT_EQ(walkForward(encoding, heap, bytes.size()).chars, expected) << "encoding " << encoding;
        // The position is the byte length even for UTF-16, which counts in 16-bit units, so the
        // backward call may start beyond the last unit and must still not end below 0.
        long position = static_cast<long>(bytes.size());
        decodeCharacter(encoding, heap, bytes.size(), position, false);
        EXPECT_GE(position, 0);
        delete[] heap;
    };
    check(K_ENCODING_8BIT, {'a', 'b'}, {'a', 'b', 0});
    check(K_ENCODING_UTF8, {'a', 0xF0, 0x9F}, {'a', kCodeReplacement, 0}); // form cut by the end
    check(K_ENCODING_UTF16, {0x3D, 0xD8}, {0xD83D, 0});            // high surrogate at the end
    check(K_ENCODING_UTF16, {0x41, 0x00, 0x42}, {0x41, 0});        // odd trailing byte
    // The first four bytes form 0x1F600 in little-endian order, and the fifth is too short for
    // another character.
    check(K_ENCODING_UTF32, {0x00, 0xF6, 0x01, 0x00, 0x41}, {0x1F600, 0});
}

TEST(DecodeCharacter, Utf16SurrogatePairsInBothByteOrders)
{
    const uint16_t little[] = {0xD83D, 0xDE00, 0};
    // The same pair with the bytes of each unit swapped, as big-endian text looks when read on a
    // little-endian machine.
    const uint16_t big[] = {0x3DD8, 0x00DE, 0};
    for (int encoding : {K_ENCODING_UTF16, K_ENCODING_UTF16_LE}) {
        long position = 0;
        EXPECT_EQ(decodeCharacter(encoding, little, position, true), 0x1F600);
        // Positions count 16-bit units, so a surrogate pair advances by 2, not by 4 bytes.
        EXPECT_EQ(position, 2);
        EXPECT_EQ(decodeCharacter(encoding, little, position, false), 0x1F600);
        EXPECT_EQ(position, 0);
    }
    long position = 0;
    EXPECT_EQ(decodeCharacter(K_ENCODING_UTF16_BE, big, position, true), 0x1F600);
    EXPECT_EQ(decodeCharacter(K_ENCODING_UTF16_BE, big, position, false), 0x1F600);

    const uint16_t lone[] = {0xDC00, 0};
    position = 0;
    // An unpaired surrogate comes back unchanged, unlike malformed UTF-8, which becomes the
    // replacement character.
    EXPECT_EQ(decodeCharacter(K_ENCODING_UTF16, lone, position, true), 0xDC00);
}

TEST(DecodeCharacter, UnknownEncodingIsTheEnd)
{
    const char text[] = "abc";
    long position = 0;
    EXPECT_EQ(decodeCharacter(6, text, position, true), 0);
    // The position must not move, since nothing was consumed.
    EXPECT_EQ(position, 0);
}

TEST(DetectTextEncoding, RecognisesMarksOnlyWithTextAfterThem)
{
    // A mark with nothing after it gives 0, the same answer as text without a mark.
    const struct {
        std::vector<unsigned char> bytes;
        int encoding;
    } cases[] = {
        {{0xFF, 0xFE, 0x41, 0x00}, 3}, {{0xFE, 0xFF, 0x00, 0x41}, 4}, {{0xEF, 0xBB, 0xBF, 0x41}, 1},
        {{0xEF, 0xBB, 0xBF}, 0},       {{0xFE, 0xFF}, 0},             {{0x41}, 0},
    };
    for (const auto &c : cases) {
        // A value no case expects, so a call that leaves the output unset is caught.
        int encoding = -7;
        EXPECT_TRUE(detectTextEncoding(c.bytes.data(), static_cast<long>(c.bytes.size()), encoding));
        EXPECT_EQ(encoding, c.encoding) << c.bytes.size();
    }
    int untouched = -7;
    // Empty or null input returns false and must leave the caller's variable as it was.
    EXPECT_FALSE(detectTextEncoding("x", 0, untouched));
    EXPECT_FALSE(detectTextEncoding(nullptr, 4, untouched));
    EXPECT_EQ(untouched, -7);
}

TEST(EncodeUtf8, WritesEachLengthAndQuestionMarkBeyondUnicode)
{
    const struct {
        uint32_t codePoint;
        std::string bytes;
    } cases[] = {
        {0x41, "A"},
        {0x7FF, "\xDF\xBF"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, "?"},
    };
    for (const auto &c : cases) {
        char buffer[8] = {};
        // Starting at 2 shows that writing begins at the given position, and the advance gives the
        // encoded length.
        long position = 2;
        encodeUtf8(buffer, position, c.codePoint);
        EXPECT_EQ(std::string(buffer + 2, static_cast<size_t>(position - 2)), c.bytes) << c.codePoint;
    }
}

TEST(CountCharacters, CountsCodePointsPerEncoding)
{
    // The surrogate pair counts as one character and the letter as another; the closing 0 is not
    // counted.
    const uint16_t utf16[] = {0xD83D, 0xDE00, 0x0041, 0};
    EXPECT_EQ(countCharacters(utf16, K_ENCODING_UTF16), 2);
    const uint16_t swapped[] = {0x3DD8, 0x00DE, 0x4100, 0};
    EXPECT_EQ(countCharacters(swapped, K_ENCODING_UTF16_BE), 2);
    EXPECT_EQ(countCharacters("A\xC3\xA9\xF0\x9F\x98\x80", K_ENCODING_UTF8), 3);
    // In the 8-bit encoding every byte is a character, so the two bytes of the accented letter
    // count separately.
    EXPECT_EQ(countCharacters("A\xC3\xA9", K_ENCODING_8BIT), 3);
    const int32_t utf32[] = {0x1F600, 0x41, 0};
    EXPECT_EQ(countCharacters(utf32, K_ENCODING_UTF32), 2);
    // The explicit size ends the count after 3 bytes, before any terminator.
    EXPECT_EQ(countCharacters("abcdef", 3, K_ENCODING_8BIT), 3);
}

} // namespace
