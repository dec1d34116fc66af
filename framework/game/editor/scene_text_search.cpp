/*
 * Changes one attribute value inside raw scene text without parsing the XML. RewriteStateAttribute
 * has FindStateHead turn the dotted path into a chain of element names, and each element found but
 * the last shrinks the window from `from` to `to` in which the next is sought. The attributes of
 * the last start tag are then copied out, edited by SetAttributeInHead and put back, so the text
 * changes only after every step has succeeded. Spans are offsets into the text as it was searched
 * and are stale once it has been rewritten.
 */
#include "framework/game/editor/scene_text_search.h"

#include "framework/game/scene/CEntryPath.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace QVGame {

namespace {

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

// There is no "/" here because an element written <A/> has no content to search. A character's
// index in this list is also its index in `seen`.
constexpr wchar_t kNameEnds[] = {L' ', L'\t', L'\n', L'\r', L'>'};

// The content of the first element of that whole name in the window: of the
// first occurrences of "<name" followed by each of kNameEnds, the earliest
// whose element is found (FindBetween with that opening), in one pass.
bool FindElement(const std::wstring &text, size_t from, size_t to, const std::wstring &name, TextSpan &found)
{
    const std::wstring opening = L"<" + name;
    const std::wstring closing = L"</" + name + L">";
    bool seen[std::size(kNameEnds)] = {};
    size_t left = std::size(kNameEnds);
    for (size_t at = text.find(opening, from); at != std::wstring::npos && at < to && left > 0;
         at = text.find(opening, at + 1)) {
        const size_t after = at + opening.size();
        if (after >= text.size())
            break;
        const wchar_t *end = std::find(std::begin(kNameEnds), std::end(kNameEnds), text[after]);
        if (end == std::end(kNameEnds) || seen[end - kNameEnds])
            continue;
        seen[end - kNameEnds] = true;
        --left;
        // The ending is part of the opening, so for <A x="1"> the span starts at x, inside the
        // start tag, while for <A> it starts at the content proper.
        if (FindBetween(text, at, to, opening + *end, closing, found))
            return true;
    }
    return false;
}

// One past the "</Scenes>" that closes the "Scenes" element opened at
// `open`, counting the nested ones; npos when it is not closed before `to`.
size_t EndOfScenes(const std::wstring &text, size_t open, size_t to)
{
    static const std::wstring opening = L"<Scenes";
    static const std::wstring closing = L"</Scenes>";
    // For <Scenes><A><Scenes></Scenes></A></Scenes> the depth runs 1, 2, 1, 0, and the position
    // after the last closing tag is returned.
    int depth = 0;
    size_t at = open;
    while (at < to) {
        const size_t nextOpen = text.find(opening, at);
        const size_t nextClose = text.find(closing, at);
        if (nextClose == std::wstring::npos || nextClose >= to)
            return std::wstring::npos;
        // When no opening is left, nextOpen is npos, the largest value, so the closing tag is
        // taken.
        if (nextOpen < nextClose) {
            const size_t after = nextOpen + opening.size();
            const bool whole = after < text.size() && (IsBlank(text[after]) || text[after] == L'>');
            const bool empty = whole && text.compare(after, 2, L"/>") == 0;
            if (whole && !empty)
                ++depth;
            at = after;
            continue;
        }
        at = nextClose + closing.size();
        if (--depth == 0)
            return at;
    }
    return std::wstring::npos;
}

// Whether the position lies inside a "Scenes" element of the window.
bool InsideNestedScenes(const std::wstring &text, size_t from, size_t to, size_t position)
{
    TextSpan scenes;
    size_t at = from;
    while (FindElement(text, at, to, L"Scenes", scenes)) {
        // FindElement reports where the content starts; searching backwards gives the "<" that
        // EndOfScenes must count from.
        const size_t open = text.rfind(L"<Scenes", scenes.start);
        const size_t end = EndOfScenes(text, open, to);
        // A "Scenes" element not closed in the window is taken to cover everything after its
        // opening.
        if (end == std::wstring::npos)
            return position > open;
        if (position > open && position < end)
            return true;
        // The elements are met from left to right, so no later one can contain the position.
        if (open > position)
            return false;
        at = end;
    }
    return false;
}

// The first start tag "<name" followed by a blank, "/" or ">" in the window
// whose opening is not inside a close-up (when asked); npos when none.
size_t FindStartTag(const std::wstring &text, size_t from, size_t to, const std::wstring &name, bool skipScenes)
{
    const std::wstring opening = L"<" + name;
    for (size_t at = text.find(opening, from); at != std::wstring::npos && at < to;
         at = text.find(opening, at + 1)) {
        const size_t after = at + opening.size();
        if (after >= text.size())
            return std::wstring::npos;
        const wchar_t c = text[after];
        if (!IsBlank(c) && c != L'/' && c != L'>')
            continue;
        if (skipScenes && InsideNestedScenes(text, from, to, at))
            continue;
        return at;
    }
    return std::wstring::npos;
}

// The element of the chain in the window, skipping close-ups when asked.
bool FindChainElement(const std::wstring &text, size_t from, size_t to, const std::wstring &name, bool skipScenes,
                      TextSpan &found)
{
    size_t at = from;
    while (FindElement(text, at, to, name, found)) {
        if (!skipScenes)
            return true;
        const size_t open = text.rfind(L"<" + name, found.start);
        if (!InsideNestedScenes(text, from, to, open))
            return true;
        // Going on just past this "<" lets the next element of the name be tried, inside the
        // close-up or after it.
        at = open + 1;
    }
    return false;
}

// The names to look up in turn, outermost first; an empty path gives none. FindStateHead relies on
// the layout: index 1 is the object, and a chain of two names ends with it.
std::vector<std::wstring> ElementChain(const std::wstring &path)
{
    const CEntryPath entry(path);
    if (entry.parts.empty())
        return {};
    switch (entry.kind) {
    case CEntryPath::KindObject:
        return {entry.GetSceneName(), entry.GetObjectName()};
    case CEntryPath::KindEntry:
        return {entry.GetSceneName(), entry.GetObjectName(), L"States", entry.GetEntryName()};
    default:
        return {entry.GetSceneName()};
    }
}

// One past the position of the first ">" at or after `from` outside quoted
// values; npos when there is none before `to` or a quote is left open.
size_t EndOfStartTag(const std::wstring &text, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i) {
        const wchar_t c = text[i];
        if (c == L'"' || c == L'\'') {
            // A ">" inside a quoted value does not end the tag. The index lands on the matching
            // quote, and the loop's own step moves past it.
            i = text.find(c, i + 1);
            if (i == std::wstring::npos || i >= to)
                return std::wstring::npos;
        } else if (c == L'>') {
            return i;
        }
    }
    return std::wstring::npos;
}

} // namespace

bool FindBetween(const std::wstring &text, size_t from, size_t to, const std::wstring &opening,
                 const std::wstring &closing, TextSpan &found)
{
    if (opening.size() > text.size() || from > text.size())
        return false;
    if (to > text.size())
        to = text.size();
    const size_t p = text.find(opening, from);
    if (p == std::wstring::npos || p >= to)
        return false;
    const size_t a = p + opening.size();
    if (a >= to)
        return false;
    const size_t c = text.find(closing, a);
    if (c == std::wstring::npos || c >= to)
        return false;
    // <A>x</A> has a = 3 and c = 4 and is refused; <A>xy</A> has c = 5 and gives the span 3 to 5.
    if (c < a + 2)
        return false;
    found.start = a;
    found.end = c;
    return true;
}

// Unlike FindBetween, this searches the whole text and accepts content of any length, so an empty
// value looks the same as a missing one.
std::wstring ValueBetween(const std::wstring &text, const std::wstring &opening, const std::wstring &closing)
{
    const size_t open = text.find(opening);
    if (open == std::wstring::npos)
        return L"";
    const size_t start = open + opening.size();
    const size_t close = text.find(closing, start);
    if (close == std::wstring::npos)
        return L"";
    return text.substr(start, close - start);
}

bool SetAttributeInHead(std::wstring &head, const std::wstring &name, const std::wstring &value)
{
    const size_t n = head.size();
    size_t valueStart = std::wstring::npos;
    size_t valueEnd = 0;
    size_t i = 0;
    for (;;) {
        while (i < n && IsBlank(head[i]))
            ++i;
        if (i == n)
            break;
        const size_t nameStart = i;
        while (i < n && !IsBlank(head[i]) && head[i] != L'=' && head[i] != L'"' && head[i] != L'\'')
            ++i;
        if (i == nameStart)
            return false;
        const bool match = head.compare(nameStart, i - nameStart, name) == 0;
        while (i < n && IsBlank(head[i]))
            ++i;
        if (i == n || head[i] != L'=')
            return false;
        ++i;
        while (i < n && IsBlank(head[i]))
            ++i;
        if (i == n || (head[i] != L'"' && head[i] != L'\''))
            return false;
        const size_t close = head.find(head[i], i + 1);
        if (close == std::wstring::npos)
            return false;
        // The first of several attributes with the name is the one changed. The walk still goes on
        // to the end, so that a malformed tail is refused before anything is edited.
        if (match && valueStart == std::wstring::npos) {
            valueStart = i + 1;
            valueEnd = close;
        }
        i = close + 1;
    }
    // In the head ` x="1" y="2"` the value of y spans 10 to 11, and only that character is
    // replaced. The new value goes in as given, without escaping, so it must already be valid
    // between the quotes.
    if (valueStart != std::wstring::npos)
        head.replace(valueStart, valueEnd - valueStart, value);
    else
        head += L" " + name + L"=\"" + value + L"\"";
    return true;
}

bool FindStateHead(const std::wstring &text, const std::wstring &path, TextSpan &head)
{
    const std::vector<std::wstring> chain = ElementChain(path);
    if (chain.empty())
        return false;
    size_t from = 0;
    size_t to = text.size();
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        // Close-ups are skipped only while looking for the object; the elements below it are
        // sought inside the object's own content.
        TextSpan element;
        if (!FindChainElement(text, from, to, chain[i], i == 1, element))
            return false;
        from = element.start;
        to = element.end;
    }
    const size_t tag = FindStartTag(text, from, to, chain.back(), chain.size() == 2);
    if (tag == std::wstring::npos)
        return false;
    const size_t start = tag + 1 + chain.back().size();
    const size_t end = EndOfStartTag(text, start, to);
    // At least two characters must stand between the name and the ">", which rules out <A>, <A/>
    // and <A >.
    if (end == std::wstring::npos || end < start + 2)
        return false;
    head.start = start;
    // With <A x="1"/> at position 0, start is 2 and end is 9, the ">" itself; the "/" at 8 is left
    // out, so an appended attribute lands before it.
    head.end = text[end - 1] == L'/' ? end - 1 : end;
    return true;
}

bool RewriteStateAttribute(std::wstring &text, const std::wstring &path, const std::wstring &name,
                           const std::wstring &value)
{
    TextSpan span;
    if (!FindStateHead(text, path, span))
        return false;
    std::wstring head = text.substr(span.start, span.end - span.start);
    if (!SetAttributeInHead(head, name, value))
        return false;
    text.replace(span.start, span.end - span.start, head);
    return true;
}

} // namespace QVGame
