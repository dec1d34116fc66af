/*
 * Reads the asset list line by line into entries. A line loses its comment, is split into words,
 * and the words are sorted into positional fields and options. The first field's pattern then
 * yields one entry per expansion, and the values of its brace groups are put into the later
 * fields. A faulty line adds an error with its line number and no entries, and reading goes on
 * with the next line.
 */
#include "tools/assetgen/AssetDef.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace assetgen {

// The fallback stands in only for a missing key. A bare flag is present and gives the empty
// string.
std::string AssetEntry::option(const std::string &key, const std::string &fallback) const
{
    auto it = options.find(key);
    return it == options.end() ? fallback : it->second;
}

// Unlike option(), an empty value also gives the fallback, so a bare word counts as not set. The
// text is read by atoi: "12k" gives 12, and text without a leading number gives 0.
int AssetEntry::intOption(const std::string &key, int fallback) const
{
    auto it = options.find(key);
    return it == options.end() || it->second.empty() ? fallback : std::atoi(it->second.c_str());
}

double AssetEntry::doubleOption(const std::string &key, double fallback) const
{
    auto it = options.find(key);
    return it == options.end() || it->second.empty() ? fallback : std::atof(it->second.c_str());
}

namespace {

// Values of one brace group: "a..b" numeric range or comma alternatives.
bool groupValues(const std::string &body, std::vector<std::string> &values, std::string *error)
{
    // A group with ".." anywhere is taken as a range, never as alternatives.
    size_t dots = body.find("..");
    if (dots != std::string::npos) {
        std::string lo = body.substr(0, dots), hi = body.substr(dots + 2);
        char *end1 = nullptr, *end2 = nullptr;
        long a = std::strtol(lo.c_str(), &end1, 10), b = std::strtol(hi.c_str(), &end2, 10);
        // The end pointers must stand at the end of the text, so "1..3x" is refused. Bounds may be
        // equal or negative, and a range spans at most 100001 values.
        if (lo.empty() || hi.empty() || *end1 || *end2 || b < a || b - a > 100000) {
            if (error)
                *error = "bad range {" + body + "}";
            return false;
        }
        // Values are written anew from the number, so leading zeros are lost: "{01..03}" gives 1,
        // 2, 3.
        for (long v = a; v <= b; ++v)
            values.push_back(std::to_string(v));
        return true;
    }
    std::string item;
    std::istringstream in(body);
    while (std::getline(in, item, ','))
        values.push_back(item);
    // getline reports no empty item after a final comma and nothing at all for an empty text, so
    // both are added by hand: "a," gives "a" and "". Without a value for "{}", the whole pattern
    // would expand to nothing.
    if (!body.empty() && body.back() == ',')
        values.push_back("");
    if (body.empty())
        values.push_back("");
    return true;
}

// A comment starts at a "#" that begins a word; colour values such as
// "colour=#3c4a6b" keep theirs.
size_t commentStart(const std::string &line)
{
    // The cast matters because isspace is undefined for negative char values, which bytes above
    // 127 can be.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return i;
    return std::string::npos;
}

} // namespace

size_t positionalFieldCount(const std::string &kind)
{
    static const std::map<std::string, size_t> counts = {
        {"image", 4}, {"cel", 4}, {"buttons", 3}, {"mask", 3}, {"jpeg", 3}, {"sound", 2},
        {"music", 2}, {"video", 3}, {"cursor", 2}, {"font", 2}, {"blob", 1}, {"copy", 2},
        {"fixture", 2},
    };
    auto it = counts.find(kind);
    // An unlisted kind is not an error here and takes up to eight fields.
    return it == counts.end() ? 8 : it->second;
}

std::vector<Expansion> expandPattern(const std::string &pattern, std::string *error)
{
    // Starts from one empty expansion, to which literals are appended and which each group
    // multiplies. "a{1..2}{,_b}" grows from "a" to "a1", "a2" and then to "a1", "a1_b", "a2",
    // "a2_b", the last with the groups "2" and "_b".
    std::vector<Expansion> out{{"", {}}};
    size_t pos = 0;
    while (pos < pattern.size()) {
        size_t open = pattern.find('{', pos);
        std::string literal = pattern.substr(pos, open == std::string::npos ? std::string::npos : open - pos);
        for (auto &e : out)
            e.text += literal;
        if (open == std::string::npos)
            break;
        // The first closing brace ends the group, so groups cannot be nested.
        size_t close = pattern.find('}', open);
        if (close == std::string::npos) {
            if (error)
                *error = "unclosed brace in " + pattern;
            return {};
        }
        std::vector<std::string> values;
        if (!groupValues(pattern.substr(open + 1, close - open - 1), values, error))
            return {};
        std::vector<Expansion> next;
        next.reserve(out.size() * values.size());
        // With the earlier expansions in the outer loop, the last group varies fastest.
        for (const auto &e : out)
            for (const auto &v : values) {
                Expansion x = e;
                x.text += v;
                x.groups.push_back(v);
                next.push_back(std::move(x));
            }
        out = std::move(next);
        pos = close + 1;
    }
    return out;
}

std::string substituteGroups(const std::string &text, const std::vector<std::string> &groups, std::string *error)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t close = text.find('}', i);
            std::string body = close == std::string::npos ? "" : text.substr(i + 1, close - i - 1);
            // Only braces around plain digits are references. Other braces, and one that is never
            // closed, are copied as they stand.
            bool digits = !body.empty() && body.find_first_not_of("0123456789") == std::string::npos;
            if (digits) {
                size_t index = std::stoul(body);
                if (index >= groups.size()) {
                    if (error)
                        *error = "group {" + body + "} does not exist";
                    return {};
                }
                out += groups[index];
                // The loop's own increment then steps past the closing brace.
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool parseSize(const std::string &text, int &width, int &height)
{
    size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    char *e1 = nullptr, *e2 = nullptr;
    std::string a = text.substr(0, x), b = text.substr(x + 1);
    long w = std::strtol(a.c_str(), &e1, 10), h = std::strtol(b.c_str(), &e2, 10);
    // Both numbers must fill their part of the text and lie in 1 to 16384, so "1x2x3" fails at the
    // second x. Width and height are written only on success.
    if (a.empty() || b.empty() || *e1 || *e2 || w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::vector<AssetEntry> parseAssetDef(const std::string &text, std::vector<ParseError> &errors)
{
    std::vector<AssetEntry> entries;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a comment the start is npos, and substr keeps the whole line.
        std::string line = raw.substr(0, commentStart(raw));
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;)
            tokens.push_back(w);
        if (tokens.empty())
            continue;

        // Holds what all expansions of the line share. Group values are put into fields only, so a
        // "{0}" in an option stays as written.
        AssetEntry base;
        base.kind = tokens[0];
        base.line = lineNo;
        std::vector<std::string> positional;
        size_t wanted = positionalFieldCount(base.kind);
        for (size_t i = 1; i < tokens.size(); ++i) {
            // A word with "=" is an option wherever it stands and does not use up a field. The
            // first "=" splits it, so the value may contain more of them, and a repeated key keeps
            // its last value.
            size_t eq = tokens[i].find('=');
            if (eq != std::string::npos)
                base.options[tokens[i].substr(0, eq)] = tokens[i].substr(eq + 1);
            else if (positional.size() < wanted)
                positional.push_back(tokens[i]);
            else
                base.options[tokens[i]] = ""; // a bare flag such as "noalpha" or "loop"
        }
        if (positional.empty()) {
            errors.push_back({lineNo, "entry without fields"});
            continue;
        }
        std::string error;
        auto expansions = expandPattern(positional[0], &error);
        if (!error.empty()) {
            errors.push_back({lineNo, error});
            continue;
        }
        for (const auto &x : expansions) {
            AssetEntry e = base;
            e.fields.push_back(x.text);
            for (size_t i = 1; i < positional.size(); ++i) {
                std::string value = substituteGroups(positional[i], x.groups, &error);
                if (!error.empty())
                    break;
                e.fields.push_back(value);
            }
            // All expansions of a line have the same number of groups, so a bad index already
            // fails on the first one. Leaving the loop reports it once instead of once per
            // expansion.
            if (!error.empty()) {
                errors.push_back({lineNo, error});
                break;
            }
            entries.push_back(std::move(e));
        }
    }
    return entries;
}

} // namespace assetgen
