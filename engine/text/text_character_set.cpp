// The characters the outline faces render, shared by all of them.
#include "engine/text/KTrueText.h"
#include "engine/text/text_encoding.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kLastCode = 0x10FFFF;
constexpr size_t kMaxCharacters = 2048;

// Built on the first call, so code that runs during static initialisation can use it too.
std::vector<int32_t> &characterSet()
{
    static std::vector<int32_t> set;
    return set;
}

bool &characterSetBuilt()
{
    static bool built = false;
    return built;
}

// Starts with U+FFFD, then adds 32 to last: baseSet(127) gives 1 + 96 = 97 entries. The set is
// unsorted until storeSet runs.
std::vector<int32_t> baseSet(int32_t last)
{
    std::vector<int32_t> set{kCodeReplacement};
    for (int32_t c = 32; c <= last; ++c)
        set.push_back(c);
    return set;
}

void storeSet(std::vector<int32_t> set)
{
    std::sort(set.begin(), set.end());
    characterSet() = std::move(set);
    characterSetBuilt() = true;
}

} // namespace

const std::vector<int32_t> &KTrueText::getCharacterSet()
{
    if (!characterSetBuilt())
        storeSet(baseSet(255));
    return characterSet();
}

bool setTextCharacterSet(const wchar_t *text)
{
    std::vector<int32_t> set = baseSet(127);
    // One flag for each code point keeps repeats out of the set without searching it.
    std::vector<bool> seen(kLastCode + 1, false);
    for (int32_t c : set)
        seen[c] = true;
    bool allFit = true;
    long position = 0;
    for (int c; text && (c = decodeCharacter(K_ENCODING_UTF32, text, position, true)) != 0;) {
        // The range tests come before seen[c] because they keep the index within the table; a line
        // feed (10) is dropped here too.
        if (c < 32 || c > kLastCode || c == kCodeByteOrderMark || seen[c])
            continue;
        seen[c] = true;
        // The base 97 leave room for 1951 more; later new characters are dropped.
        if (set.size() < kMaxCharacters)
            set.push_back(c);
        else
            allFit = false;
    }
    storeSet(std::move(set));
    KTrueText::s_encoding = K_ENCODING_UTF32;
    return allFit;
}
