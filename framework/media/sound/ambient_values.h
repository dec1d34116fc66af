#pragma once
// The random value lists of the ambient set files. A list such as "2,5,10"
// picks one of its entries with equal chance; an entry "0.3/0.8" is a uniform
// value between its bounds (written either way round). File lists such as
// "a.ogg,b.ogg/c.ogg" pick a group with equal chance, then a file in it.
#include <string>
#include <vector>

namespace QVCommon {

struct AmbientValue {
    enum Kind { kFixed = 1, kRange = 2 };
    int kind = kFixed;
    float minimum = 0.0f; // a range: minimum not above maximum
    float maximum = 0.0f;
    float value = 0.0f; // a fixed entry
};

struct AmbientValueList {
    std::vector<AmbientValue> entries;

    bool empty() const { return entries.empty(); }
    // The default for an empty list; else a value of an entry chosen with
    // the framework's random generator.
    float Draw(float defaultValue) const;
};

using AmbientFileGroups = std::vector<std::vector<std::wstring>>;

// Pieces between commas and blanks; a piece with "/" that does not give
// exactly two bounds is dropped, and text that is not a number reads as 0.
AmbientValueList ParseAmbientValueList(const std::wstring &text);
// Groups between commas and blanks, files of a group between "/".
AmbientFileGroups ParseAmbientFileList(const std::wstring &text);
// The default file when there are no groups.
std::wstring DrawAmbientFile(const AmbientFileGroups &groups, const std::wstring &defaultFile);

} // namespace QVCommon
