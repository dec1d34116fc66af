/*
 * Loads XML text and files into an XMLDocument and checks the tree and the attribute readers
 * against exact input bytes. A load hands back a tree that the tests walk while its holder lives
 * and before the holder loads again. Input that can't be read in full still yields a tree that can
 * be queried, so failure shows in the missing root or the log rather than in a null tree.
 */
#include "framework/common/xml/XMLDocument.h"

#include "engine/tests/LogCapture.h"
#include "framework/common/tests/XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace QVCommon;

TEST(XmlDocument, LoadsAFileAndReadsAttributes)
{
    xmltest::ScratchDir dir;
    // The leading mark makes the bytes C3 A9 decode as the single character U+00E9.
    testsupport::writeFile(dir / "scene.xml", "\xEF\xBB\xBF<Scene b=\"\xC3\xA9\" n=\"12\" e=\"\" x=\"x\" m=\"%WINWIDTH%-200\">"
                                              "<Obj/><!-- c --><Obj>t &amp; &#65;</Obj></Scene>");
    XMLDocument holder;
    XmlDocumentTree *document = holder.LoadFile((dir / "scene.xml").wstring(), -1);
    const XmlNode *scene = document->first_node(L"Scene");
    ASSERT_TRUE(scene);
    // A null name reads the first attribute, here b.
    EXPECT_EQ(GetXmlAttributeString(scene, nullptr, L"d"), L"\u00E9");
    EXPECT_EQ(GetXmlAttributeString(scene, L"e", L"d"), L"");
    EXPECT_EQ(GetXmlAttributeString(scene, L"missing", L"d"), L"d");
    EXPECT_EQ(GetXmlAttributeInt(scene, L"n", 5), 12);
    // Text that is no number reads as 0; the default 5 is only for a missing attribute or node.
    EXPECT_EQ(GetXmlAttributeInt(scene, L"x", 5), 0);
    EXPECT_EQ(GetXmlAttributeInt(scene, L"missing", 5), 5);
    EXPECT_EQ(GetXmlAttributeInt(nullptr, L"n", 5), 5);
    {
        xmltest::LayoutMacros macros;
        // With a macro table set, an empty value gives the default, and the sum in m is worked
        // out: 1366 - 200 = 1166.
        EXPECT_EQ(GetXmlAttributeInt(scene, L"e", 5), 5);
        EXPECT_EQ(GetXmlAttributeInt(scene, L"m", 5), 1166);
    }
    // Asking for the next sibling by name reaches the second Obj whether or not the comment
    // between them has a node.
    const XmlNode *second = scene->first_node()->next_sibling(L"Obj");
    ASSERT_TRUE(second);
    EXPECT_EQ(std::wstring(second->value()), L"t & A");

    // Forced UTF-8 reads a file without a mark as UTF-8; by mark it would be 8-bit.
    testsupport::writeFile(dir / "plain.xml", "<a v=\"\xC3\xA9\"/>");
    EXPECT_EQ(GetXmlAttributeString(holder.LoadFile((dir / "plain.xml").wstring(), 1)->first_node(), L"v", L""), L"\u00E9");
    // By mark, the same two bytes become two characters, U+00C3 and U+00A9.
    EXPECT_EQ(GetXmlAttributeString(holder.LoadFile((dir / "plain.xml").wstring(), -1)->first_node(), L"v", L""),
              L"\u00C3\u00A9");

    holder.Clear();
    EXPECT_FALSE(holder.LoadFile((dir / "missing.xml").wstring(), -1)->first_node());
}

TEST(XmlDocument, MalformedTextGivesWhatWasCompleteAndALogLine)
{
    struct {
        std::wstring text;
        // True where a top-level element was complete before the fault: in "<a/><b" the a
        // survives, in "<a><b/>" the root never closed.
        bool hasRoot;
    } const cases[] = {
        {L"<a><b/>", false},
        {L"<a x=\"1></a>", false},
        {L"<a/><b", true},
        {std::wstring(200000, L'<'), false},
        {[] {
             std::wstring deep;
             for (int i = 0; i < 200000; ++i)
                 deep += L"<a>";
             return deep;
         }(),
         false},
        {[] {
             // Closing tags inside a declaration's brackets close nothing, so
             // this well-formed text is still nested too deeply.
             std::wstring deep;
             for (int i = 0; i < 2000; ++i)
                 deep += L"<a><!DOCTYPE x [ > </a> ]>";
             for (int i = 0; i < 2000; ++i)
                 deep += L"</a>";
             return deep;
         }(),
         false},
    };
    int index = 0;
    for (const auto &c : cases) {
        ++index;
        XMLDocument holder;
        const XmlDocumentTree *document = nullptr;
        std::string log = xmltest::LoggedBy([&] { document = holder.LoadText(c.text, "broken.xml"); });
        EXPECT_EQ(document->first_node() != nullptr, c.hasRoot) << "case " << index;
        // The prefix names LoadFile although the text came through LoadText.
        EXPECT_NE(log.find("[XMLDocument::LoadFile] !!! broken.xml"), std::string::npos) << "case " << index << log;
    }
}

// A character reference to U+0000 would cut a name at it ("intro.ogv",
// then junk): the value is refused whole and logged.
TEST(XmlDocument, ValuesHoldingANulAreRefusedWhole)
{
    LogCapture log;
    XMLDocument holder;
    XmlDocumentTree *document =
        holder.LoadText(L"<State Video=\"video/intro.ogv&#0;junk\" Name=\"s\">a&#x0;b</State>", "nul.xml");
    const XmlNode *state = document->first_node(L"State");
    ASSERT_TRUE(state);
    // The refused attribute reads as if it were missing, while Name on the same element is kept.
    EXPECT_EQ(GetXmlAttributeString(state, L"Video", L"none"), L"none");
    EXPECT_EQ(GetXmlAttributeString(state, L"Name", L""), L"s");
    // Building the string with value_size keeps an embedded NUL from hiding text behind it.
    EXPECT_EQ(std::wstring(state->value(), state->value_size()), L"");
    EXPECT_TRUE(log.mentions("nul.xml: attribute Video holds a NUL character")) << log.text();
}
