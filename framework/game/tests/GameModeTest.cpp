/*
 * Checks how a game mode fills its parameters from a preset file and carries them through the save
 * tree. ModesFile writes presets by a simple rule into a temporary folder that ModeDataFolder
 * makes current, and Preset works out the same numbers for comparison with what Params reads back.
 * The mode finds its file by relative path, so the folder object must be alive whenever a mode
 * loads. The last test reads the sample game's own file instead.
 */
#include "framework/game/play/CGameMode.h"

#include "framework/common/app/CQvAppBase.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "platform/fs/PathResolver.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace QVGame;
using QVCommon::CDataContainer;
namespace fs = std::filesystem;

namespace {

// Two presets with every parameter set, the second's values ten times the first's.
std::string ModesFile(bool withDebug)
{
    std::string text = "<!-- QVL_XML_DATA_V2 --><GameModes>";
    for (const char *mode : {"Debug", "Easy", "Normal", "Hard"}) {
        if (!withDebug && std::string(mode) == "Debug")
            continue;
        // Parameter 5 is 5 in Easy and 50 in Hard. Debug, Easy and Normal share their values, so
        // only the id in parameter 0 tells those three apart.
        const int scale = std::string(mode) == "Hard" ? 10 : 1;
        text += std::string("<") + mode;
        // Starts at 1 because parameter 0 is the mode's id, which loading sets from the mode asked
        // for.
        for (int i = 1; i < CGameMode::kParamCount; ++i)
            text += " " + QVCommon::WStringToString(CGameMode::GetParamName(i)) + "=\"" + std::to_string(i * scale) +
                    "\"";
        text += "/>";
    }
    return text + "</GameModes>";
}

// A data folder made current for the life of the object.
class ModeDataFolder {
public:
    ModeDataFolder() : m_previous(fs::current_path()) { fs::current_path(m_dir.path()); }
    // Leaves the folder before m_dir is destroyed, so the directory being removed is no longer the
    // current one.
    ~ModeDataFolder() { fs::current_path(m_previous); }
    void Put(const std::string &name, const std::string &text) { testsupport::writeFile(m_dir / name, text); }

private:
    testsupport::TempDir m_dir;
    fs::path m_previous;
};

std::vector<int> Params(CGameMode &mode)
{
    std::vector<int> values;
    for (int i = 0; i < CGameMode::kParamCount; ++i)
        values.push_back(mode.GetParam(i));
    return values;
}

// Must follow the same rule as ModesFile: Preset(3, 10) is 3, 10, 20, 30 and so on.
std::vector<int> Preset(int id, int scale)
{
    std::vector<int> values{id};
    for (int i = 1; i < CGameMode::kParamCount; ++i)
        values.push_back(i * scale);
    return values;
}

const char kInvariant[] = "properties/invariant/game_mode.xml";

} // namespace

TEST(GameMode, LoadingAndSwitchingModes)
{
    ModeDataFolder data;
    data.Put(kInvariant, ModesFile(true));
    struct {
        const char *what;
        std::function<void(CGameMode &, ModeDataFolder &)> steps;
        std::vector<int> params;
    } const cases[] = {
        {"a new mode has every value 0", [](CGameMode &, ModeDataFolder &) {}, std::vector<int>(CGameMode::kParamCount, 0)},
        {"loading takes the preset and its id", [](CGameMode &m, ModeDataFolder &) { EXPECT_EQ(m.LoadMode(3), 3); },
         Preset(3, 10)},
        {"Custom after Hard keeps Hard's values",
         [](CGameMode &m, ModeDataFolder &) {
             m.LoadMode(3);
             // The file has no entry for mode 4, so only the id changes and Hard's values stay as
             // the base for Custom.
             m.SetMode(4);
         },
         [] {
             auto values = Preset(3, 10);
             values[0] = 4;
             return values;
         }()},
        {"choosing the current mode does not reload",
         [](CGameMode &m, ModeDataFolder &) {
             m.SetMode(2);
             m.SetParam(CGameMode::kHintCount, 77);
             // A reload here would put the preset's value back over the 77.
             m.SetMode(2);
         },
         [] {
             auto values = Preset(2, 1);
             values[CGameMode::kHintCount] = 77;
             return values;
         }()},
        {"choosing another mode reloads",
         [](CGameMode &m, ModeDataFolder &) {
             m.SetMode(2);
             m.SetParam(CGameMode::kHintCount, 77);
             // Easy and Normal differ only in their id in this file, so it is the lost 77 that
             // proves the reload.
             m.SetMode(1);
         },
         Preset(1, 1)},
        {"a file without the mode leaves the values",
         [](CGameMode &m, ModeDataFolder &d) {
             m.LoadMode(2);
             d.Put(kInvariant, ModesFile(false));
             // LoadMode returns the mode in force afterwards, so a failed load gives the old id,
             // 2, and not the 0 asked for.
             EXPECT_EQ(m.LoadMode(0), 2);
         },
         Preset(2, 1)},
        {"an unreadable or missing file leaves the values",
         [](CGameMode &m, ModeDataFolder &d) {
             m.LoadMode(1);
             // Markup cut off in the middle stands for the unreadable file; the missing one
             // follows below.
             d.Put(kInvariant, "<GameModes><Debug");
             m.LoadMode(0);
             fs::remove(kInvariant);
             m.LoadMode(0);
         },
         Preset(1, 1)},
        {"unknown ids and indices do nothing",
         [](CGameMode &m, ModeDataFolder &) {
             m.LoadMode(1);
             m.LoadMode(-1);
             m.LoadMode(5);
             m.SetMode(7);
             m.SetParam(-1, 5);
             m.SetParam(CGameMode::kParamCount, 5);
             // Reading outside the list gives 0, just as writing there is ignored.
             EXPECT_EQ(m.GetParam(-1), 0);
             EXPECT_EQ(m.GetParam(CGameMode::kParamCount), 0);
         },
         Preset(1, 1)},
    };
    for (const auto &c : cases) {
        // Written anew for each case, because some cases replace or delete the file.
        data.Put(kInvariant, ModesFile(true));
        CGameMode mode;
        c.steps(mode, data);
        EXPECT_EQ(Params(mode), c.params) << c.what;
    }
}

TEST(GameMode, KeptInTheSaveTree)
{
    ModeDataFolder data;
    data.Put(kInvariant, ModesFile(true));
    CGameMode mode;
    mode.LoadMode(3);
    mode.SetParam(CGameMode::kSkipCount, 0);
    CDataContainer root(L"Save");
    // This leftover must vanish, which shows that Save replaces the container and doesn't merge
    // into it.
    root.AddContainer(L"GameMode")->SetInt(L"Stale", 1);
    mode.Save(&root);
    const CDataContainer *saved = root.GetContainer(L"GameMode");
    ASSERT_NE(saved, nullptr);
    EXPECT_FALSE(saved->HasInt(L"Stale"));
    EXPECT_EQ(saved->GetInt(L"ModeId"), 3);
    // The default of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(saved->GetInt(L"SkipCount", -1), 0);

    CGameMode restored;
    // Starts from another mode, so the match with Hard's values can only come from Load.
    restored.LoadMode(1);
    restored.Load(&root);
    EXPECT_EQ(Params(restored), Params(mode));
    CDataContainer without(L"Save");
    // A tree without the container, or no tree at all, leaves the values alone; saving to null
    // does nothing either.
    restored.Load(&without);
    restored.Load(nullptr);
    mode.Save(nullptr);
    EXPECT_EQ(Params(restored), Params(mode));
    EXPECT_FALSE(restored.IsChanged());
}

// The file is looked up in the language's folder first.
TEST(GameMode, FileFollowsTheLanguage)
{
    struct App : QVCommon::CQvAppBase {};
    // Made before the data folder, so the folder's change of the current directory comes last and
    // is undone first.
    App app;
    ModeDataFolder data;
    data.Put(kInvariant, ModesFile(true));
    // Holds a single value, 42, which the general file doesn't give for HintCount, so reading 42
    // shows which file was used.
    data.Put("properties/" + QVCommon::WStringToString(app.GetLanguage()) + "/game_mode.xml",
             "<!-- QVL_XML_DATA_V2 --><GameModes><Easy HintCount=\"42\"/></GameModes>");
    CGameMode mode;
    mode.LoadMode(1);
    EXPECT_EQ(mode.GetParam(CGameMode::kHintCount), 42);
}

// The sample game's presets: one value per mode as the sample plan gives it,
// and the two keys of the cursor-form setting equal in every mode.
TEST(GameMode, SampleFileHoldsFivePresets)
{
    const fs::path folder = fs::canonical(fs::path(ADVENTURE_SOURCE_DIR) / "data/properties/invariant");
    platform::fs::dataPathResolver().addRoot(folder.string());
    auto modes = CDataContainer::Load((folder / "game_mode.xml").wstring());
    ASSERT_TRUE(modes);
    // Both arrays are indexed by mode id. Custom, id 4, has the same times as Normal, id 2.
    const int hintReload[] = {0, 15000, 30000, 60000, 30000};
    const int skipReload[] = {0, 30000, 60000, 120000, 60000};
    bool sparklesDifferFromGlints = false;
    for (int id = 0; id < CGameMode::kModeCount; ++id) {
        const CDataContainer *mode = modes->GetContainer(CGameMode::GetModeName(id));
        ASSERT_NE(mode, nullptr) << id;
        for (int i = 0; i < CGameMode::kParamCount; ++i)
            EXPECT_TRUE(mode->HasInt(CGameMode::GetParamName(i))) << id << " " << i;
        EXPECT_EQ(mode->GetInt(L"HintReloadTime"), hintReload[id]);
        EXPECT_EQ(mode->GetInt(L"SkipReloadTime"), skipReload[id]);
        EXPECT_EQ(mode->GetInt(L"TutorialAvailable"), id <= 1 ? 1 : 0);
        // Checked first because two absent keys would also compare equal on the next line.
        EXPECT_TRUE(mode->HasInt(L"MaskCursorsAvailable"));
        EXPECT_EQ(mode->GetInt(L"CursorFormChange"), mode->GetInt(L"MaskCursorsAvailable")) << id;
        // Gathered over all modes: one mode where the two differ is enough to show they are
        // separate settings.
        sparklesDifferFromGlints |= mode->GetInt(L"SparklesAvailable") != mode->GetInt(L"GlintsAvailable");
    }
    EXPECT_TRUE(sparklesDifferFromGlints);
    EXPECT_NE(modes->GetContainer(L"Hard")->GetInt(L"CommonHintAvailable"),
              modes->GetContainer(L"Easy")->GetInt(L"CommonHintAvailable"));
}
