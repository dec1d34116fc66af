// The level editor's scene text: rewriting a state's attribute in the raw
// text, the checked read and the safe write of the scene file, the file a
// scene is edited in, and a sweep over every shipped scene file.
#include "framework/common/tests/AppFakes.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/XMLDocument.h"
#include "framework/game/editor/CEditorLevelBase.h"
#include "framework/game/editor/scene_text_file.h"
#include "framework/game/editor/scene_text_search.h"
#include "framework/game/tests/SampleGameFiles.h"
#include "framework/game/tests/SceneWorld.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>

using namespace QVGame;
namespace fs = std::filesystem;

namespace {

// Tests that save work on copies of these files placed in their own data folder, so the fixtures
// stay unchanged and also serve as the expected bytes after a save.
const fs::path kFixtures = fs::path(ADVENTURE_TESTS_DIR) / "data/editor";

std::string ReadBytes(const fs::path &path)
{
    return testsupport::readFile(path);
}

// Reads and converts the fixture again on each call, so a test can change one copy and compare it
// with a fresh one.
std::wstring Shapes()
{
    return QVCommon::StringToWString(ReadBytes(kFixtures / "shapes.xml"));
}

// The text with the one occurrence of `before` replaced by `after`.
std::wstring Replaced(std::wstring text, const std::wstring &before, const std::wstring &after)
{
    // The fragment has to occur exactly once, otherwise the expected text would be ambiguous. If
    // it is missing, at + 1 wraps to 0 and the second check searches from the start again, so only
    // the first check fails.
    const size_t at = text.find(before);
    EXPECT_NE(at, std::wstring::npos) << QVCommon::WStringToString(before);
    EXPECT_EQ(text.find(before, at + 1), std::wstring::npos) << QVCommon::WStringToString(before);
    // The checks above do not stop the function, and replace at npos would throw
    // std::out_of_range.
    if (at != std::wstring::npos)
        text.replace(at, before.size(), after);
    return text;
}

// An editor of the scene text without a scene, for the text operations.
struct TextEditor : CEditorLevelBase {
    explicit TextEditor(std::wstring text) : CEditorLevelBase(nullptr) { m_text = std::move(text); }
};

} // namespace

// Each row rewrites a fresh copy of the fixture and compares the whole text with one built by
// plain replacement, so a stray change anywhere else in the file fails the row too.
TEST(SceneTextRewrite, ChangesOnlyTheNamedAttributeOfTheNamedState)
{
    // The path runs scene.object.state and may stop earlier. The before fragment must be unique in
    // the fixture, which is why some rows include a neighbouring attribute: HintX="5" X="30"
    // singles out one door's X.
    struct Row {
        const wchar_t *path, *name, *value, *before, *after;
    };
    const Row rows[] = {
        // A present attribute: only its digits; "X" beside "HintX"; "open"
        // after "opened"; the scene's own door, not the close-up's.
        {L"S_SHAPES.door.open", L"X", L"31", L"HintX=\"5\" X=\"30\"", L"HintX=\"5\" X=\"31\""},
        {L"S_SHAPES.door.open", L"HintX", L"-2", L"HintX=\"5\"", L"HintX=\"-2\""},
        {L"S_SHAPES.door.opened", L"Y", L"21", L"X=\"10\" Y=\"20\"", L"X=\"10\" Y=\"21\""},
        // Absent: appended before "/>" and before ">".
        {L"S_SHAPES.door.open", L"Width", L"7", L"Y=\"40\"/>", L"Y=\"40\" Width=\"7\"/>"},
        {L"S_SHAPES.crate.plain", L"Height", L"3", L"Width='10'>", L"Width='10' Height=\"3\">"},
        // Single quotes and an attribute on its own line with blanks around "=".
        {L"S_SHAPES.crate.plain", L"Width", L"12", L"Width='10'", L"Width='12'"},
        {L"S_SHAPES.door.closed", L"X", L"51", L"X = '50'", L"X = '51'"},
        {L"S_SHAPES.door.closed", L"Y", L"61", L"Y=\"60\"", L"Y=\"61\""},
        // The last state, right before "</States>".
        {L"S_SHAPES.lamp.day", L"X", L"4", L"Enabled=\"1\"/></States>", L"Enabled=\"1\" X=\"4\"/></States>"},
        // The first of two elements of one name: "<pot>" comes before "<pot ".
        {L"S_SHAPES.pot.full", L"X", L"70", L"X=\"7\"", L"X=\"70\""},
        // Scene and object paths rewrite their own start tags.
        {L"S_SHAPES", L"Ambient", L"other.ini", L"Ambient=\"shapes.ini\"", L"Ambient=\"other.ini\""},
        {L"S_SHAPES.door", L"DisplayName", L"STR_X", L"DisplayName=\"STR_DOOR\"", L"DisplayName=\"STR_X\""},
    };
    for (const Row &row : rows) {
        // Names the row in any failure below, including those raised inside Replaced, which knows
        // only the fragment.
        SCOPED_TRACE(QVCommon::WStringToString(std::wstring(row.path) + L" " + row.name));
        std::wstring text = Shapes();
        EXPECT_TRUE(RewriteStateAttribute(text, row.path, row.name, row.value));
        EXPECT_EQ(text, Replaced(Shapes(), row.before, row.after));
    }
}

TEST(SceneTextRewrite, LeavesTheTextAloneWhenTheStateIsNotFound)
{
    const wchar_t *paths[] = {
        L"S_SHAPES.sign.day",     // no "States"
        L"S_SHAPES.door.missing", // no such state
        L"S_SHAPES.door.bare",    // "<bare/>": no attributes to extend
        L"S_OTHER.door.open",     // no such scene
        L"",
    };
    for (const wchar_t *path : paths) {
        std::wstring text = Shapes();
        EXPECT_FALSE(RewriteStateAttribute(text, path, L"X", L"1")) << QVCommon::WStringToString(path);
        // A false return alone is not enough: the text must also be untouched, since the caller
        // goes on using the same string.
        EXPECT_EQ(text, Shapes());
    }
    // A tag whose attribute list cannot be read is not guessed at.
    std::wstring broken = L"<S><o><States><s X=\"1\" Y/></States></o></S>";
    // X stands before the unreadable Y and could be found, yet the rewrite is refused because the
    // list as a whole does not parse.
    EXPECT_FALSE(RewriteStateAttribute(broken, L"S.o.s", L"X", L"2"));
}

TEST(SceneTextRewrite, TextPieces)
{
    TextSpan span;
    const std::wstring text = L"<a>xy</a><b>z</b>";
    ASSERT_TRUE(FindBetween(text, 0, text.size(), L"<a>", L"</a>", span));
    // The span is half open: "xy" sits at 3 and 4, so start is 3, end is 5 and the length is end -
    // start.
    EXPECT_EQ(text.substr(span.start, span.end - span.start), L"xy");
    // The content must be longer than one character to count as found, so "z" alone is reported as
    // no match.
    EXPECT_FALSE(FindBetween(text, 0, text.size(), L"<b>", L"</b>", span)); // one character
    EXPECT_FALSE(FindBetween(text, 0, 5, L"<a>", L"</a>", span));           // closed beyond the window
    // A start behind the end of the text, here 18 in a text of 17 characters, must give false and
    // not an exception from the search.
    EXPECT_FALSE(FindBetween(text, text.size() + 1, text.size(), L"<a>", L"</a>", span));
    EXPECT_EQ(ValueBetween(L"X=\"12\" Y=\"3\"", L"X=\"", L"\""), L"12");
    // Without the closing quote the result is empty, not the rest of the text.
    EXPECT_EQ(ValueBetween(L"X=\"12", L"X=\"", L"\""), L"");
    std::wstring head = L" X=\"1\" X=\"2\"";
    ASSERT_TRUE(SetAttributeInHead(head, L"X", L"9"));
    EXPECT_EQ(head, L" X=\"9\" X=\"2\""); // one place, never written twice
}

// Runs the operation on text held in memory. SetData takes the path, the attribute name, the old
// value and the new one; Apply writes the new value and Revert the old.
TEST(SceneTextRewrite, ApplyThenRevertGivesTheTextBack)
{
    TextEditor editor(Shapes());
    CEditorLevelOperationChangeAttribute operation(&editor);
    operation.SetData(L"S_SHAPES.door.open", L"X", L"30", L"99");
    operation.Apply();
    EXPECT_NE(editor.GetText().find(L"X=\"99\""), std::wstring::npos);
    operation.Revert();
    EXPECT_EQ(editor.GetText(), Shapes());
    operation.Apply();
    operation.Apply();
    // One Revert after two Apply calls must be enough: it puts back the value given to SetData,
    // 30, and not whatever stood there before the last Apply.
    operation.Revert();
    EXPECT_EQ(editor.GetText(), Shapes());
}

// googletest builds a new fixture object for each test, so files and log lines of one test are not
// seen by the next. The tests place files in the folder, call the scene text functions with paths
// relative to it, then check the bytes and the log.
class SceneTextFile : public ::testing::Test {
protected:
    void Copy(const std::string &fixture, const std::string &as)
    {
        folder.writeText(as, ReadBytes(kFixtures / fixture));
    }
    std::string Bytes(const std::string &name) const { return ReadBytes(folder.root() / name); }

    DataFolder folder;
    LogFile log;
};

TEST_F(SceneTextFile, AnUneditedSaveGivesTheFileBackWithoutItsByteOrderMark)
{
    for (const char *fixture : {"shapes.xml", "byte_order_mark.xml"}) {
        Copy(fixture, "scenes/s.xml");
        std::wstring read, text;
        // The request uses a backslash and capitals while the file is scenes/s.xml, so the lookup
        // has to accept both differences. The path it hands back in read is the one to use for
        // saving.
        ASSERT_TRUE(ReadSceneText(L"scenes\\S.XML", read, text)) << fixture;
        EXPECT_NE(text.find(L"café, naïve, 日本語"), std::wstring::npos);
        EXPECT_TRUE(WriteSceneText(read, text));
        // Both fixtures are compared with shapes.xml: the one with a byte order mark must come out
        // identical to the one without.
        EXPECT_EQ(Bytes("scenes/s.xml"), ReadBytes(kFixtures / "shapes.xml")) << fixture;
    }
    for (const auto &entry : fs::directory_iterator(folder.root() / "scenes"))
        EXPECT_EQ(entry.path().filename(), "s.xml"); // no temporary file left
}

TEST_F(SceneTextFile, TextThatCannotBeWrittenBackUnchangedIsRefused)
{
    for (const char *fixture : {"utf16.xml", "invalid_utf8.xml", "nul_byte.xml"}) {
        Copy(fixture, "s.xml");
        // Filled beforehand to show that a failed read clears both outputs and does not leave the
        // values of an earlier scene in them.
        std::wstring read = L"stale", text = L"stale";
        EXPECT_FALSE(ReadSceneText(L"s.xml", read, text)) << fixture;
        EXPECT_TRUE(read.empty());
        EXPECT_TRUE(text.empty());
        // The cleared path is what blocks the save, so a caller that ignores the failed read still
        // cannot overwrite the file.
        EXPECT_FALSE(WriteSceneText(read, text));
        EXPECT_EQ(Bytes("s.xml"), ReadBytes(kFixtures / fixture));
    }
    std::wstring read, text;
    EXPECT_FALSE(ReadSceneText(L"missing.xml", read, text));
    EXPECT_TRUE(log.contains("[Editor] Scene file \"missing.xml\" not found: nothing will be saved."));
    const auto lines = log.lines();
    // One refusal for each of the three fixtures in the loop. The missing file adds none, because
    // no write is tried for it.
    EXPECT_TRUE(std::count(lines.begin(), lines.end(), "[Editor] Not saved: no scene file was read.") == 3);
    EXPECT_TRUE(log.contains("[Editor] Scene file \"s.xml\" holds a zero byte: nothing will be saved."));
    EXPECT_TRUE(log.contains("[Editor] Scene file \"s.xml\" holds bytes that are not UTF-8: nothing will be saved."));
}

// Each row pairs a path and a text that must be refused with the log line giving the reason. The
// existing file is compared after every row, as several of these paths end in its name.
TEST_F(SceneTextFile, SaveRefusesWhatWouldHarmTheDataFolder)
{
    Copy("shapes.xml", "s.xml");
    const std::string original = Bytes("s.xml");
    struct Row {
        const wchar_t *path, *text;
        const char *line;
    };
    // The path sub/../s.xml would lead back into the data folder but is refused all the same: a
    // parent step is rejected wherever it stands.
    const Row rows[] = {
        {L"", L"<x/>", "[Editor] Not saved: no scene file was read."},
        {L"s.xml", L"", "[Editor] Not saved: the text of \"s.xml\" is empty."},
        {L"/tmp/s.xml", L"<x/>", "[Editor] Not saved: \"/tmp/s.xml\" is not inside the data folder."},
        {L"sub/../s.xml", L"<x/>", "[Editor] Not saved: \"sub/../s.xml\" is not inside the data folder."},
        {L"..\\s.xml", L"<x/>", "[Editor] Not saved: \"..\\s.xml\" is not inside the data folder."},
        {L"C:s.xml", L"<x/>", "[Editor] Not saved: \"C:s.xml\" is not inside the data folder."},
    };
    for (const Row &row : rows) {
        EXPECT_FALSE(WriteSceneText(row.path, row.text)) << row.line;
        EXPECT_TRUE(log.contains(row.line)) << row.line;
        EXPECT_EQ(Bytes("s.xml"), original);
    }
    // Two dots within a file name are not a parent step, so such a name stays allowed.
    EXPECT_TRUE(IsPathInsideDataFolder(L"scenes/a..b.xml"));
}

TEST_F(SceneTextFile, AFailingWriteLeavesTheOldFile)
{
    Copy("shapes.xml", "scenes/s.xml");
    std::wstring read, text;
    ASSERT_TRUE(ReadSceneText(L"scenes/s.xml", read, text));
    // A file-size limit makes the write of a long text fail, also for root.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards without special rights.
    limited.rlim_cur = 64 * 1024;
    // By default SIGXFSZ ends the process. When it is ignored, the write beyond the limit returns
    // an error that WriteSceneText can handle.
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    // The 102400 added spaces take one byte each in UTF-8, which is past the limit of 65536
    // whatever the fixture's size. The result is kept and checked later, so no expectation runs
    // while the limit is in force.
    const bool written = WriteSceneText(read, text + std::wstring(100 * 1024, L' '));
    // The limit goes back before the signal handler. In the reverse order there would be a moment
    // in which a large write could end the process.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(written);
    EXPECT_TRUE(log.contains("[Editor] Saving \"scenes/s.xml\" failed; the file is as it was."));
    // The old content must survive whole, neither cut short nor partly overwritten, and the loop
    // below checks that the failed attempt left no second file behind.
    EXPECT_EQ(Bytes("scenes/s.xml"), ReadBytes(kFixtures / "shapes.xml"));
    for (const auto &entry : fs::directory_iterator(folder.root() / "scenes"))
        EXPECT_EQ(entry.path().filename(), "s.xml");
}

// The same relative name exists twice, in the data folder and under _win. The read must pick the
// _win file and return its path, because saving to the requested path would overwrite the plain
// file with the other one's text.
TEST_F(SceneTextFile, AFileReadFromTheOverrideFolderIsWrittenBackThere)
{
    folder.writeText("scenes/s.xml", "<plain/>");
    Copy("shapes.xml", "_win/scenes/s.xml");
    std::wstring read, text;
    ASSERT_TRUE(ReadSceneText(L"scenes/s.xml", read, text));
    EXPECT_EQ(read, L"_win/scenes/s.xml");
    ASSERT_TRUE(RewriteStateAttribute(text, L"S_SHAPES.door.open", L"X", L"31"));
    ASSERT_TRUE(WriteSceneText(read, text));
    EXPECT_EQ(Bytes("scenes/s.xml"), "<plain/>");
    EXPECT_NE(Bytes("_win/scenes/s.xml").find("X=\"31\""), std::string::npos);
}

TEST_F(SceneTextFile, AScenesFileIsTheFileOfItsTopScene)
{
    // Only S_SHAPES names a file. S_SHAPES_CU has just a parent, so its file can be found only by
    // going up to the top scene.
    folder.writeText("game_desc.xml", "<Description><Scenes><Scene Name=\"S_SHAPES\" File=\"scenes/s.xml\"/>"
                                      "<Scene Name=\"S_SHAPES_CU\" Parent=\"S_SHAPES\"/></Scenes></Description>");
    Copy("shapes.xml", "scenes/s.xml");
    SceneWorld world(std::make_unique<CGameDescription>(L"game_desc.xml", L""));
    CScene *top = world.TopScene(L"S_SHAPES");
    CScene *closeUp = world.SubScene(top, L"S_SHAPES_CU");
    CScene *unknown = world.TopScene(L"S_UNKNOWN");
    TextEditor editor(L"");
    // The close-up stays the editor's current scene, while path and text come from its parent's
    // file.
    editor.SetScene(closeUp);
    EXPECT_EQ(editor.GetScene(), closeUp);
    EXPECT_EQ(editor.GetPath(), L"scenes/s.xml");
    EXPECT_EQ(editor.GetText(), Shapes());
    editor.SetScene(nullptr); // keeps everything
    EXPECT_EQ(editor.GetScene(), closeUp);
    EXPECT_EQ(editor.GetText(), Shapes());
    // This scene is not in the description, so path and text must be emptied. If they stayed, the
    // save below would write the earlier scene's text while another scene is selected.
    editor.SetScene(unknown);
    EXPECT_EQ(editor.GetPath(), L"");
    EXPECT_EQ(editor.GetText(), L"");
    EXPECT_FALSE(editor.SaveSceneText());
    EXPECT_EQ(Bytes("scenes/s.xml"), ReadBytes(kFixtures / "shapes.xml"));
}

namespace {

// Equality compares the attributes as a sequence, so a changed order, a repeated attribute or a
// lost one makes two records differ, not just a changed value.
struct TagRecord {
    std::wstring name;
    std::vector<std::pair<std::wstring, std::wstring>> attributes;
    bool operator==(const TagRecord &) const = default;
};

// Adds each child before that child's own descendants, which is the order of the start tags in the
// file. The node passed in is not added itself.
void Flatten(const QVCommon::XmlNode *node, std::vector<const QVCommon::XmlNode *> &nodes)
{
    for (const QVCommon::XmlNode *child : samplegame::Children(node)) {
        nodes.push_back(child);
        Flatten(child, nodes);
    }
}

// Copies names and values using their explicit lengths, so the record owns its strings and does
// not depend on the document.
TagRecord Describe(const QVCommon::XmlNode *node)
{
    TagRecord element{samplegame::NameOf(node), {}};
    for (const auto *a = node->first_attribute(); a; a = a->next_attribute())
        element.attributes.emplace_back(std::wstring(a->name(), a->name_size()),
                                        std::wstring(a->value(), a->value_size()));
    return element;
}

// Returns records and not nodes, because the nodes belong to the local document, which is gone
// when the function returns.
std::vector<TagRecord> ReadElements(const std::wstring &text)
{
    QVCommon::XMLDocument document;
    std::vector<const QVCommon::XmlNode *> nodes;
    Flatten(document.LoadText(text, "sweep"), nodes);
    std::vector<TagRecord> elements;
    for (const QVCommon::XmlNode *node : nodes)
        elements.push_back(Describe(node));
    return elements;
}

} // namespace

// Every state of every shipped scene file can be edited at its own element:
// a rewrite changes that start tag's attributes and nothing else, as the
// game's XML reader sees it and byte for byte. Only states written as a bare
// "<name/>" are not found.
TEST(SceneTextSweep, EveryStateWithAttributesIsRewrittenAtItsOwnElement)
{
    DataFolder data(fs::path(ADVENTURE_SOURCE_DIR) / "data");
    samplegame::SampleGameFiles files;
    std::map<std::wstring, std::wstring> texts;
    for (const auto &described : files.Description()) {
        // Scenes without a file of their own are skipped, and a file named by several scenes is
        // read once.
        if (described.file.empty() || texts.count(described.file))
            continue;
        std::wstring read;
        ASSERT_TRUE(ReadSceneText(described.file, read, texts[described.file]))
            << QVCommon::WStringToString(described.file);
    }
    int rewritten = 0;
    std::vector<std::wstring> bare;
    for (const auto &[objectPath, object] : files.Objects()) {
        const std::wstring &file = files.Scenes().at(object.scene).file;
        const std::wstring &original = texts.at(file);
        // Filled at the first state of this object that has attributes and then reused for its
        // other states.
        std::vector<const QVCommon::XmlNode *> nodes;
        for (const QVCommon::XmlNode *state : samplegame::Children(samplegame::Child(object.element, L"States"))) {
            const std::wstring path = objectPath + L"." + samplegame::NameOf(state);
            SCOPED_TRACE(QVCommon::WStringToString(path));
            TextSpan head;
            if (!FindStateHead(original, path, head)) {
                // Not finding a state is accepted only if the XML reader sees no attributes on it
                // either.
                EXPECT_EQ(state->first_attribute(), nullptr);
                bare.push_back(path);
                continue;
            }
            // The element's place among all elements of the file, in the file's order.
            if (nodes.empty()) {
                // Climbs to the topmost node, so that the list covers the whole file and its
                // positions can match those of ReadElements.
                const QVCommon::XmlNode *root = state;
                while (root->parent())
                    root = root->parent();
                Flatten(root, nodes);
            }
            // Searches by node address, not by name, since several elements may share a name. The
            // resulting position identifies the same element in the lists read from the text.
            const size_t index = static_cast<size_t>(std::find(nodes.begin(), nodes.end(), state) - nodes.begin());
            ASSERT_LT(index, nodes.size());
            const std::vector<TagRecord> before = ReadElements(original);
            // Equal counts are needed before the position found in one list may be used in the
            // other.
            ASSERT_EQ(before.size(), nodes.size());
            // Each state is tried with a common attribute and with a made-up name, so that both
            // replacing a value and appending an attribute are covered.
            for (const wchar_t *name : {L"X", L"EditorProbe"}) {
                std::wstring text = original;
                ASSERT_TRUE(RewriteStateAttribute(text, path, name, L"424242"));
                // The head may change its length, so the part behind it is measured from the end
                // of the text. With X going from 30 to 424242, everything after it moves by four
                // characters but the tail's length stays equal.
                const size_t tail = original.size() - head.end;
                // Guards the unsigned subtraction below, which would wrap around if the new text
                // were shorter than the tail.
                ASSERT_GE(text.size(), tail);
                EXPECT_EQ(text.compare(0, head.start, original, 0, head.start), 0);
                EXPECT_EQ(text.compare(text.size() - tail, tail, original, head.end, tail), 0);
                const std::vector<TagRecord> after = ReadElements(text);
                ASSERT_EQ(after.size(), before.size());
                for (size_t i = 0; i < after.size(); ++i) {
                    if (i != index) {
                        EXPECT_EQ(after[i], before[i]);
                        continue;
                    }
                    // Builds the expected element from the untouched node: the first attribute of
                    // that name gets the new value, or a new one is added at the end of the list.
                    TagRecord expected = Describe(state);
                    auto found = std::find_if(expected.attributes.begin(), expected.attributes.end(),
                                              [&](const auto &a) { return a.first == name; });
                    if (found != expected.attributes.end())
                        found->second = L"424242";
                    else
                        expected.attributes.emplace_back(name, L"424242");
                    // Confirms that the position really points at this state before the rewritten
                    // element is judged.
                    EXPECT_EQ(before[i], Describe(state));
                    EXPECT_EQ(after[i], expected);
                }
            }
            // Counts states, not rewrites: each one has gone through both attribute names.
            ++rewritten;
        }
    }
    // A lower bound, so the sweep cannot pass by visiting few or no states, while shipped scenes
    // may still gain some.
    EXPECT_GT(rewritten, 300);
    // An exact count: adding or removing a bare state in the shipped scenes means this number has
    // to be changed as well.
    EXPECT_EQ(bare.size(), 4u);
}
