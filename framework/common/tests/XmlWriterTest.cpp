/*
 * Runs XMLWriter through short sequences of calls and compares the resulting file byte for byte.
 * Elements nest by paired StartElement and EndElement calls, and attributes must come while the
 * start tag is still open. The file is completed by Finish or by the writer's destruction, which
 * also close elements left open. After an error the writer refuses further calls and leaves an
 * existing file as it was.
 */
#include "framework/common/xml/XMLWriter.h"

#include "framework/common/tests/XmlTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace QVCommon;

namespace {

// The UTF-8 byte order mark, which starts each file written here.
const std::string kMark = "\xEF\xBB\xBF";

// Runs the steps on a writer aimed at a fresh file and returns what it wrote.
template <typename Steps>
std::string Written(Steps steps)
{
    xmltest::ScratchDir dir;
    auto path = dir / "out.xml";
    {
        // The inner block ends the writer's life before the file is read; no step calls Finish, so
        // the destructor has to complete the output.
        XMLWriter writer;
        writer.SetOutputPath(path.wstring());
        steps(writer);
    }
    return testsupport::readFile(path);
}

} // namespace

TEST(XmlWriter, IndentsAndSelfClosesElements)
{
    // Whether an element is written as "<b/>" is known only at its end, so the start tag stays
    // open until a child or the end arrives.
    EXPECT_EQ(Written([](XMLWriter &w) {
                  w.StartElement(L"a");
                  w.StartElement(L"b");
                  w.EndElement();
                  w.EndElement();
              }),
              kMark + "<a>\n\t<b/>\n</a>\n");
    EXPECT_EQ(Written([](XMLWriter &w) {
                  w.StartElement(L"a");
                  w.EndElement();
              }),
              kMark + "<a/>\n");
    // Elements still open when the writer goes are closed in order.
    EXPECT_EQ(Written([](XMLWriter &w) {
                  w.StartElement(L"a");
                  w.StartElement(L"b");
                  w.StartElement(L"c");
              }),
              kMark + "<a>\n\t<b>\n\t\t<c/>\n\t</b>\n</a>\n");
}

TEST(XmlWriter, EscapesValuesAndEncodesNames)
{
    EXPECT_EQ(Written([](XMLWriter &w) {
                  w.StartElement(L"500");
                  // The second of two spaces becomes "&nbsp;" and the line feed "&cr;", so the
                  // reader's shrinking of white space can't lose them.
                  w.WriteAttribute(L"v", L"a  b\n<&\"'>\u00E9");
                  w.EndElement();
              }),
              kMark + "<_x0035_00 v=\"a &nbsp;b&cr;&lt;&amp;&quot;&apos;&gt;\xC3\xA9\"/>\n");
}

TEST(XmlWriter, WritesQueuedCommentsNewestFirst)
{
    EXPECT_EQ(Written([](XMLWriter &w) {
                  w.AddComment(L"first");
                  w.AddComment(L"second");
                  w.StartElement(L"a");
                  w.StartElement(L"b");
                  // Queued while b's tag is open, the warning waits until b is closed and appears
                  // before a's end tag, without indentation.
                  w.AddWarning(L"after b");
                  w.EndElement();
                  w.EndElement();
              }),
              kMark + "<!--  second -->\n<!--  first -->\n<a>\n\t<b/>\n<!--  WARNING: after b -->\n</a>\n");
    // An invalid attribute name is written (encoded) with a warning before the next start tag.
    EXPECT_EQ(Written([](XMLWriter &w) {
                  w.StartElement(L"a");
                  // The tag of a is still open here, so the warning can't be written until after
                  // its ">".
                  w.WriteAttribute(L"a b", L"1");
                  w.StartElement(L"c");
              }),
              kMark + "<a a_x0020_b=\"1\">\n<!--  WARNING: a b is an invalid Attribute Name. -->\n\t<c/>\n</a>\n");
    // Comment text never ends the comment early.
    EXPECT_EQ(Written([](XMLWriter &w) {
                  // A space goes between neighbouring hyphens, turning "-->" into "- ->" and "---"
                  // into "- - -".
                  w.AddComment(L"x-->y---");
                  w.StartElement(L"a");
              }),
              kMark + "<!--  x- ->y- - - -->\n<a/>\n");
}

TEST(XmlWriter, ErrorsStopWritingAndKeepTheOldFile)
{
    struct {
        void (*steps)(XMLWriter &);
        const wchar_t *message;
    } const cases[] = {
        {[](XMLWriter &w) { w.WriteAttribute(L"a", L"1"); }, L"No Element Nodes Open for Writing Attributes."},
        {[](XMLWriter &w) {
             w.StartElement(L"a");
             w.StartElement(L"b");
             w.EndElement();
             // Starting b already closed the start tag of a, so a is the open element but can take
             // no more attributes.
             w.WriteAttribute(L"x", L"1");
         },
         L"Attributes Section already closed for a"},
        {[](XMLWriter &w) {
             w.StartElement(L"a");
             w.EndElement();
             // The document was complete before this extra end, yet the error still discards it
             // and "old" remains.
             w.EndElement();
         },
         L"Stop Element Calls do not match StartElement Calls."},
    };
    for (const auto &c : cases) {
        xmltest::ScratchDir dir;
        auto path = dir / "save.xml";
        testsupport::writeFile(path, "old");
        XMLWriter writer;
        writer.SetOutputPath(path.wstring());
        c.steps(writer);
        EXPECT_TRUE(writer.HasError());
        EXPECT_EQ(writer.GetErrorMessage(), c.message);
        EXPECT_FALSE(writer.StartElement(L"z"));
        EXPECT_FALSE(writer.WriteAttribute(L"z", L"1"));
        EXPECT_FALSE(writer.EndElement());
        EXPECT_FALSE(writer.Finish());
        // Asking twice shows that a failed Finish stays failed.
        EXPECT_FALSE(writer.Finish());
        EXPECT_EQ(testsupport::readFile(path), "old");
        // Counted while the writer still exists: save.xml is the only entry, so no partial output
        // is left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no stray file";
    }
}

TEST(XmlWriter, WithoutAPathWritesNothing)
{
    XMLWriter writer;
    writer.StartElement(L"a");
    // Without a path the failure is reported by Finish and its message.
    EXPECT_FALSE(writer.Finish());
    EXPECT_EQ(writer.GetErrorMessage(), L"File not Open");
}

TEST(XmlWriter, CreatesMissingFolders)
{
    xmltest::ScratchDir dir;
    auto path = dir / "a" / "b" / "out.xml";
    XMLWriter writer;
    writer.SetOutputPath(path.wstring());
    writer.StartElement(L"a");
    // Finish closes the open a itself. A second call reports success again and adds nothing to the
    // file.
    EXPECT_TRUE(writer.Finish());
    EXPECT_TRUE(writer.Finish());
    EXPECT_EQ(testsupport::readFile(path), kMark + "<a/>\n");
}
