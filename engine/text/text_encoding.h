#pragma once
// The engine's text encodings. Every text operation names its encoding by one
// of these codes; positions are counted in units of that encoding (bytes,
// 16-bit units or 32-bit units). A text ends at a zero character.
//
// The functions that take a byte length never read past it: the end of the
// buffer acts as a terminator. The forms without a length are for texts known
// to be terminated.
//
// UTF-8 that is not well formed (overlong forms, surrogates, values above
// U+10FFFF, stray or missing continuation bytes, a form cut by the end of the
// buffer or by a zero) decodes as U+FFFD, one for each maximal run that could
// have begun a character, as the Unicode rules for replacement ask; so no
// malformed form ever decodes to a terminator or to a character it hides.
#include <cstddef>
#include <cstdint>

enum KTextEncoding : int {
    K_ENCODING_8BIT = 0,      // each byte is the code point
    K_ENCODING_UTF8 = 1,
    K_ENCODING_UTF16 = 2,     // machine order (little-endian here)
    K_ENCODING_UTF16_LE = 3,  // announced by the mark FF FE
    K_ENCODING_UTF16_BE = 4,  // announced by the mark FE FF
    K_ENCODING_UTF32 = 5,     // one int32 per character
};

constexpr size_t kTextUnbounded = SIZE_MAX;

// Code points the text code treats specially.
constexpr int32_t kCodeSpace = 32;
constexpr int32_t kCodeByteOrderMark = 0xFEFF;
constexpr int32_t kCodeReplacement = 0xFFFD;

// Decodes one code point. Forward: the character at position, which moves past
// it; at a terminator the result is 0 and position moves past the terminator,
// at the end of the buffer the result is 0 and position stays there. Backward:
// the character that ends just before position, which moves to its first unit;
// at position 0 the result is 0. An unknown encoding decodes as the end.
int decodeCharacter(int encoding, const void *text, size_t byteLength, long &position, bool forward);
int decodeCharacter(int encoding, const void *text, long &position, bool forward);

// Recognises a byte-order mark: 3 for FF FE, 4 for FE FF (both need more than
// 2 bytes), 1 for EF BB BF (more than 3 bytes), else 0. False, with encoding
// untouched, for no bytes. The mark is not skipped.
bool detectTextEncoding(const void *bytes, long length, int &encoding);

// Writes codePoint as UTF-8 at buffer + position (room for 4 bytes) and moves
// position past it; values above U+10FFFF are written as "?".
void encodeUtf8(char *buffer, long &position, uint32_t codePoint);

// The number of code points before the terminator (or the end of the buffer).
int countCharacters(const void *text, size_t byteLength, int encoding);
int countCharacters(const void *text, int encoding);
