// Reading "resources.xml" and its variants into resource records: every
// error message of a bad manifest, defaults, numbered ranges, overrides.
#include "framework/common/resources/ResourceManager.h"

#include "engine/tests/image_test_support.h"
#include "framework/common/tests/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace QVCommon;

namespace {

// A manifest with one section "main" whose body starts on line 3.
std::string Section(const std::string &body)
{
    return "<ResourceManifest>\n<Resources id=\"main\">\n" + body + "\n</Resources>\n</ResourceManifest>\n";
}

// Writes manifests into a data folder and parses them with one manager per test. Records and
// defaults therefore build up over several Parse calls in a test, which the tests on replacement
// rely on.
class ResourceManifest : public ::testing::Test {
protected:
    // Each call overwrites the file of that name; the name matters to the tests only where it
    // appears in an error message.
    bool Parse(const std::string &text, const std::string &file = "manifest.xml")
    {
        folder.writeText(file, text);
        return manager.ParseResourcesFile(StringToWString(file));
    }
    std::string Error() const { return WStringToString(manager.GetErrorText()); }

    imagetest::LogCapture log;
    DataFolder folder;
    ResourceManager manager;
};

TEST_F(ResourceManifest, EveryErrorHasItsMessage)
{
    struct Case {
        const char *text;
        const char *message; // after "QVCommon::ResourceManager::"
        int line;            // 0: no line or file suffix
    } cases[] = {
        {"", "ParseResourcesFile : ERROR : Resource file not found: manifest.xml", 0},
        {"<?xml version=\"1.0\"?>\n", "ParseResourcesFile : ERROR : ", 2},
        {"\n<ResourceManifest", "ParseResourcesFile : ERROR : Unexpected End of File", 2},
        {"<Manifest/>", "ParseResourceFile : ERROR : Expecting ResourceManifest tag.", 1},
        {"<ResourceManifest>\n<Resources>\n</Resources>", "DoParseResources : ERROR : No id specified.", 2},
        {"<ResourceManifest>\n<Images/>", "DoParseResources : ERROR : Invalid Section 'Images'.", 2},
        {"<ResourceManifest>\nhello<Resources id=\"a\"/>", "DoParseResources : ERROR : Element Not Expected 'hello'.",
         2},
        {"<ResourceManifest>\n<Resources id=\"a\">\n<Image path=\"a.png\"", "DoParseResources : ERROR : Unexpected End of File",
         3},
    };
    // Single elements, placed in a section by the helper above. Names are compared with their
    // case, and unknown attributes are reported before a missing path, so "Path" gives an unknown
    // modifier. A total of -1 fails because the range would run from 1 to 1 + -1 = 0. An index
    // format may contain %d but not %s or %n, which would make the formatter treat the number as a
    // pointer. Colorize needs exactly four numbers up to 255 without spaces.
    struct BodyCase {
        const char *body;
        const char *message;
    } bodies[] = {
        {"<Picture path=\"a.png\"/>", "ParseResources : ERROR : Invalid Section 'Picture'."},
        {"<Image path=\"a.png\"><Sub/></Image>", "ParseResources : ERROR : Unexpected element found 'Sub'."},
        {"words<Image path=\"a.png\"/>", "ParseResources : ERROR : Element Not Expected 'words'."},
        {"<Image Path=\"a.png\"/>", "CheckResourceAttributes : ERROR : Unknown image modifier: 'Path'."},
        {"<Font path=\"f.ttf\" size=\"9\" x=\"1\"/>", "CheckResourceAttributes : ERROR : Unknown font modifier: 'x'."},
        {"<Movie path=\"m.ogv\" rows=\"1\"/>", "CheckResourceAttributes : ERROR : Unknown movie modifier: 'rows'."},
        {"<SetDefaults prefix=\"A_\"/>", "CheckResourceAttributes : ERROR : Unknown SetDefaults modifier: 'prefix'."},
        {"<Image id=\"A\"/>", "ParseCommonResource : ERROR : No path specified."},
        {"<Image id=\"R_%d\" path=\"r_%d.png\"/>", "ParseImageResource : ERROR : Invalid total: ''"},
        {"<Image id=\"R_%d\" path=\"r_%d.png\" total=\"-1\"/>",
         "ParseImageResource : ERROR : End index must be greater or equal to start index: '"},
        {"<Image id=\"R_%d\" path=\"r_%d.png\" total=\"1001\"/>", "ParseImageResource : ERROR : Invalid total: '1001'"},
        {"<Image id=\"R_%d\" path=\"r_%s.png\" total=\"2\"/>",
         "ParseImageResource : ERROR : Invalid index format: 'r_%s.png'"},
        {"<Image id=\"R_%d%n\" path=\"r.png\" total=\"2\"/>", "ParseImageResource : ERROR : Invalid index format: 'R_%d%n'"},
        {"<Image path=\"a.png\" wrapmode=\"clamp\"/>", "ParseImageResource : ERROR : Invalid wrap mode: 'clamp'"},
        {"<Image path=\"a.png\" anim=\"bounce\"/>", "ParseImageResource : ERROR : Invalid animation type: 'bounce'"},
        {"<Image path=\"a.png\" rows=\"0\"/>", "ParseImageResource : ERROR : Invalid rows: '0'"},
        {"<Image path=\"a.png\" cols=\"-2\"/>", "ParseImageResource : ERROR : Invalid cols: '-2'"},
        {"<Image path=\"a.png\" total=\"70000\"/>", "ParseImageResource : ERROR : Invalid total: '70000'"},
        {"<Image path=\"a.png\" colorize=\"255, 128, 0, 255\"/>", "ParseImageResource : ERROR : Colorize color out of range."},
        {"<Image path=\"a.png\" colorize=\"255,128,0\"/>", "ParseImageResource : ERROR : Colorize color out of range."},
        {"<Image path=\"a.png\" colorize=\"256,0,0,0\"/>", "ParseImageResource : ERROR : Colorize color out of range."},
        {"<Image path=\"a.png\" rotation=\"0\"/>", "ParseImageResource : ERROR : Invalid rotation value."},
        {"<Font path=\"fonts/title.TTF\"/>", "ParseFontResource : ERROR : FreeType Font needs modifier 'size'."},
        {"<Font path=\"fonts/title.ttf\" size=\"0\"/>",
         "ParseFontResource : ERROR : Free Type Font modifier 'size' out of range."},
    };
    auto check = [&](const std::string &text, const std::string &message, int line) {
        SCOPED_TRACE(text);
        // A new manager for each case keeps records, defaults and the error state of one case out
        // of the next.
        ResourceManager fresh;
        bool ok;
        // Empty text means a missing file, so nothing is written before parsing.
        if (text.empty()) {
            ok = fresh.ParseResourcesFile(L"manifest.xml");
        } else {
            folder.writeText("manifest.xml", text);
            ok = fresh.ParseResourcesFile(L"manifest.xml");
        }
        EXPECT_FALSE(ok);
        std::string expected = "QVCommon::ResourceManager::" + message;
        // Errors tied to a place in the manifest end with line and file; a line of 0 marks those
        // that have none.
        if (line > 0)
            expected += " On Line " + std::to_string(line) + " in File 'manifest.xml'.";
        EXPECT_EQ(WStringToString(fresh.GetErrorText()), expected);
        // The message must be logged as well as kept. The log collects over all cases, so it is
        // searched rather than compared.
        EXPECT_TRUE(log.mentions(expected)) << log.text();
        // Removed so that a case with empty text finds no file wherever it stands in the table.
        std::filesystem::remove(folder.root() / "manifest.xml");
    };
    for (const Case &c : cases)
        check(c.text, c.message, c.line);
    for (const BodyCase &c : bodies)
        check(Section(c.body), c.message, 3);
}

// A file that gives no text says whether it is missing, unreadable or no XML.
TEST_F(ResourceManifest, FileThatCannotBeOpenedIsReportedWithoutLineOrFile)
{
    // The path names a subfolder that was never created, and the message repeats it as it was
    // passed in.
    EXPECT_FALSE(manager.ParseResourcesFile(L"properties/en/resources_en.xml"));
    EXPECT_EQ(Error(), "QVCommon::ResourceManager::ParseResourcesFile : ERROR : Resource file not found: "
                       "properties/en/resources_en.xml");
    EXPECT_TRUE(log.mentions(Error()));

    std::filesystem::create_directory(folder.root() / "folder.xml");
    // A plain open of a FIFO for reading waits until a writer appears, and none ever does here.
    // The case therefore also shows that the parser returns instead of hanging. Mode 0600 lets the
    // owner read it, so permissions are not the cause of the failure.
    ASSERT_EQ(mkfifo((folder.root() / "fifo.xml").c_str(), 0600), 0);
    folder.writeText("empty.xml", "");
    // The explicit length is needed because the text starts with a null character, where a plain C
    // string would end, leaving the same empty file as the case before. The 21 characters are the
    // 20 written ones and the literal's closing null.
    folder.writeText("junk.xml", std::string("\0<ResourceManifest/>", 21));
    const std::pair<const wchar_t *, const char *> cases[] = {
        {L"folder.xml", "Resource file not readable: folder.xml"},
        {L"fifo.xml", "Resource file not readable: fifo.xml"},
        {L"empty.xml", "Resource file is not valid XML: empty.xml"},
        {L"junk.xml", "Resource file is not valid XML: junk.xml"},
    };
    for (const auto &[file, message] : cases) {
        EXPECT_FALSE(manager.ParseResourcesFile(file));
        // The comparison is exact, so a line or file suffix on any of these messages would fail
        // it.
        EXPECT_EQ(Error(), std::string("QVCommon::ResourceManager::ParseResourcesFile : ERROR : ") + message);
    }

    // The next file clears the state and reads on.
    EXPECT_TRUE(Parse(Section("<Image id=\"A\" path=\"a.png\"/>")));
    EXPECT_NE(manager.FindImage(L"A"), nullptr);
}

TEST_F(ResourceManifest, DefaultsPrefixAndGroup)
{
    // Defaults apply to the elements after them, and an attribute left out of a later SetDefaults
    // keeps its value: the second one changes the path but not the prefix IMAGE_. The third
    // empties the path and sets the prefix to F_, its trailing slash being dropped.
    ASSERT_TRUE(Parse("<ResourceManifest><Resources id=\"Main\">"
                      "<SetDefaults path=\"gfx\" idprefix=\"IMAGE_\"/><Image path=\"door.png\"/>"
                      "<SetDefaults path=\"gfx\\ui\\\"/><Image id=\"BTN\" path=\"btn.png\"></Image>"
                      "<SetDefaults path=\"\" idprefix=\"F_/\"/><Font path=\"!program\"/>"
                      "</Resources></ResourceManifest>"));
    // With no id given, the file name without its extension is used, so door.png becomes
    // IMAGE_door.
    const auto *door = manager.FindImage(L"IMAGE_door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->path, L"gfx/door.png");
    EXPECT_EQ(door->group, L"Main");
    const auto *button = manager.FindImage(L"IMAGE_BTN");
    ASSERT_NE(button, nullptr);
    // The trailing backslash of the default path is replaced by the joining slash, while the one
    // inside the path stays as written.
    EXPECT_EQ(button->path, L"gfx\\ui/btn.png");
    const auto *program = manager.FindFont(L"F_!program");
    ASSERT_NE(program, nullptr);
    // The leading exclamation mark flags a resource made by the program, and without an id the
    // whole path, mark included, becomes part of it.
    EXPECT_TRUE(program->madeByProgram);
    EXPECT_EQ(program->path, L"!program");
    // A group lists its ids in the order of declaration, with images and fonts in one list.
    EXPECT_EQ(manager.GetGroupIds(L"Main"), (std::vector<std::wstring>{L"IMAGE_door", L"IMAGE_BTN", L"F_!program"}));
}

TEST_F(ResourceManifest, ImageAttributesAndDefaults)
{
    // PLAIN carries values that cannot be used, to show what they turn into; FULL sets nearly
    // everything, with some words capitalised to show that their case is ignored.
    ASSERT_TRUE(Parse(Section(
        "<Image id=\"PLAIN\" path=\"p.png\" alias=\"x\" scalex=\"0\" scaley=\"abc\" x=\"abc\" hq=\"true\"/>"
        "<Image id=\"FULL\" path=\"f.png\" nopurge=\"\" noblend=\"\" alphagrid=\"g.png\" variant=\"v\" wrapmode=\"Repeat\" "
        "rows=\"2\" cols=\"3\" anim=\"Loop\" framedelay=\"40\" framemap=\"5,4,x,3\" colorize=\"255,128,0,255\" "
        "rotation=\"270\" mirrorx=\"\" hue=\"-20\" scalex=\"2.5\" x=\"0x10\" y=\"-3\" width=\"64\" height=\"32\" "
        "hq=\"1\" level=\"4\"/>")));
    const auto *plain = manager.FindImage(L"PLAIN");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->purgeAfterUpload);
    EXPECT_TRUE(plain->withAlpha);
    EXPECT_TRUE(plain->noFilteringCall);
    // The total is rows times columns when none is given: 1 here, and 2 * 3 = 6 for FULL.
    EXPECT_EQ(plain->total, 1);
    // A scale of 0 and one that is no number both become 1, so an image cannot vanish through a
    // bad scale. A bad position becomes 0.
    EXPECT_EQ(plain->scaleX, 1.0f);
    EXPECT_EQ(plain->scaleY, 1.0f);
    EXPECT_EQ(plain->x, 0);
    // The word "true" does not switch this on; FULL does it with 1.
    EXPECT_FALSE(plain->highQuality);
    // Four times -1 stands for no colorize at all.
    EXPECT_EQ(plain->colorize, (std::array<int, 4>{-1, -1, -1, -1}));
    // This attribute has no field of its own, yet it is accepted and kept as text in the record.
    EXPECT_EQ(plain->attributes.at(L"alias"), L"x");

    const auto *full = manager.FindImage(L"FULL");
    ASSERT_NE(full, nullptr);
    // An empty nopurge is enough, as its presence alone counts.
    EXPECT_FALSE(full->purgeAfterUpload);
    EXPECT_FALSE(full->noFilteringCall);
    EXPECT_FALSE(full->withAlpha);
    EXPECT_EQ(full->alphaGridPath, L"g.png");
    EXPECT_EQ(full->variant, L"v");
    EXPECT_EQ(full->wrapMode, 1);
    EXPECT_EQ(full->total, 6);
    EXPECT_EQ(full->animation.type, ImageAnimInfo::Loop);
    // The entry that is no number is left out instead of becoming frame 0.
    EXPECT_EQ(full->animation.frameMap, (std::vector<int32_t>{5, 4, 3}));
    EXPECT_EQ(full->animation.frameCount, 3);
    // The time follows the frame map and not the cels: 3 frames of 40 give 120, where 6 cels would
    // have given 240.
    EXPECT_EQ(full->animation.totalTime, 120);
    EXPECT_EQ(full->colorize, (std::array<int, 4>{255, 128, 0, 255}));
    EXPECT_EQ(full->rotation, 270);
    EXPECT_TRUE(full->mirrorX);
    EXPECT_FALSE(full->mirrorY);
    EXPECT_EQ(full->hue, -20);
    EXPECT_EQ(full->scaleX, 2.5f);
    // Numbers with 0x in front are read as hexadecimal, so 0x10 is 16.
    EXPECT_EQ(full->x, 16);
    EXPECT_EQ(full->y, -3);
    EXPECT_TRUE(full->highQuality);
    EXPECT_EQ(full->level, 4);

    // The info for callers is filled from the same record, including the values worked out while
    // parsing.
    ImageResourceInfo info = manager.GetImageInfo(L"FULL");
    EXPECT_EQ(info.id, L"FULL");
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.rows, 2);
    EXPECT_EQ(info.animation.totalTime, 120);
}

TEST_F(ResourceManifest, NumberedRangesRegisterTotalPlusOneImages)
{
    // The index runs from the start index, 1 by default, up to start plus total, both ends
    // included. A total of 3 therefore gives 1 to 4, or 0 to 3 with a start of 0, and a total of 0
    // still gives one image. In an id, %% stands for a single percent sign.
    ASSERT_TRUE(Parse(Section("<Image id=\"IMAGE_RUNE_%d\" path=\"rune_%d.png\" total=\"3\"/>"
                              "<Image id=\"ZERO_%d\" path=\"zero_%d.png\" total=\"3\" startindex=\"0\"/>"
                              "<Image id=\"PCT_%d%%\" path=\"p.png\" total=\"0\"/>")));
    // The element is also registered under its raw id, with the path left unformatted.
    const auto *unformatted = manager.FindImage(L"IMAGE_RUNE_%d");
    ASSERT_NE(unformatted, nullptr);
    EXPECT_EQ(unformatted->path, L"rune_%d.png");
    for (int i = 1; i <= 4; ++i) {
        const auto *rune = manager.FindImage(L"IMAGE_RUNE_" + std::to_wstring(i));
        ASSERT_NE(rune, nullptr) << i;
        EXPECT_EQ(rune->path, L"rune_" + std::to_wstring(i) + L".png");
        // Each numbered record keeps the total from the manifest, 3, although four images were
        // made.
        EXPECT_EQ(rune->total, 3);
    }
    EXPECT_EQ(manager.FindImage(L"IMAGE_RUNE_5"), nullptr);
    EXPECT_EQ(manager.FindImage(L"IMAGE_RUNE_0"), nullptr);
    EXPECT_NE(manager.FindImage(L"ZERO_0"), nullptr);
    EXPECT_NE(manager.FindImage(L"ZERO_3"), nullptr);
    EXPECT_EQ(manager.FindImage(L"ZERO_4"), nullptr);
    EXPECT_NE(manager.FindImage(L"PCT_1%"), nullptr);
}

// A later file re-declares as a whole; SetDefaults carries over between files.
TEST_F(ResourceManifest, LaterDefinitionsReplaceEarlierOnesWhole)
{
    // LOGO is declared before the defaults, so they do not apply to it. They stay in force when
    // the next file is read and turn its LOGO into EN_LOGO under the folder en, which makes it a
    // separate record from the first.
    ASSERT_TRUE(Parse(Section("<Image id=\"LOGO\" path=\"logo.png\" rows=\"2\" mirrorx=\"\"/>"
                              "<SetDefaults path=\"en\" idprefix=\"EN_\"/>"),
                      "resources.xml"));
    ASSERT_TRUE(Parse("<ResourceManifest><Resources id=\"lang\"><Image id=\"LOGO\" path=\"logo.png\"/>"
                      "</Resources></ResourceManifest>",
                      "resources_en.xml"));
    const auto *logo = manager.FindImage(L"EN_LOGO");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->path, L"en/logo.png");
    // The same id in the same group again: the new path replaces the old one.
    ASSERT_TRUE(Parse("<ResourceManifest><Resources id=\"lang\"><Image id=\"LOGO\" path=\"other.png\"/>"
                      "</Resources></ResourceManifest>",
                      "resources_win.xml"));
    logo = manager.FindImage(L"EN_LOGO");
    EXPECT_EQ(logo->path, L"en/other.png");
    EXPECT_EQ(logo->rows, 1);
    // Declaring an id a second time does not list it twice in its group.
    EXPECT_EQ(manager.GetGroupIds(L"lang"), (std::vector<std::wstring>{L"EN_LOGO"}));
    // An image and a font may share an id.
    ASSERT_TRUE(Parse("<ResourceManifest><Resources id=\"f\"><Font id=\"LOGO\" path=\"logo.xml\"/>"
                      "</Resources></ResourceManifest>"));
    EXPECT_NE(manager.FindImage(L"EN_LOGO"), nullptr);
    // The prefix reaches fonts too, so both kinds now have an EN_LOGO, each found by its own
    // lookup.
    EXPECT_NE(manager.FindFont(L"EN_LOGO"), nullptr);
}

TEST_F(ResourceManifest, FontsAndMovies)
{
    // The size goes with the TrueType font alone; the other two need none. INTRO and FREE differ
    // in their modes, so that each word is seen to map to its own number.
    ASSERT_TRUE(Parse(Section("<Font id=\"TT\" path=\"fonts/DejaVuSans.ttf\" size=\"20\" variant=\"b\"/>"
                              "<Font id=\"BITMAP\" path=\"fonts/title.xml\"/>"
                              "<Font id=\"NODOT\" path=\"fonts/title\"/>"
                              "<Movie id=\"INTRO\" path=\"video/intro.ogv\" looped=\"1\" skipmode=\"Skip\" alpha=\"vertical\" "
                              "hq=\"0\" scalex=\"-1\" x=\"5\" sound=\"sfx/a.ogg\" soundmode=\"normal\" subtitles=\"S\" "
                              "starttime=\"300\" level=\"2\"/>"
                              "<Movie id=\"FREE\" path=\"video/b.webm\" skipmode=\"complete\" soundmode=\"free\" "
                              "alpha=\"none\"/>")));
    const auto *tt = manager.FindFont(L"TT");
    ASSERT_NE(tt, nullptr);
    EXPECT_TRUE(tt->trueType);
    EXPECT_EQ(tt->size, 20);
    EXPECT_EQ(tt->variant, L"b");
    // The file extension decides the kind of font, so neither .xml nor a path without a dot counts
    // as TrueType.
    EXPECT_FALSE(manager.FindFont(L"BITMAP")->trueType);
    EXPECT_FALSE(manager.FindFont(L"NODOT")->trueType);

    MovieResourceInfo intro = manager.GetMovieInfo(L"INTRO");
    EXPECT_EQ(intro.path, L"video/intro.ogv");
    EXPECT_TRUE(intro.looped);
    // The mode is written "Skip" in the manifest and still recognised, so case does not matter
    // here either.
    EXPECT_EQ(intro.skipMode, 0);
    EXPECT_EQ(intro.alpha, 2);
    EXPECT_FALSE(intro.highQuality);
    // A negative scale is replaced by 1, just as 0 is for images.
    EXPECT_EQ(intro.scaleX, 1.0f);
    EXPECT_EQ(intro.x, 5);
    EXPECT_EQ(intro.sound, L"sfx/a.ogg");
    EXPECT_EQ(intro.soundMode, 0);
    EXPECT_EQ(intro.subtitles, L"S");
    EXPECT_EQ(intro.startTime, 300);
    EXPECT_EQ(intro.level, 2);
    MovieResourceInfo free = manager.GetMovieInfo(L"FREE");
    EXPECT_EQ(free.skipMode, 1);
    EXPECT_EQ(free.soundMode, 1);
    // FREE does not mention hq, so movies are of high quality unless the manifest says 0.
    EXPECT_TRUE(free.highQuality);
    // An unknown movie id gives an info with an empty path and no exception.
    EXPECT_EQ(manager.GetMovieInfo(L"NONE").path, L"");
}

// Parsing stops at the first error; what came before stays, the failing
// element's record too when its error came after the common part.
TEST_F(ResourceManifest, RecordsBeforeTheErrorStay)
{
    EXPECT_FALSE(Parse(Section("<Image id=\"A\" path=\"a.png\"/>\n<Image id=\"B\" path=\"b.png\" rotation=\"45\"/>\n"
                               "<Image id=\"C\" path=\"c.png\"/>")));
    EXPECT_NE(manager.FindImage(L"A"), nullptr);
    // Id and path were registered before the rotation was read, so B is found although its element
    // is what failed.
    EXPECT_NE(manager.FindImage(L"B"), nullptr);
    EXPECT_EQ(manager.FindImage(L"C"), nullptr);
    EXPECT_EQ(Error(), "QVCommon::ResourceManager::ParseImageResource : ERROR : Invalid rotation value. On Line 4 in "
                       "File 'manifest.xml'.");

    // A manifest that ends inside a section keeps what it read and succeeds.
    EXPECT_TRUE(Parse("<ResourceManifest><Resources id=\"x\"><Image id=\"D\" path=\"d.png\"/>"));
    EXPECT_NE(manager.FindImage(L"D"), nullptr);
}

} // namespace
