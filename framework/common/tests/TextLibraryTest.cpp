/*
 * Checks how string files are loaded and looked up, for plain XML and for spreadsheet workbooks
 * with one column per language. A library reads its files in the constructor, in the order given,
 * and answers by id; an unknown id comes back as its own text. Files that cannot be used are
 * logged and skipped without stopping the load. Ids may contain macros, which are resolved through
 * a global table.
 */
#include "framework/common/xml/CTextLibrary.h"

#include "framework/common/tests/XmlTestSupport.h"
#include "framework/common/xml/CMacroTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace QVCommon;

namespace {

std::wstring Fixture(const char *name)
{
    return (xmltest::Fixtures("text") / name).wstring();
}

// The "@" text macro table with SEX set, for the life of the object.
class TextMacros {
public:
    explicit TextMacros(const std::wstring &sex)
    {
        auto table = std::make_unique<CMacroTable>(L"@");
        table->SetMacro(L"SEX", sex);
        SetTextMacroTable(std::move(table));
    }
    // Sets the table to null and does not restore an earlier one, so two of these objects must not
    // overlap.
    ~TextMacros() { SetTextMacroTable(nullptr); }
};

} // namespace

TEST(TextLibrary, ReadsPlainFilesInOrder)
{
    xmltest::LayoutMacros layout;
    // The missing file in the middle does not stop the third from loading. The order counts,
    // because the later file supplies the text of STR_OVERRIDE.
    CTextLibrary library({Fixture("strings.xml"), Fixture("missing.xml"), Fixture("strings_win.xml")}, L"en");
    struct {
        const wchar_t *id;
        const wchar_t *text;
    } const cases[] = {
        {L"#empty#", L"<NO_STRING>"},
        {L"STR_SKIP", L"Skip"},
        {L"STR_MULTI", L"Line one\ntwo  spaces & more"},
        {L"STR_TWO", L"STR_TWO"},  // two attributes define no string
        {L"STR_OTHER", L""},       // one attribute that is not Data
        {L"STR_LANG", L"flag_en.png"},
        {L"STR_OVERRIDE", L"from strings_win.xml"},
        {L"STR_WIN", L"Windowed"},
        {L"STR_MISSING", L"STR_MISSING"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(library.GetText(c.id), c.text) << c.id;
    // GetText alone cannot tell an undefined id from a string that equals its id. HasText can, and
    // it also counts a string with empty text as present.
    EXPECT_TRUE(library.HasText(L"STR_OTHER"));
    EXPECT_FALSE(library.HasText(L"STR_TWO"));
    EXPECT_FALSE(library.LoadFile(Fixture("missing.xml")));
}

TEST(TextLibrary, IdsPassThroughTheTextMacros)
{
    CTextLibrary library({Fixture("strings.xml")}, L"en");
    {
        // The inner block ends this object before the next one is made. Otherwise its destructor
        // would remove the table the second one had just installed.
        TextMacros macros(L"MALE");
        EXPECT_EQ(library.GetText(L"STR_X_@SEX@"), L"Sir");
        // GetText resolves the macro to STR_X_MALE before the lookup, but HasText takes the id
        // literally.
        EXPECT_FALSE(library.HasText(L"STR_X_@SEX@"));
    }
    TextMacros macros(L"NONE");
    // When the resolved id is unknown too, the id comes back as it was passed, with the macro
    // still in it.
    EXPECT_EQ(library.GetText(L"STR_X_@SEX@"), L"STR_X_@SEX@");
}

TEST(TextLibrary, WorkbookLanguageColumnWithFallback)
{
    // A null text means that the id must be absent. Russian is the fallback column: STR_FALLBACK
    // has text there and is found under each language, while STR_JUMP has none and so is missing
    // for "ru".
    struct {
        const wchar_t *language;
        std::vector<std::pair<const wchar_t *, const wchar_t *>> texts;
    } const cases[] = {
        {L"en",
         {{L"STR_A", L"A in English"},
          {L"STR_FALLBACK", L"Только по-русски"},
          {L"STR_JUMP", L"jump & entity A"},
          {L"STR_NO_TEXT", nullptr},
          {L"STR_SECOND_SHEET", nullptr},
          {L"STR_NO_RU", nullptr},
          {L" STR_A ", nullptr}}},
        {L"de", {{L"STR_A", L"A auf Deutsch"}, {L"STR_FALLBACK", L"Только по-русски"}, {L"STR_JUMP", L"Sprung"}}},
        // The Russian column serves as both.
        {L"ru", {{L"STR_A", L"А по-русски"}, {L"STR_FALLBACK", L"Только по-русски"}, {L"STR_JUMP", nullptr}}},
    };
    for (const auto &c : cases) {
        CTextLibrary library({Fixture("strings.xml"), Fixture("workbook.xml")}, c.language);
        EXPECT_EQ(library.GetText(L"STR_SKIP"), L"Skip") << "plain and workbook files mix";
        for (const auto &[id, text] : c.texts) {
            EXPECT_EQ(library.HasText(id), text != nullptr) << c.language << " " << id;
            // A null expectation cannot be compared as a text, so those rows end with the HasText
            // check.
            if (text) {
                EXPECT_EQ(library.GetText(id), text) << c.language << " " << id;
            }
        }
    }
}

TEST(TextLibrary, DamagedFilesKeepWhatWasReadAndLog)
{
    xmltest::ScratchDir dir;
    // The parser stops at the end tag that does not match. STR_OK was complete before it and
    // stays, and STR_LATE behind it is never reached.
    testsupport::writeFile(dir / "broken.xml", "<Strings><STR_OK Data=\"ok\"/><STR_BAD Data=\"x\"></Oops><STR_LATE Data=\"late\"/>");
    testsupport::writeFile(dir / "cut.xml", "<?mso-application progid=\"Excel.Sheet\"?><Workbook><Worksheet><Table><Row>");
    // Declared outside the lambda because the strings are queried after the log has been captured.
    std::unique_ptr<CTextLibrary> library;
    std::string log = xmltest::LoggedBy([&] {
        library = std::make_unique<CTextLibrary>(
            std::vector<std::wstring>{(dir / "broken.xml").wstring(), (dir / "cut.xml").wstring()}, L"en");
    });

    EXPECT_EQ(library->GetText(L"STR_OK"), L"ok");
    EXPECT_FALSE(library->HasText(L"STR_LATE"));
    EXPECT_NE(log.find("[CTextLibrary::LoadFile] !!! " + (dir / "broken.xml").string() +
                       " is not valid XML, line 1: End 'Oops' Doesn't Match Start 'STR_BAD'"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("[CTextLibrary::LoadSpreadsheet] !!! " + (dir / "cut.xml").string() + " holds no workbook."),
              std::string::npos)
        << log;
}

// A string file that gives no strings at all says why, with its name.
TEST(TextLibrary, UnreadableFilesSayWhy)
{
    xmltest::ScratchDir dir;
    std::filesystem::create_directory(dir / "folder.xml");
    // Opening a pipe for reading normally blocks until a writer appears, so the loader has to turn
    // it away first or this test would hang. The ASSERT matters because without the pipe the case
    // would report a missing file.
    ASSERT_EQ(mkfifo((dir / "fifo.xml").c_str(), 0600), 0);
    testsupport::writeFile(dir / "empty.xml", "");
    // The length is given because the data starts with a null byte; without it the string would be
    // built empty.
    testsupport::writeFile(dir / "junk.xml", std::string("\0\x7F\x01junk", 7));
    testsupport::writeFile(dir / "blank.xml", " \n\t ");
    // The messages separate three kinds of failure: no such path, a path that is no regular file,
    // and a file without usable content. Blank space counts as text without an element, unlike the
    // empty file.
    struct {
        const char *file;
        const char *says;
    } const cases[] = {
        {"missing.xml", " not found."},
        {"folder.xml", " not readable."},
        {"fifo.xml", " not readable."},
        {"empty.xml", " is not valid XML: it holds no text."},
        {"junk.xml", " is not valid XML: it holds no text."},
        {"blank.xml", " is not valid XML: it holds no element."},
    };
    for (const auto &c : cases) {
        std::string log = xmltest::LoggedBy([&] { CTextLibrary library({(dir / c.file).wstring()}, L"en"); });
        EXPECT_NE(log.find("[CTextLibrary::LoadFile] !!! " + (dir / c.file).string() + c.says), std::string::npos)
            << c.file << "\n" << log;
    }
}

TEST(TextLibrary, OwnsTheSubtitlesLibrary)
{
    CTextLibrary library({}, L"en");
    // Without a path there is nothing to load, so SetSubtitlesPath has to come first.
    EXPECT_EQ(library.LoadSubtitles(), nullptr);
    library.SetSubtitlesPath(Fixture("missing_subtitles.xml"));
    CSubtitlesLibrary *subtitles = library.LoadSubtitles();
    // The path names a missing file, yet a library is returned, and its lookups give null. The
    // pointer belongs to the text library, so callers must not delete it.
    ASSERT_NE(subtitles, nullptr);
    EXPECT_EQ(library.GetSubtitles(), subtitles);
    EXPECT_EQ(subtitles->CreateSubtitles(L"VIDEO_0_INTRO"), nullptr);
}
