/*
 * Tests a tree of named integers, strings and child nodes that is kept in XML files of two
 * formats. Save writes format 2 and SaveV1 format 1, while Load takes only a path and reads both.
 * The tests build trees in code, pass them through a scratch folder or compare them with fixture
 * files, and turn them into text with Dump so that a difference can be read in the failure
 * message. The trees from ProfileTree and AwkwardTree mirror fixture files, so the two sides have
 * to be changed together.
 */
#include "framework/common/xml/CDataContainer.h"

#include "framework/common/tests/XmlTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>

using namespace QVCommon;

namespace {

// The closing slash lets the tests append a bare file name.
const std::string kFixtures = xmltest::Fixtures("xml").string() + "/";

// One line per value and node, children indented, so that trees compare as text.
std::wstring Dump(const CDataContainer &node, const std::wstring &indent = L"")
{
    std::wstring out = indent + L"<" + node.GetName() + L">\n";
    // Integers come first, then strings, then children, wherever they stood in the file. Within a
    // kind the expected texts are sorted by name: integers read in the order i, bad, j are dumped
    // as bad, i, j.
    for (const auto &[name, value] : node.Ints())
        out += indent + L"  int " + name + L"=" + std::to_wstring(value) + L"\n";
    // The brackets make empty values and outer spaces visible, and the int or str label tells the
    // number 7 from the text "7".
    for (const auto &[name, value] : node.Strings())
        out += indent + L"  str " + name + L"=[" + value + L"]\n";
    for (const auto &[name, child] : node.Children())
        out += Dump(*child, indent + L"  ");
    return out;
}

// The example profile: Score = 5, Name = "7", Title = "a  b", Level1/Done = 1.
std::unique_ptr<CDataContainer> ProfileTree()
{
    auto root = std::make_unique<CDataContainer>(L"Profile");
    root->SetInt(L"Score", 5);
    // A string made of digits has to come back as a string, not as an integer.
    root->SetString(L"Name", L"7");
    root->SetString(L"Title", L"a  b");
    root->AddContainer(L"Level1")->SetInt(L"Done", 1);
    return root;
}

// Names and values that do not fit XML as they stand.
std::unique_ptr<CDataContainer> AwkwardTree()
{
    auto root = std::make_unique<CDataContainer>(L"Save");
    // An XML name may not begin with a digit, so this name, like the child names below, cannot be
    // written as it stands.
    root->SetInt(L"500", 1);
    root->SetInt(L"Count", -7);
    root->SetString(L"Dollar", L"$");
    root->SetString(L"Lines", L"one\ntwo  three");
    root->SetString(L"Num", L"42");
    root->SetString(L"Odd", L"<a href=\"x\">'&'</a>");
    // A leading "$" has a meaning of its own in format 2, where "$x" in an older file reads as
    // "x"; text that really begins with one must stay distinguishable.
    root->SetString(L"Text", L"$abc");
    root->SetString(L"\u00E9t\u00E9", L"\u20AC");
    root->AddContainer(L"00")->SetString(L"a b", L"x");
    root->AddContainer(L"0_menu.ini")->SetInt(L"Volume", 50);
    return root;
}

} // namespace

TEST(DataContainer, SavesBothFormatsByteExact)
{
    xmltest::ScratchDir dir;
    auto tree = ProfileTree();
    ASSERT_TRUE(tree->Save((dir / "v2.xml").wstring()));
    ASSERT_TRUE(tree->SaveV1((dir / "v1.xml").wstring()));
    // Comparing bytes with a stored file pins the format itself. A save and load alone would still
    // succeed if writer and reader changed together, yet existing files would no longer fit.
    EXPECT_EQ(testsupport::readFile(dir / "v2.xml"), testsupport::readFile(kFixtures + "profile_v2.xml"));
    EXPECT_EQ(testsupport::readFile(dir / "v1.xml"), testsupport::readFile(kFixtures + "profile_v1.xml"));

    ASSERT_TRUE(AwkwardTree()->Save((dir / "awkward.xml").wstring()));
    EXPECT_EQ(testsupport::readFile(dir / "awkward.xml"), testsupport::readFile(kFixtures + "names_and_values_v2.xml"));
}

TEST(DataContainer, BothFormatsLoadToTheSameTree)
{
    std::wstring expected = Dump(*ProfileTree());
    // Loading the stored files tests the reader without relying on the writer.
    for (const char *name : {"profile_v2.xml", "profile_v1.xml"}) {
        auto loaded = CDataContainer::Load(std::filesystem::path(kFixtures + name).wstring());
        ASSERT_TRUE(loaded) << name;
        EXPECT_EQ(Dump(*loaded), expected) << name;
    }
    auto awkward = CDataContainer::Load(std::filesystem::path(kFixtures + "names_and_values_v2.xml").wstring());
    ASSERT_TRUE(awkward);
    EXPECT_EQ(Dump(*awkward), Dump(*AwkwardTree()));
}

TEST(DataContainer, ValuesAndNamesSurviveBothFormats)
{
    xmltest::ScratchDir dir;
    CDataContainer tree(L"0 root");
    // Each group can go wrong in its own way: "42" and "0x1A" look like integers, "$" is a marker,
    // and an XML parser turns a raw tab or line break inside an attribute into a space.
    const wchar_t *strings[] = {L"42", L"0x1A", L"-", L"$", L"$$", L"$abc", L"abc", L"", L"a  b", L"   ",
                                L"line\nbreak", L"<>&\"'", L"tab\tcr\r", L"\u00E9\U0001F600", L"&cr;&nbsp;"};
    // The index runs on through the loops below and keeps the names unique: s0 to s14, i15 to i19,
    // u20 to u25.
    int index = 0;
    for (const wchar_t *value : strings)
        tree.SetString(L"s" + std::to_wstring(index++), value);
    // INT_MIN has no positive counterpart in an int, so a reader that collects the digits first
    // and negates afterwards would overflow on it.
    for (int value : {0, -1, 42, INT_MAX, INT_MIN})
        tree.SetInt(L"i" + std::to_wstring(index++), value);
    // An integer, a string and a child may share a name only across kinds that
    // the format keeps apart: children are elements, values attributes.
    // Characters XML cannot carry, and one that the reader drops.
    const std::wstring unusual[] = {std::wstring(L"a\0b", 3), std::wstring(1, L'\0'), L"\x01\x1B[0m\x7F",
                                    L"\uFEFFmark", L"\uFFFE\uFFFF", std::wstring(1, static_cast<wchar_t>(0xDC00))};
    // Texts with an embedded zero are built with an explicit length, because L"a\0b" alone would
    // end after the "a". The value 0xDC00 is half of a surrogate pair and no character by itself.
    for (const std::wstring &text : unusual)
        tree.SetString(L"u" + std::to_wstring(index++), text);
    // An integer and a string of one name; children may share it too.
    tree.SetInt(L"both", 7);
    // XML allows an attribute name only once in an element, so a format that stores both values as
    // attributes has to spell the two apart.
    tree.SetString(L"both", L"seven");
    tree.SetInt(L"u" + std::to_wstring(index), 1);
    // The index is 26 by now, so u26 is a fresh name holding both kinds, here with a text that XML
    // cannot carry directly.
    tree.SetString(L"u" + std::to_wstring(index), unusual[0]);
    for (const std::wstring &name : {std::wstring(L"500"), std::wstring(L"00"), std::wstring(L"0_menu.ini"),
                                     std::wstring(L"a b"), std::wstring(L"x=\"y\""), std::wstring(L"/"),
                                     std::wstring(L"_x0041_"), std::wstring(L"-->"), std::wstring(L""),
                                     unusual[0], unusual[1], unusual[3]}) {
        // Every name is tried as a child, an integer, a string, a string's value and a grandchild.
        // Among them are the empty name, "-->", which would end a comment, and "_x0041_", which
        // looks like an escape but must stay literal.
        CDataContainer *child = tree.AddContainer(name);
        child->SetInt(name, 1);
        child->SetString(name, name);
        child->AddContainer(name)->SetString(L"v", name);
    }
    for (bool current : {true, false}) {
        std::wstring path = (dir / (current ? "v2.xml" : "v1.xml")).wstring();
        ASSERT_TRUE(current ? tree.Save(path) : tree.SaveV1(path));
        auto loaded = CDataContainer::Load(path);
        ASSERT_TRUE(loaded) << current;
        EXPECT_EQ(Dump(*loaded), Dump(tree)) << current;
    }
}

TEST(DataContainer, RefusesWhatCouldNotBeReadBack)
{
    xmltest::ScratchDir dir;
    std::wstring path = (dir / "save.xml").wstring();
    ASSERT_TRUE(ProfileTree()->Save(path));
    // These bytes are the reference: every refused save below goes to the same path and must leave
    // them untouched.
    const std::string previous = testsupport::readFile(dir / "save.xml");

    CDataContainer beyondUnicode(L"P");
    // Unicode ends at 0x10FFFF, so this value is the first one beyond it. It sits in a child, so
    // the refusal has to come from anywhere in the tree.
    beyondUnicode.AddContainer(L"c")->SetString(L"s", std::wstring(1, static_cast<wchar_t>(0x110000)));
    CDataContainer deep(L"P");
    CDataContainer *node = &deep;
    // The root is level 1 and the loop adds 255 nodes, which makes 256 levels with node at the
    // deepest.
    for (int depth = 1; depth < 256; ++depth)
        node = node->AddContainer(L"n");
    // 256 levels load and so save; one more does not.
    for (bool current : {true, false})
        EXPECT_TRUE(current ? deep.Save((dir / "deep.xml").wstring()) : deep.SaveV1((dir / "deep.xml").wstring()));
    // Level 257, hung below the deepest node, takes the same tree over the limit.
    node->AddContainer(L"n");

    for (const CDataContainer *tree : {&beyondUnicode, &deep}) {
        for (bool current : {true, false}) {
            std::string log = xmltest::LoggedBy([&] { EXPECT_FALSE(current ? tree->Save(path) : tree->SaveV1(path)); });
            // Both writers report a failure under the name Save, so one expected text serves for
            // the two formats.
            EXPECT_NE(log.find("[CDataContainer::Save] !!! Unable to save " + (dir / "save.xml").string()),
                      std::string::npos)
                << log;
            EXPECT_EQ(testsupport::readFile(dir / "save.xml"), previous);
        }
    }
}

TEST(DataContainer, ReadsOlderFiles)
{
    xmltest::ScratchDir dir;
    // Each case pairs a file's text with the Dump of the tree it must give. Only whole numbers
    // become integers in format 2, so "1.5" and "-" stay strings. In format 1 the element decides:
    // "0x10" gives 16, the unreadable "x" gives 0, a Str without a value is empty, and an Int
    // without a name is dropped.
    struct {
        const char *text;
        const wchar_t *tree;
    } const cases[] = {
        // Format 2 before strings beginning with "$" were marked: "$x" still reads as "x".
        {"<!-- QVL_XML_DATA_V2 --><P a=\"$x\" b=\"$\" c=\"12\" d=\"1.5\" e=\"-\"/>",
         L"<P>\n  int c=12\n  str a=[x]\n  str b=[$]\n  str d=[1.5]\n  str e=[-]\n"},
        // Two siblings of one name merge, later values winning; the marker may follow the root.
        {"<P><Q a=\"1\" b=\"1\"/><Q b=\"2\"/></P><!-- x QVL_XML_DATA_V2 y -->",
         L"<P>\n  <Q>\n    int a=1\n    int b=2\n"},
        // Format 1 after other markup; a nameless nested container is skipped whole.
        {"<?xml version=\"1.0\"?><Other/><Container Name=\"R\"><Int Name=\"i\" Value=\"0x10\"/>"
         "<Int Name=\"bad\" Value=\"x\"/><Str Name=\"s\"/><Int Value=\"3\"/>"
         "<Container><Int Name=\"lost\" Value=\"1\"/></Container><Int Name=\"j\" Value=\"2\"/></Container>",
         L"<R>\n  int bad=0\n  int i=16\n  int j=2\n  str s=[]\n"},
        // An empty root reads back as itself.
        {"\xEF\xBB\xBF<!--  QVL_XML_DATA_V2 -->\n<Empty/>\n", L"<Empty>\n"},
    };
    for (const auto &c : cases) {
        testsupport::writeFile(dir / "old.xml", c.text);
        auto loaded = CDataContainer::Load((dir / "old.xml").wstring());
        ASSERT_TRUE(loaded) << c.text;
        EXPECT_EQ(Dump(*loaded), c.tree) << c.text;
    }
}

TEST(DataContainer, ValuesPassThroughTheLayoutMacros)
{
    xmltest::ScratchDir dir;
    xmltest::LayoutMacros macros;
    CDataContainer tree(L"P");
    tree.SetString(L"s", L"flag_%LANG%");
    ASSERT_TRUE(tree.Save((dir / "v2.xml").wstring()));
    // The text was set with %LANG% in it; after saving and loading, the macro's value stands in
    // its place.
    EXPECT_EQ(CDataContainer::Load((dir / "v2.xml").wstring())->GetString(L"s"), L"flag_en");

    testsupport::writeFile(dir / "v1.xml", "<Container Name=\"P\"><Int Name=\"w\" Value=\"%WINWIDTH%\"/>"
                                           "<Int Name=\"e\" Value=\"\"/></Container>");
    auto loaded = CDataContainer::Load((dir / "v1.xml").wstring());
    ASSERT_TRUE(loaded);
    // The macro has to be replaced before the text is read as a number, or %WINWIDTH% would not
    // give 1366.
    EXPECT_EQ(loaded->GetInt(L"w"), 1366);
    // An empty Value still counts as an entry and reads as 0; the default 9 would apply only if
    // the name were absent.
    EXPECT_EQ(loaded->GetInt(L"e", 9), 0);
}

TEST(DataContainer, DamagedFilesGiveNoTreeAndALogLine)
{
    xmltest::ScratchDir dir;
    std::string saved = testsupport::readFile(kFixtures + "profile_v2.xml");
    // The first three texts are cut from a good file. The second relies on the fixture indenting
    // Level1 with a tab: if that text were not found, substr would return the whole file, which
    // loads, and the case would fail.
    const std::string damaged[] = {
        saved.substr(0, saved.size() - 5),          // cut inside the root's end tag
        saved.substr(0, saved.find("\t<Level1")),  // cut after the root's start tag
        saved.substr(0, saved.size() / 2),          // cut inside an attribute
        "<!-- QVL_XML_DATA_V2 --><P></Q>",          // mismatched end
        "<!-- QVL_XML_DATA_V2 -->",                 // marker without a tree
        "<!-- QVL_XML_DATA_V2 --><>",               // root without a name
        "<Container><Int Name=\"a\" Value=\"1\"/></Container>",  // format 1 root without a name
        "<Container Name=\"R\"><Int Name=\"a\" Value=\"1\"/>",  // format 1 root not closed
        "just text",
        "\xEF\xBB\xBF",
        std::string("\0<a/>", 5),
        std::string(300, '<') + "a>",
        "<!-- QVL_XML_DATA_V2 -->" + [] {
            // This text is well formed and is refused for its depth alone: 5000 levels against the
            // 256 that may be loaded.
            std::string deep;
            for (int i = 0; i < 5000; ++i)
                deep += "<a>";
            for (int i = 0; i < 5000; ++i)
                deep += "</a>";
            return deep;
        }(),
    };
    for (const std::string &text : damaged) {
        testsupport::writeFile(dir / "save.xml", text);
        std::string log = xmltest::LoggedBy([&] { EXPECT_FALSE(CDataContainer::Load((dir / "save.xml").wstring())) << text; });
        EXPECT_NE(log.find("[CDataContainer::Load] !!! Unable to read saved data from " + (dir / "save.xml").string()),
                  std::string::npos)
            << text << "\n" << log;
        EXPECT_EQ(testsupport::readFile(dir / "save.xml"), text) << "the damaged file is left for inspection";
    }
    // A missing or empty file is no damage: a new player simply has none yet.
    testsupport::writeFile(dir / "empty.xml", "");
    // missing.xml is never created, so the two names cover both ways of having no data. Load
    // returns no tree for them either, but must not log a line.
    for (const char *name : {"missing.xml", "empty.xml"}) {
        std::string log = xmltest::LoggedBy([&] { EXPECT_FALSE(CDataContainer::Load((dir / name).wstring())); });
        EXPECT_EQ(log.find("CDataContainer"), std::string::npos) << log;
    }
}

TEST(DataContainer, NodeOperations)
{
    CDataContainer root(L"Root");
    EXPECT_EQ(root.GetInt(L"none"), 0);
    EXPECT_EQ(root.GetInt(L"none", 7), 7);
    EXPECT_EQ(root.GetString(L"none"), L"");
    EXPECT_EQ(root.GetString(L"none", L"dflt"), L"dflt");
    root.SetInt(L"a", 1);
    // Integers and strings are held apart, so this does not replace the integer of the same name;
    // removing that integer below leaves the text in place.
    root.SetString(L"a", L"text");
    EXPECT_TRUE(root.HasInt(L"a"));
    EXPECT_TRUE(root.HasString(L"a"));
    root.RemoveInt(L"a");
    root.RemoveString(L"missing");
    EXPECT_FALSE(root.HasInt(L"a"));
    EXPECT_EQ(root.GetString(L"a"), L"text");

    CDataContainer *child = root.AddContainer(L"c");
    child->SetInt(L"x", 1);
    child->AddContainer(L"g");
    // Adding a name that exists returns the existing child with its contents, not a second one.
    EXPECT_EQ(root.AddContainer(L"c"), child);
    EXPECT_EQ(child->GetName(), L"c");
    // With true the name gets an empty node: the old integer and the grandchild are both gone. The
    // earlier child pointer is not used after this call.
    CDataContainer *fresh = root.AddContainer(L"c", true);
    EXPECT_FALSE(fresh->HasInt(L"x"));
    EXPECT_EQ(fresh->GetContainer(L"g"), nullptr);
    root.RemoveContainer(L"c");
    EXPECT_EQ(root.GetContainer(L"c"), nullptr);
    root.AddContainer(L"d");
    // Clear empties all three kinds but keeps the node's own name.
    root.Clear();
    EXPECT_EQ(root.GetName(), L"Root");
    EXPECT_TRUE(root.Ints().empty() && root.Strings().empty() && root.Children().empty());
}

TEST(DataContainer, CopyMergesIntoTheTarget)
{
    CDataContainer source(L"S");
    source.SetInt(L"a", 1);
    source.SetString(L"s", L"new");
    source.AddContainer(L"c")->SetInt(L"x", 2);
    CDataContainer target(L"T");
    target.SetInt(L"a", 9);
    target.SetInt(L"keep", 3);
    target.SetString(L"s", L"old");
    target.AddContainer(L"c")->SetInt(L"y", 4);
    // On a shared name the source wins, so a goes from 9 to 1 and s from old to new. Entries found
    // only in the target stay, the children named c are merged rather than replaced, and the
    // target keeps its name T.
    CDataContainer::Copy(&source, &target);
    // A null on either side makes the call do nothing; the Dump below would show any change.
    CDataContainer::Copy(nullptr, &target);
    CDataContainer::Copy(&source, nullptr);
    EXPECT_EQ(Dump(target), L"<T>\n  int a=1\n  int keep=3\n  str s=[new]\n  <c>\n    int x=2\n    int y=4\n");
}

TEST(DataContainer, AFailedSaveKeepsThePreviousFile)
{
    xmltest::ScratchDir dir;
    std::wstring path = (dir / "save.xml").wstring();
    ASSERT_TRUE(ProfileTree()->Save(path));
    std::string previous = testsupport::readFile(dir / "save.xml");

    // 2000 values of 40 characters come to more than 80000 bytes, far over the limit of 4096 set
    // below, so the write is sure to break off part-way.
    CDataContainer big(L"Big");
    for (int i = 0; i < 2000; ++i)
        big.SetString(L"key" + std::to_wstring(i), std::wstring(40, L'x'));

    // A full disk: writes past 4 KB fail part-way through the file.
    std::string log = xmltest::LoggedBy([&] {
        struct rlimit saved;
        getrlimit(RLIMIT_FSIZE, &saved);
        struct rlimit limited = saved;
        // Only the soft limit is lowered, because a process may raise that again up to its hard
        // limit without special rights.
        limited.rlim_cur = 4096;
        // By default SIGXFSZ would end the test process at the limit; when it is ignored, the
        // write fails with an error that the save can report.
        auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limited);
        EXPECT_FALSE(big.Save(path));
        EXPECT_FALSE(big.SaveV1(path));
        // The limit is lifted before the old signal handling returns, so that no later write can
        // meet the limit with the default action in force.
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
    });
    EXPECT_NE(log.find("[CDataContainer::Save] !!! Unable to save"), std::string::npos) << log;
    EXPECT_EQ(testsupport::readFile(dir / "save.xml"), previous);
    // The count of 1 is save.xml itself; any leftover from the two failed saves would raise it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
    auto loaded = CDataContainer::Load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Dump(*loaded), Dump(*ProfileTree()));

    // A folder in the way of the file.
    std::filesystem::create_directory(dir / "taken.xml");
    EXPECT_FALSE(ProfileTree()->Save((dir / "taken.xml").wstring()));
}
