/*
 * Tests how ambient value lists, set files and the workbook database are parsed, and how values
 * are drawn from them. The Describe overloads flatten parsed data into text, so one comparison
 * covers all the lists of a sound and a mismatch is readable. Input files are written into a
 * DataFolder, and LogCapture collects the log lines that the last test compares.
 */
#include "framework/media/sound/CAmbientDatabase.h"
#include "framework/media/sound/CAmbientSetFile.h"

#include "engine/tests/LogCapture.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/media/tests/SoundFakes.h"

#include <map>
#include <sstream>

using namespace QVCommon;
using namespace soundfakes;

namespace {

// Each entry ends in a comma and a range shows its two bounds, so "2,5/8" becomes "2,5..8," and an
// empty list becomes empty text.
std::string Describe(const AmbientValueList &list)
{
    std::ostringstream out;
    for (const AmbientValue &entry : list.entries) {
        if (entry.kind == AmbientValue::kRange)
            out << entry.minimum << ".." << entry.maximum << ",";
        else
            out << entry.value << ",";
    }
    return out.str();
}

// A slash closes each file and a comma each group, which keeps the grouping visible:
// "a.ogg,b.ogg/c.ogg" becomes "a.ogg/,b.ogg/c.ogg/,".
std::string Describe(const AmbientFileGroups &groups)
{
    std::string out;
    for (const auto &group : groups) {
        for (const std::wstring &file : group)
            out += Narrow(file) + "/";
        out += ",";
    }
    return out;
}

// "name volume pan pause loop state delay files", lists as Describe gives them.
std::string Describe(const CAmbientSound &sound)
{
    // An empty list leaves its bare letter, so a sound that gives only loop 1 reads "v p w l1, s d
    // f" after its name.
    return Narrow(sound.defaultFile) + " v" + Describe(sound.volume) + " p" + Describe(sound.pan) + " w" +
           Describe(sound.pause) + " l" + Describe(sound.loop) + " s" + Describe(sound.state) + " d" +
           Describe(sound.delay) + " f" + Describe(sound.files);
}

std::vector<std::string> Describe(const std::vector<CAmbientSound> &sounds)
{
    std::vector<std::string> out;
    for (const CAmbientSound &sound : sounds)
        out.push_back(Describe(sound));
    return out;
}

} // namespace

TEST(AmbientValues, ListsAndFileGroupsAreParsed)
{
    // Each text goes through both parsers, so a row also shows where they differ: "1/2/3" is
    // dropped as a value but makes one group of three files.
    struct Case {
        const wchar_t *text;
        const char *values;
        const char *files;
    } cases[] = {
        {L"0.5", "0.5,", "0.5/,"},
        {L"2,5,10", "2,5,10,", "2/,5/,10/,"},
        {L"0.3/0.8", "0.3..0.8,", "0.3/0.8/,"},
        {L"8/2", "2..8,", "8/2/,"},                    // bounds either way round
        {L"1, 3/6", "1,3..6,", "1/,3/6/,"},
        {L"1/2/3", "", "1/2/3/,"},                     // not two bounds: dropped
        {L"3 / 6", "3,6,", "3/,6/,"},                  // blanks split like commas
        {L"rain.ogg,-x", "0,0,", "rain.ogg/,-x/,"},    // not numbers: 0
        {L"a.ogg,b.ogg/c.ogg", "0,0..0,", "a.ogg/,b.ogg/c.ogg/,"},
        {L"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(Describe(ParseAmbientValueList(c.text)), c.values);
        EXPECT_EQ(Describe(ParseAmbientFileList(c.text)), c.files);
    }
}

// Entries are equally likely, ranges uniform between their bounds, and a
// file group is as likely as any other whatever its size.
TEST(AmbientValues, DrawsAreUniform)
{
    // A fixed seed repeats the same draws on every run, so the tolerances below do not fail now
    // and then by chance.
    SeedRandom(11);
    EXPECT_EQ(AmbientValueList().Draw(-1.0f), -1.0f);
    const AmbientValueList choice = ParseAmbientValueList(L"2,5,10");
    // The bounds are written high to low on purpose; the draws must still lie between 2 and 8.
    const AmbientValueList range = ParseAmbientValueList(L"8/2");
    const AmbientFileGroups groups = ParseAmbientFileList(L"a.ogg,b.ogg/c.ogg");
    std::map<float, int> chosen;
    std::map<std::wstring, int> files;
    int low = 0;
    for (int i = 0; i < 3000; ++i) {
        ++chosen[choice.Draw(0.0f)];
        const float value = range.Draw(0.0f);
        ASSERT_TRUE(value >= 2.0f && value <= 8.0f) << value;
        // 5 is the middle of the range 2 to 8, so about half of the 3000 draws should fall below
        // it.
        low += value < 5.0f;
        ++files[DrawAmbientFile(groups, L"none")];
    }
    // Counted before the lookups below, since indexing the map adds a missing key and would change
    // its size.
    EXPECT_EQ(chosen.size(), 3u);
    for (float value : {2.0f, 5.0f, 10.0f})
        EXPECT_NEAR(chosen[value], 1000, 100);
    EXPECT_NEAR(low, 1500, 150);
    // Half the draws take the group holding only a.ogg, and the other half is shared by b.ogg and
    // c.ogg: 3000 / 2 / 2 = 750 each. If files were equally likely instead, each would come near
    // 1000 and fail.
    EXPECT_NEAR(files[L"a.ogg"], 1500, 150);
    EXPECT_NEAR(files[L"b.ogg"], 750, 100);
    EXPECT_NEAR(files[L"c.ogg"], 750, 100);
    EXPECT_EQ(DrawAmbientFile({}, L"rain.ogg"), L"rain.ogg");
}

// With carriage-return line ends an empty line ends a section; with bare
// line feeds empty lines vanish, and only a line of one blank separates.
TEST(AmbientSetFile, SectionsAndKeysOfTheIniForm)
{
    // In "lf is one section" both headings fall into one sound, so the later name bird and the
    // later loop 0 replace the earlier ones while bed.ogg stays. In "key forms" a longer key still
    // counts by its beginning: loopy sets the loop and filex the files. In "renamed" the name ends
    // at the first closing bracket, and the empty heading leaves it as b.
    struct Case {
        const char *name;
        const wchar_t *text;
        std::vector<std::string> sounds;
    } cases[] = {
        {"crlf sections", L"[bed]\r\nfile = bed.ogg\r\nloop = 1\r\n\r\n[bird]\r\nvolume = 0.3/0.8\r\npause = 5/9\r\n",
         {"bed v p w l1, s d fbed.ogg/,", "bird v0.3..0.8, p w5..9, l s d f"}},
        {"lf is one section", L"[bed]\nfile = bed.ogg\nloop = 1\n\n[bird]\nvolume = 0.3/0.8\nloop = 0\n",
         {"bird v0.3..0.8, p w l0, s d fbed.ogg/,"}},
        {"lf with a blank line", L"[bed]\nstate = 2\n \n[bird]\ndelay = 2\n",
         {"bed v p w l s2, d f", "bird v p w l s d2, f"}},
        {"key forms", L"[k]\r\nvolume = 0.5, 0.7\r\npan=-1\r\nloopy = 3\r\nfade 4\r\nfilex = a/b\r\nnoise = 1\r\n",
         {"k v p-1, w l3, s d fa/b/,"}},
        {"unnamed and blank names", L"[ ]\r\nloop = 1\r\n\r\nvolume = 1\r\n\r\n[rain.ogg]\r\n\r\npan = 1",
         {"rain.ogg v p w l s d f", " v p1, w l s d f"}},
        {"renamed", L"[a]\r\n[b]more]\r\n[]\r\n", {"b v p w l s d f"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CAmbientSetFile file;
        file.LoadFromText(c.text, nullptr);
        EXPECT_EQ(Describe(file.sounds), c.sounds);
    }
}

TEST(AmbientSetFile, MissingFileGivesNoSounds)
{
    DataFolder data;
    data.writeText("set.ini", "[a]\r\n");
    CAmbientSetFile file;
    EXPECT_TRUE(file.Load(L"set.ini", nullptr));
    EXPECT_EQ(file.sounds.size(), 1u);
    // The same object is loaded again, so the next check shows that a failed load also removes the
    // sounds of the earlier one.
    EXPECT_FALSE(file.Load(L"other.ini", nullptr));
    EXPECT_TRUE(file.sounds.empty());
}

// A row naming a set gives the defaults of the sound rows below it, its file
// the prefix of their files; "default" changes only the defaults; sound rows
// before any set name belong to no set.
TEST(AmbientDatabase, NameRowsGiveDefaultsToTheSoundRowsBelow)
{
    DataFolder data;
    // Empty strings produce no cell, and the others carry their 1-based column as ss:Index, so
    // {"", "bed.ogg"} becomes a single cell at column 2.
    auto row = [](std::vector<std::string> cells) {
        std::string out = "<Row>";
        for (size_t i = 0; i < cells.size(); ++i)
            if (!cells[i].empty())
                out += "<Cell ss:Index=\"" + std::to_string(i + 1) + "\"><Data>" + cells[i] + "</Data></Cell>";
        return out + "</Row>";
    };
    // The first sheet puts stray.ogg ahead of any set name and writes "default" with blanks around
    // it, to be trimmed. The second has no sheet name and a heading row of its own.
    data.writeText("ambient.xml",
                   "<?mso-application progid=\"Excel.Sheet\"?><Workbook><Worksheet ss:Name=\"sets\"><Table>" +
                       row({"name", "file", "volume", "pan", "delay", "pause", "loop", "fade", "state"}) +
                       row({"", "stray.ogg"}) + row({"credits", "cr_", "0.5", "", "2"}) +
                       row({"", "bed.ogg", "", "0.25"}) + row({" default ", "x_", "1"}) + row({"", "bird.ogg"}) +
                       "</Table></Worksheet><Worksheet><Table>" + row({"heading"}) +
                       row({"extras", "", "", "", "", "1"}) + row({"", "loop.ogg", "", "", "", "", "1"}) +
                       "</Table></Worksheet></Workbook>");
    CAmbientDatabase database;
    database.Load(L"ambient.xml");
    // bed.ogg takes volume 0.5 and delay 2 from the credits row and adds its own pan. The default
    // row replaces those values as a whole, so bird.ogg has volume 1, no delay and the prefix x_,
    // yet still belongs to credits.
    EXPECT_EQ(Describe(database.GetSet(L"credits").sounds),
              (std::vector<std::string>{"cr_bed.ogg v0.5, p0.25, w l s d2, f", "x_bird.ogg v1, p w l s d f"}));
    // The pause of 1 comes from the extras row and the loop of 1 from the sound's own row; without
    // a file in the set row there is no prefix.
    EXPECT_EQ(Describe(database.GetSet(L"extras").sounds), (std::vector<std::string>{"loop.ogg v p w1, l1, s d f"}));
    EXPECT_FALSE(database.HasSet(L"default"));
    EXPECT_FALSE(database.HasSet(L"stray"));
    // Asking for an unknown set is allowed and gives one without sounds.
    EXPECT_TRUE(database.GetSet(L"stray").sounds.empty());
}

// A set of thousands of sounds keeps its first 64, read no further, and says
// so once; the ini form and the workbook alike.
TEST(AmbientSetFile, HugeSetsKeepTheirFirstSoundsWithOneLogLine)
{
    // Created before the loads, so that it is there to catch their log lines.
    LogCapture log;
    DataFolder data;
    std::string ini, rows;
    for (int i = 0; i < 100000; ++i)
        ini += "[s" + std::to_string(i) + ".ogg]\r\nloop = 1\r\n\r\n";
    data.writeText("huge.ini", ini);
    // The heading row comes first, then the row that names the set, to which all the generated
    // sound rows below belong.
    rows = "<Row><Cell><Data>name</Data></Cell></Row><Row><Cell><Data>huge</Data></Cell></Row>";
    for (int i = 0; i < 10000; ++i)
        rows += "<Row><Cell ss:Index=\"2\"><Data>s" + std::to_string(i) + ".ogg</Data></Cell></Row>";
    data.writeText("ambient.xml", "<Workbook><Worksheet><Table>" + rows + "</Table></Worksheet></Workbook>");

    CAmbientSetFile file;
    ASSERT_TRUE(file.Load(L"huge.ini", nullptr));
    CAmbientDatabase database;
    database.Load(L"ambient.xml");
    // Both forms must give the same result, so one loop checks them through pointers, without
    // copying the sounds.
    for (const std::vector<CAmbientSound> *sounds : {&file.sounds, &database.GetSet(L"huge").sounds}) {
        ASSERT_EQ(sounds->size(), kMaxAmbientSetSounds);
        EXPECT_EQ(sounds->front().defaultFile, L"s0.ogg");
        // Numbering starts at 0, so the 64th sound is s63.ogg; together with s0.ogg at the front
        // this shows that the first sounds are kept, not the last.
        EXPECT_EQ(sounds->back().defaultFile, L"s63.ogg");
    }
    const std::vector<std::string> lines = log.lines();
    // The whole log is compared, so a message repeated for each dropped sound, or any further
    // line, fails the test.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[CAmbientSetFile::Load] !!! huge.ini holds more than 64 sounds; the rest are left out.",
                         "[CAmbientDatabase::Load] !!! The set huge holds more than 64 sounds; the rest are left out."}));
}
