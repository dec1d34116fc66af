/*
 * Decodes, encodes, counts and recognises text in the engine's encodings. The decoding and
 * counting functions check the pointer and the encoding code once, then wrap the bytes in a
 * UnitReader, which yields whole units and knows where the buffer ends. UTF-8 goes through
 * decodeUtf8Forward whether it is read forward, read backward or counted, so all three split
 * malformed bytes by the same rule. Nothing is stored between calls: the caller's position carries
 * the whole state.
 */
#include "engine/text/text_encoding.h"

#include <cstring>

namespace {

// A view of a text as units of its encoding, bounded by the buffer's end.
class UnitReader {
public:
    // A partial unit at the end is dropped: 5 bytes of UTF-16 give 2 units. kTextUnbounded is kept
    // undivided, so it stays recognisable as "no end".
    UnitReader(int encoding, const void *text, size_t byteLength)
        : m_encoding(encoding), m_bytes(static_cast<const unsigned char *>(text)),
          m_unitSize(unitSize(encoding)),
          m_count(byteLength == kTextUnbounded ? kTextUnbounded : byteLength / m_unitSize)
    {
    }

    static size_t unitSize(int encoding)
    {
        switch (encoding) {
        case K_ENCODING_UTF16:
        case K_ENCODING_UTF16_LE:
        case K_ENCODING_UTF16_BE:
            return 2;
        case K_ENCODING_UTF32:
            return 4;
        default:
            return 1;
        }
    }

    bool has(long index) const { return index >= 0 && static_cast<size_t>(index) < m_count; }
    size_t count() const { return m_count; }

    // Does no bounds check, so callers ask has() first or know the index is inside. Units are
    // copied with memcpy because the text may start at an address that is not aligned for them.
    uint32_t at(long index) const
    {
        const unsigned char *p = m_bytes + static_cast<size_t>(index) * m_unitSize;
        switch (m_unitSize) {
        case 2: {
            uint16_t unit;
            std::memcpy(&unit, p, 2);
            // Only big-endian text needs its bytes swapped, as the machine order is taken to be
            // little-endian: bytes 20 AC load as 0xAC20 and become 0x20AC.
            if (m_encoding == K_ENCODING_UTF16_BE)
                unit = static_cast<uint16_t>((unit >> 8) | (unit << 8));
            return unit;
        }
        case 4: {
            uint32_t unit;
            std::memcpy(&unit, p, 4);
            return unit;
        }
        default:
            return *p;
        }
    }

private:
    int m_encoding;
    const unsigned char *m_bytes;
    size_t m_unitSize;
    size_t m_count;
};

bool isHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Each half carries 10 bits of the value above 0x10000: D83D DE00 gives (0x3D << 10 | 0x200) +
// 0x10000 = 0x1F600.
int combineSurrogates(uint32_t high, uint32_t low)
{
    return static_cast<int>((((high - 0xD800) << 10) | (low - 0xDC00)) + 0x10000);
}

bool isContinuation(uint32_t unit) { return (unit & 0xC0) == 0x80; }

// The well-formed UTF-8 forms: a lead byte fixes the length and the range of
// the second byte (which rules out overlong forms, surrogates and values
// above U+10FFFF); the further bytes are plain continuation bytes.
struct Utf8Form {
    int length;
    uint32_t secondLow, secondHigh;
};

// ED is tested before the range E1 to EF that contains it, because its second byte has a narrower
// range. C0, C1, F5 and above, and lone continuation bytes match no case and end up with length 1.
Utf8Form utf8Form(uint32_t lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {1, 0, 0}; // ASCII, or a byte that starts no form
}

// One character; a sequence that is not well formed decodes as U+FFFD and
// moves past its longest start that could still have become a character
// (the maximal subpart), so one bad run costs one replacement character and
// the byte that broke it is read again as the start of the next character.
int decodeUtf8Forward(const UnitReader &units, long &position)
{
    const uint32_t lead = units.at(position);
    if (lead < 0x80) {
        ++position;
        return static_cast<int>(lead);
    }
    const Utf8Form form = utf8Form(lead);
    if (form.length == 1) {
        ++position;
        return kCodeReplacement;
    }
    // Indexed by the form's length, this strips the length bits from the lead byte: E2 in a 3-byte
    // form leaves 0x02.
    static const uint32_t leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t value = lead & leadMask[form.length];
    for (int k = 1; k < form.length; ++k) {
        // has() is asked first, so a form cut by the end of the buffer reads nothing beyond it. A
        // zero byte fails both range tests, so the terminator stays unread for the next call.
        const bool fits = units.has(position + k) &&
                          (k == 1 ? units.at(position + k) >= form.secondLow && units.at(position + k) <= form.secondHigh
                                  : isContinuation(units.at(position + k)));
        if (!fits) {
            // Only the k bytes that fitted are passed over. For E2 82 41 the third byte fails at k
            // = 2, so position moves by 2 and the next call reads 41 as "A".
            position += k;
            return kCodeReplacement;
        }
        value = (value << 6) | (units.at(position + k) & 0x3F);
    }
    position += form.length;
    return static_cast<int>(value);
}

int decodeForward(int encoding, const UnitReader &units, long &position)
{
    if (!units.has(position))
        return 0;
    if (encoding == K_ENCODING_UTF8)
        return decodeUtf8Forward(units, position);
    const uint32_t unit = units.at(position++);
    if (encoding == K_ENCODING_8BIT || encoding == K_ENCODING_UTF32)
        return static_cast<int>(unit);
    // Two units are joined only when a low half really follows; otherwise the lone surrogate is
    // returned as it is and the next unit stays unread.
    if (isHighSurrogate(unit) && units.has(position)) {
        const uint32_t low = units.at(position);
        if (isLowSurrogate(low)) {
            ++position;
            return combineSurrogates(unit, low);
        }
    }
    return static_cast<int>(unit);
}

int decodeBackward(int encoding, const UnitReader &units, long &position)
{
    if (position <= 0)
        return 0;
    if (static_cast<size_t>(position) > units.count())
        position = static_cast<long>(units.count());
    --position;
    const uint32_t unit = units.at(position);
    switch (encoding) {
    case K_ENCODING_UTF8: {
        // Every byte that is no continuation byte starts a character, and a
        // character is at most 4 bytes long: decoding forward from the
        // nearest such byte finds the character that ends here.
        const long end = position + 1;
        // Steps back over at most three continuation bytes. With E2 82 AC and position 3, start
        // goes from 2 to 0, and one forward decode returns U+20AC with position 0.
        long start = position;
        while (start > 0 && start > end - 4 && isContinuation(units.at(start)))
            --start;
        // Several characters may lie between start and end when the bytes are malformed. For 41 80
        // with position 2, the first pass decodes "A" and stops at 1, short of the end; the second
        // turns 80 into U+FFFD and leaves position at 1.
        for (;;) {
            const long from = start;
            const int character = decodeUtf8Forward(units, start);
            if (start >= end) {
                position = from;
                return character;
            }
        }
    }
    case K_ENCODING_UTF16:
    case K_ENCODING_UTF16_LE:
    case K_ENCODING_UTF16_BE:
        // The unit just read is the later one, so a low half looks back for its high half, and
        // position ends on the high one.
        if (isLowSurrogate(unit) && position > 0 && isHighSurrogate(units.at(position - 1))) {
            --position;
            return combineSurrogates(units.at(position), unit);
        }
        return static_cast<int>(unit);
    default:
        return static_cast<int>(unit);
    }
}

} // namespace

int decodeCharacter(int encoding, const void *text, size_t byteLength, long &position, bool forward)
{
    // The range test relies on the encoding codes running without a gap from K_ENCODING_8BIT to
    // K_ENCODING_UTF32.
    if (encoding < K_ENCODING_8BIT || encoding > K_ENCODING_UTF32 || !text)
        return 0;
    const UnitReader units(encoding, text, byteLength);
    return forward ? decodeForward(encoding, units, position) : decodeBackward(encoding, units, position);
}

int decodeCharacter(int encoding, const void *text, long &position, bool forward)
{
    return decodeCharacter(encoding, text, kTextUnbounded, position, forward);
}

bool detectTextEncoding(const void *bytes, long length, int &encoding)
{
    if (!bytes || length < 1)
        return false;
    const auto *b = static_cast<const unsigned char *>(bytes);
    // Text without a recognised mark keeps this value, so the caller gets a usable encoding
    // whenever the result is true.
    encoding = K_ENCODING_8BIT;
    if (length > 2) {
        if (b[0] == 0xFF && b[1] == 0xFE)
            encoding = K_ENCODING_UTF16_LE;
        else if (b[0] == 0xFE && b[1] == 0xFF)
            encoding = K_ENCODING_UTF16_BE;
        else if (length > 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
            encoding = K_ENCODING_UTF8;
    }
    return true;
}

// Each branch writes the lead byte and then six bits a byte, highest first: U+20AC becomes E2 82
// AC. Nothing is written after the character, so a caller that needs a terminator adds it.
void encodeUtf8(char *buffer, long &position, uint32_t c)
{
    auto put = [&](uint32_t byte) { buffer[position++] = static_cast<char>(byte); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | ((c >> 6) & 0x1F));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | ((c >> 12) & 0x0F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        put(0xF0 | ((c >> 18) & 0x07));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put('?');
    }
}

int countCharacters(const void *text, size_t byteLength, int encoding)
{
    if (!text || encoding < K_ENCODING_8BIT || encoding > K_ENCODING_UTF32)
        return 0;
    const UnitReader units(encoding, text, byteLength);
    int count = 0;
    if (encoding == K_ENCODING_UTF8) {
        long position = 0;
        // Zero is a reliable stop here because malformed bytes decode as U+FFFD; each such
        // replacement counts as one character.
        while (units.has(position) && decodeUtf8Forward(units, position) != 0)
            ++count;
        return count;
    }
    for (long i = 0; units.has(i); ++i) {
        const uint32_t unit = units.at(i);
        if (unit == 0)
            break;
        switch (encoding) {
        case K_ENCODING_UTF16:
        case K_ENCODING_UTF16_LE:
        case K_ENCODING_UTF16_BE:
            // A surrogate pair counts once, through its low half: D83D DE00 adds 0 and then 1.
            count += !isHighSurrogate(unit);
            break;
        default:
            ++count;
        }
    }
    return count;
}

int countCharacters(const void *text, int encoding)
{
    return countCharacters(text, kTextUnbounded, encoding);
}
