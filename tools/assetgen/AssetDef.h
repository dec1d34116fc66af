#pragma once
// Reader of the declarative asset list (data/assets.def).
//
// One entry per line: a kind, positional fields, then key=value options.
// "#" starts a comment. The first field is a pattern: brace groups expand like
// a shell ("{1..3}" ranges, "{,_A,_B}" alternatives, in order), and every
// later field may refer to the values of those groups as {0}, {1}, ...
#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct AssetEntry {
    std::string kind;
    std::vector<std::string> fields;            // first field expanded, the rest substituted
    std::map<std::string, std::string> options; // key=value; a bare word maps to ""
    int line = 0;

    bool has(const std::string &key) const { return options.count(key) != 0; }
    std::string option(const std::string &key, const std::string &fallback = "") const;
    int intOption(const std::string &key, int fallback) const;
    double doubleOption(const std::string &key, double fallback) const;
};

struct ParseError {
    int line;
    std::string message;
};

// Expands one brace pattern into (text, group values) pairs, in order.
struct Expansion {
    std::string text;
    std::vector<std::string> groups;
};
std::vector<Expansion> expandPattern(const std::string &pattern, std::string *error);

// Replaces {N} with the N-th group value; unknown indices are an error.
std::string substituteGroups(const std::string &text, const std::vector<std::string> &groups, std::string *error);

// Number of positional fields of an entry kind; later bare words are flags.
size_t positionalFieldCount(const std::string &kind);

// Parses the whole list; errors are collected and parsing goes on.
std::vector<AssetEntry> parseAssetDef(const std::string &text, std::vector<ParseError> &errors);

// "WxH" -> width, height; false when malformed.
bool parseSize(const std::string &text, int &width, int &height);

} // namespace assetgen
