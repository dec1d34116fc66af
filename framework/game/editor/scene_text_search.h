#pragma once
// Finding and rewriting an object state's attribute in the raw text of a
// scene file, by plain search rather than an XML parser, so that the file
// keeps its layout, comments and attribute order and only the touched value
// changes.
//
// A state is reached through the chain of element names of its dotted path
// (scene, object, "States", state). Each element but the last narrows the
// search window to the content of the first element opened by "<E" followed
// by whitespace or ">" and closed by "</E>"; inside the scene's element the
// nested "Scenes" element (its close-ups) does not count, so that a close-up's
// object of the same name is never taken for the scene's own. The last name
// is the start tag "<L" followed by whitespace, "/" or ">" whose attributes
// (the "head") are rewritten.
#include <string>

namespace QVGame {

struct TextSpan {
    size_t start = 0; // first content character
    size_t end = 0;   // one past the last content character
};

// The content of the first element opened by `opening` at or after `from`
// and closed by the first `closing` after it, all before `to`; the content
// must hold at least two characters. False when there is none.
bool FindBetween(const std::wstring &text, size_t from, size_t to, const std::wstring &opening,
                 const std::wstring &closing, TextSpan &found);

// The characters between the first `opening` and the first `closing` after
// it; empty when either is missing.
std::wstring ValueBetween(const std::wstring &text, const std::wstring &opening, const std::wstring &closing);

// The head with the attribute's value replaced in place (its quotes kept),
// or, when the head has no attribute of that whole name, with a blank, the
// name, "=" and the double-quoted value appended. False, head untouched,
// when the head is not a well-formed attribute list.
bool SetAttributeInHead(std::wstring &head, const std::wstring &name, const std::wstring &value);

// The span of the start tag's attributes of the state the dotted path names
// (a trailing "/" of an empty-element tag left out). False when the chain is
// not found or the tag has no attributes.
bool FindStateHead(const std::wstring &text, const std::wstring &path, TextSpan &head);

// Rewrites one attribute of the state in the text; false, text untouched,
// when the state's start tag is not found.
bool RewriteStateAttribute(std::wstring &text, const std::wstring &path, const std::wstring &name,
                           const std::wstring &value);

} // namespace QVGame
