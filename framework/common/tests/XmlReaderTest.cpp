/*
 * Drives XMLReader over byte strings and files and compares the stream of nodes it yields, then
 * checks the attribute getters and the text helpers for entities, names and stored text. ReadAll
 * flattens a whole read into lines, so one comparison covers node order, paths, attributes and how
 * the read ended. A read is an open followed by NextElement until it returns false, which means
 * either the end or an error; HasError tells which. The layout macro table is global state, set
 * only within the test that needs it.
 */
#include "framework/common/xml/XMLReader.h"
#include "framework/common/xml/xml_text.h"

#include "framework/common/tests/XmlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace QVCommon;

namespace {

// Every node of a text as one line: kind, path, name, [content], {attributes};
// then "end" or "error: <message>".
std::vector<std::wstring> ReadAll(const std::string &bytes, bool returnComments = false)
{
    XMLReader reader;
    reader.SetReturnComments(returnComments);
    // Paths are off by default and would come back empty.
    reader.SetReportPaths(true);
    std::vector<std::wstring> nodes;
    // Exactly the bytes, with no terminator after them.
    std::vector<unsigned char> exact(bytes.begin(), bytes.end());
    if (!reader.OpenBytes(exact.data(), exact.size())) {
        nodes.push_back(L"open failed");
        return nodes;
    }
    XMLElement element;
    while (reader.NextElement(element)) {
        // The expected lines show the kinds: 1 start, 2 end, 3 text, 4 declaration, 5 comment. A
        // start carries the path of its parents, so the root prints two spaces in a row; an end
        // carries a path that includes the element itself.
        std::wstring line = std::to_wstring(element.kind) + L" " + element.path + L" " + element.name;
        if (!element.content.empty())
            line += L" [" + element.content + L"]";
        for (const auto &[name, value] : element.attributes)
            line += L" {" + name + L"=" + value + L"}";
        nodes.push_back(line);
    }
    // Nodes read before an error stay in the list, so a case can show how far the reader got.
    nodes.push_back(reader.HasError() ? L"error: " + reader.GetErrorMessage() : L"end");
    return nodes;
}

using Nodes = std::vector<std::wstring>;

struct ReaderCase {
    // A plain C string ends at its first zero byte; input holding zeros has to be passed to
    // ReadAll as a std::string with its length.
    const char *text;
    Nodes nodes;
};

} // namespace

TEST(XmlReader, ReadsTagsAttributesAndText)
{
    // Rules worth knowing here: a self-closed tag yields a start and an end; only double quotes
    // delimit a value, so apostrophes stay in it; a repeated attribute keeps the last value; runs
    // of white space shrink to one space except inside double quotes. An entity runs from "&" to
    // the next ";", and an unknown one becomes "&", which is why "a & b; c" reads as "a & c".
    // Elements still open at the end of the input are no error.
    const ReaderCase cases[] = {
        {"<a/>", {L"1  a", L"2 a a", L"end"}},
        {"<a />", {L"1  a", L"2 a a", L"end"}},
        {"<a b=\"1\"/>", {L"1  a {b=1}", L"2 a a", L"end"}},
        {"<a b=x/>", {L"1  a {b=x}", L"2 a a", L"end"}},
        {"<a b=\"x/\"/>", {L"1  a {b=x/}", L"2 a a", L"end"}},
        // A "/" ending a quoted value belongs to the value.
        {"<a b=\"x/\"><c/></a>", {L"1  a {b=x/}", L"1 a c", L"2 a/c c", L"2 a a", L"end"}},
        {"<a b c=\"1\" d=2>", {L"1  a {b=} {c=1} {d=2}", L"end"}},
        {"<a b='x'>", {L"1  a {b='x'}", L"end"}},
        {"<a b = \"1\" c=\"\" d>", {L"1  a {b=1} {c=} {d=}", L"end"}},
        {"<a b=\"1\" b=\"2\">", {L"1  a {b=2}", L"end"}},
        {"<a><b>  Hello   big  world </b></a>",
         {L"1  a", L"1 a b", L"3 a/b Hello big world", L"2 a/b b", L"2 a a", L"end"}},
        {"<a>He said \"a  b\"</a>", {L"1  a", L"3 a He said \"a  b\"", L"2 a a", L"end"}},
        {"<a>x \"<y>\" z</a>", {L"1  a", L"3 a x \"<y>\" z", L"2 a a", L"end"}},
        {"<a v=\"&lt;b&gt;\">&lt;b&gt; &foo; &#65; a & b</a>",
         {L"1  a {v=<b>}", L"3 a <b> & & a & b", L"2 a a", L"end"}},
        {"<a>a & b; c</a>", {L"1  a", L"3 a a & c", L"2 a a", L"end"}},
        {"<?xml version=\"1.0\"?><a/>", {L"4  xml [ version=\"1.0\"]", L"1  a", L"2 a a", L"end"}},
        {"<a><!-- note --></a>", {L"1  a", L"2 a a", L"end"}},
        {"<a>\r\n\t<b/>\n</a>\n", {L"1  a", L"1 a b", L"2 a/b b", L"2 a a", L"end"}},
        {"<a>", {L"1  a", L"end"}},
        {"<a>  \n ", {L"1  a", L"end"}},
    };
    for (const ReaderCase &c : cases)
        EXPECT_EQ(ReadAll(c.text), c.nodes) << c.text;
}

TEST(XmlReader, ReturnsCommentsOnlyWhenAsked)
{
    // The white space after "<!--" is dropped but the one before "-->" is kept, hence "note " with
    // a trailing space.
    EXPECT_EQ(ReadAll("<a><!-- note --></a>", true), (Nodes{L"1  a", L"5 a  [note ]", L"2 a a", L"end"}));
    // Without the white space after "<!--" it is an element, which then does not match its parent's end.
    EXPECT_EQ(ReadAll("<a><!--note--></a>", true),
              (Nodes{L"1  a", L"1 a !--note--", L"error: End 'a' Doesn't Match Start '!--note--'"}));
}

TEST(XmlReader, StructuralErrors)
{
    // A fault inside a tag loses that tag's node, as in "<a <b>", while a fault in later text
    // leaves the start already returned. An unclosed quote swallows the rest of the input, so it
    // ends as an unexpected end of file.
    const ReaderCase cases[] = {
        {"</a>", {L"error: Unexpected End"}},
        {"<a></b>", {L"1  a", L"error: End 'b' Doesn't Match Start 'a'"}},
        {"<a", {L"error: Unexpected End of File"}},
        {"<a>text", {L"1  a", L"error: Unexpected End of File"}},
        {"<a <b>", {L"error: Unexpected '<'"}},
        {"<a>x > y</a>", {L"1  a", L"error: Unexpected '>'"}},
        {"<a>\x01</a>", {L"1  a", L"error: Illegal Character"}},
        {"<a b=\"1>", {L"error: Unexpected End of File"}},
    };
    for (const ReaderCase &c : cases)
        EXPECT_EQ(ReadAll(c.text), c.nodes) << c.text;
}

TEST(XmlReader, DecodesByByteOrderMark)
{
    // UTF-16 little- and big-endian with marks; UTF-8 with a mark.
    EXPECT_EQ(ReadAll(std::string("\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0", 18)), (Nodes{L"1  a", L"3 a \u00E9", L"2 a a", L"end"}));
    // The length is explicit because of the zero bytes: 2 for the mark plus 8 characters of 2
    // bytes make 18.
    EXPECT_EQ(ReadAll(std::string("\xFE\xFF\0<\0a\0>\0\xE9\0<\0/\0a\0>", 18)), (Nodes{L"1  a", L"3 a \u00E9", L"2 a a", L"end"}));
    EXPECT_EQ(ReadAll("\xEF\xBB\xBF<a>\xC3\xA9\xF0\x9F\x98\x80</a>"), (Nodes{L"1  a", L"3 a \u00E9\U0001F600", L"2 a a", L"end"}));
    // Without a mark every byte is one character.
    EXPECT_EQ(ReadAll("<a>\xC3\xA9</a>"), (Nodes{L"1  a", L"3 a \u00C3\u00A9", L"2 a a", L"end"}));
    // A UTF-8 form cut by the end of the bytes is a replacement character
    // (here text after the root, where none may stand).
    EXPECT_EQ(ReadAll("\xEF\xBB\xBF<a/>\xE2\x82"), (Nodes{L"1  a", L"2 a a", L"error: Unexpected End of File"}));
    // Eleven bytes are the mark, four whole characters and half of a fifth. The odd byte is
    // dropped; read as "<" it would have ended in an error.
    EXPECT_EQ(ReadAll(std::string("\xFF\xFE<\0a\0/\0>\0<", 11)), (Nodes{L"1  a", L"2 a a", L"end"}));
    // Reading stops at a zero character.
    EXPECT_EQ(ReadAll(std::string("<a/>\0<b>", 8)), (Nodes{L"1  a", L"2 a a", L"end"}));
}

TEST(XmlReader, DeepNestingCopiesNoPathIntoTheNodes)
{
    // Copying the open elements' path into every node made reading cost the
    // square of the depth; unless paths are asked for, none is copied.
    constexpr int kDepth = 20000;
    std::string text;
    for (int i = 0; i < kDepth; ++i)
        text += "<e>";
    text += "<x/>";
    for (int i = 0; i < kDepth; ++i)
        text += "</e>";
    std::vector<unsigned char> bytes(text.begin(), text.end());

    XMLReader reader;
    ASSERT_TRUE(reader.OpenBytes(bytes.data(), bytes.size()));
    XMLElement element;
    size_t nodes = 0, pathCharacters = 0;
    while (reader.NextElement(element)) {
        ++nodes;
        pathCharacters += element.path.size();
    }
    EXPECT_FALSE(reader.HasError()) << reader.GetErrorMessage();
    // One start and one end for each of the kDepth elements, plus the two nodes of the self-closed
    // x: 40002.
    EXPECT_EQ(nodes, 2u * kDepth + 2);
    EXPECT_EQ(pathCharacters, 0u);

    // The ends are still matched against the open elements at any depth.
    text.replace(text.size() - 4, 4, "</f>");
    // Reopening the same reader starts a fresh read, so nothing of the first pass may carry over.
    bytes.assign(text.begin(), text.end());
    ASSERT_TRUE(reader.OpenBytes(bytes.data(), bytes.size()));
    while (reader.NextElement(element)) {
    }
    EXPECT_EQ(reader.GetErrorMessage(), L"End 'f' Doesn't Match Start 'e'");

    // A reader asked for paths refuses a nesting deeper than it copies.
    text.replace(text.size() - 4, 4, "</e>");
    // The text is well formed again, so the error below can come from the depth alone.
    bytes.assign(text.begin(), text.end());
    XMLReader withPaths;
    withPaths.SetReportPaths(true);
    ASSERT_TRUE(withPaths.OpenBytes(bytes.data(), bytes.size()));
    size_t longestPath = 0;
    while (withPaths.NextElement(element))
        longestPath = std::max(longestPath, element.path.size());
    EXPECT_EQ(withPaths.GetErrorMessage(), L"Elements Nested Too Deeply");
    // One-letter names joined by "/" take N letters and N - 1 separators; three levels give
    // "e/e/e", 5 characters.
    EXPECT_EQ(longestPath, 2u * XMLReader::kMaxReportedDepth - 1);
}

TEST(XmlReader, OpenFileFailuresAndLineCount)
{
    xmltest::ScratchDir dir;
    testsupport::writeFile(dir / "empty.xml", "");
    testsupport::writeFile(dir / "lines.xml", "<a>\n<b>\n</a>");

    XMLReader reader;
    for (const char *name : {"missing.xml", "empty.xml"}) {
        std::wstring path = (dir / name).wstring();
        EXPECT_FALSE(reader.OpenFile(path)) << name;
        EXPECT_TRUE(reader.HasError());
        EXPECT_EQ(reader.GetErrorMessage(), L"Unable to open file " + path);
        EXPECT_EQ(reader.GetLine(), 0);
    }

    ASSERT_TRUE(reader.OpenFile((dir / "lines.xml").wstring()));
    // A successful open clears the error left by the failed ones.
    EXPECT_FALSE(reader.HasError());
    EXPECT_EQ(reader.GetLine(), 1);
    EXPECT_EQ(reader.GetFileName(), (dir / "lines.xml").string());
    XMLElement element;
    while (reader.NextElement(element)) {
    }
    EXPECT_EQ(reader.GetErrorMessage(), L"End 'a' Doesn't Match Start 'b'");
    // Lines count from 1, and two line breaks come before the "</a>" that fails.
    EXPECT_EQ(reader.GetLine(), 3);
}

TEST(XmlReader, AttributeReaders)
{
    XMLElement element;
    element.attributes = {{L"one", L"1"}, {L"yes", L"true"}, {L"word", L"abc"}, {L"empty", L""},
                          {L"hex", L"0x1F"}, {L"real", L"1.5"}, {L"exp", L"1e3"}};
    EXPECT_TRUE(element.GetAttributeBool(L"one", false));
    // The word "true" is not accepted as true, and since the attribute exists the default true
    // isn't used either.
    EXPECT_FALSE(element.GetAttributeBool(L"yes", true));
    EXPECT_TRUE(element.GetAttributeBool(L"missing", true));
    EXPECT_EQ(element.GetAttributeInt(L"word", 7), 0);
    // Hexadecimal is understood: 0x1F is 31.
    EXPECT_EQ(element.GetAttributeInt(L"hex", 7), 31);
    EXPECT_EQ(element.GetAttributeInt(L"missing", 7), 7);
    EXPECT_EQ(element.GetAttributeFloat(L"real", 0.0), 1.5);
    // Exponents are not read: "1e3" gives 0.0, neither 1000 nor the default.
    EXPECT_EQ(element.GetAttributeFloat(L"exp", 9.0), 0.0);
    EXPECT_EQ(element.GetAttributeFloat(L"missing", 9.0), 9.0);
    EXPECT_EQ(element.GetAttribute(L"missing", L"dflt"), L"dflt");
    EXPECT_EQ(element.GetAttributeText(L"real"), L"1.5");
    EXPECT_EQ(element.GetAttributeText(L"missing"), L"");
    // A null element is allowed and has no attributes.
    EXPECT_FALSE(ElementHasAttribute(nullptr, L"one"));
    EXPECT_TRUE(ElementHasAttribute(&element, L"one"));
}

TEST(XmlReader, AttributesPassThroughTheLayoutMacros)
{
    xmltest::LayoutMacros macros;
    // The reader replaces the text macro LANG at once but leaves the number macro WINWIDTH in the
    // value, to be worked out when the attribute is read as an integer.
    EXPECT_EQ(ReadAll("<a b=\"x_%LANG%\" w=\"%WINWIDTH%\"/>"), (Nodes{L"1  a {b=x_en} {w=%WINWIDTH%}", L"2 a a", L"end"}));
    XMLElement element;
    element.attributes = {{L"w", L"%WINWIDTH%-200"}, {L"empty", L""}, {L"word", L"abc"}};
    EXPECT_EQ(element.GetAttributeInt(L"w", 0), 1166);
    // With the macro table set, an empty value falls back to the default, but a word still reads
    // as 0.
    EXPECT_EQ(element.GetAttributeInt(L"empty", 7), 7);
    EXPECT_EQ(element.GetAttributeInt(L"word", 7), 0);
}

TEST(XmlText, EntityDecoding)
{
    // These two are particular to this decoder: "&nbsp;" becomes a plain space and "&cr;" a line
    // feed.
    EXPECT_EQ(DecodeXmlEntities(L"&lt;&gt;&amp;&quot;&apos;&nbsp;&cr;"), L"<>&\"' \n");
    EXPECT_EQ(DecodeXmlEntities(L"&foo; &#65; a & b"), L"& & a & b");
    // Without a closing ";" nothing is decoded.
    EXPECT_EQ(DecodeXmlEntities(L"x &amp"), L"x &amp");
}

TEST(XmlText, NamesEncodeReversibly)
{
    // An escape is "_x", the character's code in hex, and "_". A digit needs one only in first
    // place, so "500" becomes "_x0035_00" (5 is U+0035). A "_" that would begin something looking
    // like an escape is itself escaped as "_x005F_", or "_x0041_" would decode to "A". The empty
    // name takes "_x0000_", so a name of one NUL needs the eight-digit form to stay distinct.
    struct {
        std::wstring name;
        std::wstring encoded;
    } const cases[] = {
        {L"Profile", L"Profile"},
        {L"S_1_BARN.mask-2", L"S_1_BARN.mask-2"},
        {L"\u00E9t\u00E9", L"\u00E9t\u00E9"},
        {L"500", L"_x0035_00"},
        {L"00", L"_x0030_0"},
        {L"0_menu.ini", L"_x0030__menu.ini"},
        {L"a b=\"c\"/>", L"a_x0020_b_x003D__x0022_c_x0022__x002F__x003E_"},
        {L"ns:tag", L"ns_x003A_tag"},
        {L"_x0041_", L"_x005F_x0041_"},
        {L"box_x1", L"box_x1"},
        // The "_" is escaped because the escape of "$" after it would complete a sequence.
        {L"_x003a$", L"_x005F_x003a_x0024_"},
        {L"\U0001F600", L"\U0001F600"},
        {L"\U000F0000", L"_x000F0000_"},
        {L"", L"_x0000_"},
        {std::wstring(L"a\0b", 3), L"a_x0000_b"},
        {std::wstring(1, L'\0'), L"_x00000000_"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeXmlName(c.name), c.encoded) << c.encoded;
        // Decoding the same pair back proves that no two names in the table share an encoded form.
        EXPECT_EQ(DecodeXmlName(c.encoded), c.name) << c.encoded;
    }
    // Names written before encoding existed read as they stand.
    EXPECT_EQ(DecodeXmlName(L"1001"), L"1001");
    // Neither "_x12_" nor "_xZZZZ_" has the hex digits of an escape, so both stay as text.
    EXPECT_EQ(DecodeXmlName(L"a_x12_b_xZZZZ_"), L"a_x12_b_xZZZZ_");
}

TEST(XmlText, StoredTextEscapesWhatXmlCannotCarry)
{
    // Markup characters, tabs and line breaks pass unchanged here; only control characters, a lone
    // surrogate, the mark U+FEFF and the noncharacters U+FFFE and U+FFFF are escaped, along with
    // text that already looks like an escape.
    struct {
        std::wstring text;
        std::wstring encoded;
    } const cases[] = {
        {L"plain text, tabs\t and\r\nlines <&>", L"plain text, tabs\t and\r\nlines <&>"},
        {std::wstring(L"a\0b", 3), L"a_x0000_b"},
        {L"\x01\x1F\uFEFF\uFFFE\uFFFF", L"_x0001__x001F__xFEFF__xFFFE__xFFFF_"},
        {std::wstring(1, static_cast<wchar_t>(0xD800)), L"_xD800_"},
        {L"_x0041_", L"_x005F_x0041_"},
        {L"snake_case_x", L"snake_case_x"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeStoredText(c.text), c.encoded) << c.encoded;
        EXPECT_EQ(DecodeStoredText(c.encoded), c.text) << c.encoded;
    }
    // Only the characters count in this check, so text that looks like an escape still passes.
    EXPECT_TRUE(IsPlainXmlText(L"_x0041_\t\U0010FFFF"));
    EXPECT_FALSE(IsPlainXmlText(L"\uFEFF"));
    EXPECT_TRUE(IsUnicodeText(L"\U0010FFFF"));
    // U+10FFFF is the last code point; one past it and a negative wchar_t are both refused.
    EXPECT_FALSE(IsUnicodeText(std::wstring(1, static_cast<wchar_t>(0x110000))));
    EXPECT_FALSE(IsUnicodeText(std::wstring(1, static_cast<wchar_t>(-1))));
}
