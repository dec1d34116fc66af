// The shipped sample game checked as a whole: every name a scene, the game
// description or the scene graph uses resolves (scenes, objects, actions,
// pictures, clips, texts, sounds, music, ambient sets), every file named
// exists, nothing is declared twice, the names the code hard-codes exist, and
// the actions other scenes start hold only operations that take no time.
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/common/xml/XMLReader.h"
#include "framework/game/effects/CGridAnimation.h"
#include "framework/game/effects/CRainSystem.h"
#include "framework/game/effects/effect_kinds.h"
#include "framework/game/play/hud/panel_settings.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/scene_vocabulary.h"
#include "framework/game/tests/SampleGameFiles.h"
#include "framework/game/tests/SampleGameScriptRules.h"
#include "framework/media/sound/CAmbientDatabase.h"
#include "framework/media/sound/CAmbientSetFile.h"
#include "framework/media/sound/CSoundDesign.h"
#include "framework/media/sound/music_definitions.h"
#include "framework/common/media/CSoundManagerBase.h"
#include "game/minigames/minigame_handovers.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <set>

using namespace QVGame;
using namespace samplegame;
namespace fs = std::filesystem;

namespace {

// Objects the code looks up by path: quest-panel items, the map's markers,
// the bonus items and the bonus close-up's first-click mask.
const wchar_t *const kHardCodedObjects[] = {
    L"S_1_BARN.bucket",          L"S_1_BARN_HO.corkscrew",         L"S_12_TENT.dark",
    L"S_14_GATE.torch_r",        L"S_8_BOAT.mask_first_click",     L"S_1_BARN.owl_for_achiev",
    L"S_8_BOAT.owl_for_achiev",  L"S_16_BOULEVAR.owl_for_achiev",  L"S_1_BARN_RULER.collectible",
    L"S_5_TOWER_WINDOW.collectible",
};

// Where each operation kind that names an object holds it (a missing
// argument means the owner object).
int ObjectArgument(const std::wstring &kind)
{
    static const std::map<std::wstring, int> positions = {
        {L"ShowObject", 1},          {L"EnableObject", 1}, {L"ChangeObjectState", 1}, {L"AddInventoryItem", 1},
        {L"ShowGetObjectWindow", 0}, {L"MoveObjectToPosition", 2}, {L"MoveObjectByTrajectory", 1},
    };
    const auto found = positions.find(kind);
    return found == positions.end() ? -1 : found->second;
}

// The three forms a name with the player's sex in it takes.
std::vector<std::wstring> Expanded(const std::wstring &name)
{
    const size_t at = name.find(L"@SEX@");
    if (at == std::wstring::npos)
        return {name};
    std::vector<std::wstring> names;
    for (const wchar_t *sex : {L"MALE", L"FEMALE", L"NONE"})
        names.push_back(std::wstring(name).replace(at, 5, sex));
    return names;
}

// A sound file named without extension is looked for as .wav, then as .ogg.
bool SoundFileExists(const std::wstring &path)
{
    const fs::path file = QVCommon::WStringToString(path);
    return fs::is_regular_file(file) || (!file.has_extension() && (fs::is_regular_file(fs::path(file) += ".wav") ||
                                                                   fs::is_regular_file(fs::path(file) += ".ogg")));
}

// The width and height a PNG file's header gives; zeros for anything else.
std::pair<int, int> PngSize(const std::string &path)
{
    const std::string bytes = testsupport::readFile(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    auto number = [&](size_t at) {
        int value = 0;
        for (size_t i = at; i < at + 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return {number(16), number(20)};
}

// The actions each minigame starts by path, by id.
std::map<std::wstring, std::vector<std::wstring>> HandOverPaths()
{
    std::map<std::wstring, std::vector<std::wstring>> paths;
    for (const Game::MinigameHandOver &handOver : Game::MinigameHandOvers())
        for (const Game::MinigameAction &action : handOver.actions)
            paths[handOver.id].push_back(action.path);
    return paths;
}

// The ids declared more than once by the elements directly inside
// `parentPath`: their attribute `key`, or their element name when it is null.
std::vector<std::wstring> DeclaredTwice(const std::wstring &file, const std::wstring &parentPath, const wchar_t *key)
{
    QVCommon::XMLReader reader;
    reader.SetReportPaths(true);
    std::set<std::wstring> seen;
    std::vector<std::wstring> twice;
    if (!reader.OpenFile(file))
        return {L"cannot open " + file};
    QVCommon::XMLElement element;
    while (reader.NextElement(element)) {
        if (element.kind == QVCommon::XMLElement::KindStartElement && element.path == parentPath &&
            !seen.insert(key ? element.GetAttribute(key) : element.name).second)
            twice.push_back(key ? element.GetAttribute(key) : element.name);
    }
    return twice;
}

class SampleGameLint : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new DataFolder(fs::path(ADVENTURE_GAME_DIR));
        s_files = new SampleGameFiles();
    }
    static void TearDownTestSuite()
    {
        delete s_files;
        delete s_folder;
    }

    // Calls the visitor for every operation of every action, with its action.
    static void ForEachOperation(const std::function<void(const ActionRecord &, const XmlNode *)> &visit)
    {
        for (const auto &[path, action] : s_files->Actions())
            for (const XmlNode *operation : Children(Child(action.element, L"Operations")))
                visit(action, operation);
    }

    static DataFolder *s_folder;
    static SampleGameFiles *s_files;
};

DataFolder *SampleGameLint::s_folder = nullptr;
SampleGameFiles *SampleGameLint::s_files = nullptr;

} // namespace

// Every described scene lives in the file its description names (a
// close-up in its top scene's file), every scene of a file is described, the
// chapters start in described scenes, and nothing is declared twice.
TEST_F(SampleGameLint, ScenesLiveWhereTheDescriptionSays)
{
    const CGameDescription description(L"properties/invariant/game_desc.xml", L"properties/invariant/game_info.xml");
    EXPECT_TRUE(s_files->Problems().empty()) << QVCommon::WStringToString(s_files->Problems().front());
    ASSERT_FALSE(s_files->Description().empty());
    std::set<std::wstring> described;
    for (const auto &scene : s_files->Description()) {
        SCOPED_TRACE(QVCommon::WStringToString(scene.name));
        EXPECT_TRUE(described.insert(scene.name).second) << "described twice";
        const auto found = s_files->Scenes().find(scene.name);
        ASSERT_NE(found, s_files->Scenes().end()) << "in no scene file";
        const std::wstring top = description.GetSceneParent(scene.name).empty() ? scene.name
                                                                              : description.GetSceneParent(scene.name);
        EXPECT_EQ(found->second.topScene, top);
        EXPECT_EQ(found->second.file, description.GetSceneFile(top));
    }
    for (const auto &[name, scene] : s_files->Scenes()) {
        EXPECT_TRUE(described.count(name)) << QVCommon::WStringToString(name) << " is not described";
    }
    for (const wchar_t *chapter : {L"ChapterSE", L"ChapterCE"}) {
        EXPECT_TRUE(s_files->Scenes().count(description.GetStartScene(chapter))) << QVCommon::WStringToString(chapter);
    }
    EXPECT_TRUE(s_files->Scenes().count(description.GetGlobalScene()));
}

// Every name an event, an operation or the scene graph uses leads to a scene,
// an object, an action, a task or a minigame that exists.
TEST_F(SampleGameLint, ScriptNamesResolve)
{
    const auto &objects = s_files->Objects();
    const auto &actions = s_files->Actions();
    auto isScene = [&](const std::wstring &name) { return s_files->Scenes().count(name) != 0; };

    for (const auto &[path, object] : objects)
        for (const XmlNode *event : Children(Child(object.element, L"Events")))
            for (const std::wstring &action : Arguments(event, L"Chapter")) {
                EXPECT_TRUE(actions.count(SampleGameFiles::ActionPath(path, action)))
                    << QVCommon::WStringToString(path) << " " << QVCommon::WStringToString(NameOf(event)) << " names " << QVCommon::WStringToString(action);
            }

    ForEachOperation([&](const ActionRecord &action, const XmlNode *operation) {
        const std::wstring kind = NameOf(operation);
        const std::vector<std::wstring> args = Arguments(operation);
        SCOPED_TRACE(QVCommon::WStringToString(action.object + L" " + NameOf(action.element) + L" " + kind));
        EXPECT_NE(ParseOperationKind(kind), kOperationUnknown) << "unknown operation";
        const int objectAt = ObjectArgument(kind);
        if (objectAt >= 0 && static_cast<size_t>(objectAt) < args.size()) {
            EXPECT_TRUE(objects.count(SampleGameFiles::ObjectPath(action.scene, args[objectAt]))) << QVCommon::WStringToString(args[objectAt]);
        }
        if (kind == L"ChangeScene" && !args.empty()) {
            EXPECT_TRUE(args[0] == L"CloseZoom" || isScene(args[0])) << QVCommon::WStringToString(args[0]);
        }
        // The state a state change goes to, and the one the item window shows, is the object's.
        const bool windowState = kind == L"ShowGetObjectWindow" && args.size() > 1;
        if ((kind == L"ChangeObjectState" && !args.empty()) || windowState) {
            const std::wstring state = windowState ? args[1] : args[0];
            const std::wstring named = windowState ? args[0] : args.size() > 1 ? args[1] : std::wstring();
            const std::wstring target =
                named.empty() ? action.object : SampleGameFiles::ObjectPath(action.scene, named);
            const auto found = objects.find(target);
            if (found != objects.end()) {
                EXPECT_NE(Child(Child(found->second.element, L"States"), state.c_str()), nullptr) << QVCommon::WStringToString(state);
            }
        }
        if ((kind == L"ExecuteAction" || kind == L"ExecuteActionEx") && !args.empty()) {
            EXPECT_TRUE(actions.count(SampleGameFiles::ActionPath(action.object, args[0]))) << QVCommon::WStringToString(args[0]);
        }
        if (kind == L"ActivateTask" && !args.empty()) {
            // A dotted name is the task of another scene (a close-up's list kept by its main scene).
            const size_t dot = args[0].rfind(L'.');
            const std::wstring scene = dot == std::wstring::npos ? action.scene : args[0].substr(0, dot);
            const std::wstring task = dot == std::wstring::npos ? args[0] : args[0].substr(dot + 1);
            ASSERT_TRUE(s_files->Scenes().count(scene)) << QVCommon::WStringToString(args[0]);
            EXPECT_NE(Child(Child(s_files->Scenes().at(scene).element, L"Tasks"), task.c_str()), nullptr)
                << QVCommon::WStringToString(args[0]);
        }
        if (kind == L"RunMinigame" && !args.empty()) {
            EXPECT_NE(Game::FindMinigameHandOver(args[0]), nullptr) << QVCommon::WStringToString(args[0]);
        }
    });

    for (const wchar_t *path : kHardCodedObjects) {
        EXPECT_TRUE(objects.count(path)) << QVCommon::WStringToString(path);
    }

    // Each way of the scene graph leaves its source through an object of that scene.
    QVCommon::XMLReader graph;
    ASSERT_TRUE(graph.OpenFile(L"properties/invariant/scene_graph.xml"));
    QVCommon::XMLElement element;
    int transitions = 0;
    while (graph.NextElement(element)) {
        if (element.kind != QVCommon::XMLElement::KindStartElement || element.name != L"Transition")
            continue;
        ++transitions;
        const std::wstring source = element.GetAttribute(L"Src"), object = element.GetAttribute(L"Object");
        const std::wstring destination = element.GetAttribute(L"Dest");
        SCOPED_TRACE(QVCommon::WStringToString(source + L" -> " + destination));
        EXPECT_TRUE(isScene(source) && isScene(destination));
        ASSERT_TRUE(objects.count(object)) << QVCommon::WStringToString(object);
        EXPECT_EQ(objects.at(object).scene, source);
        const std::wstring actual = element.GetAttribute(L"ObjectActual");
        if (!actual.empty()) {
            EXPECT_TRUE(objects.count(actual)) << QVCommon::WStringToString(actual);
        }
    }
    EXPECT_FALSE(graph.HasError());
    EXPECT_GT(transitions, 0);
}

// Every picture and clip a state shows is declared in the manifest with a
// file that exists; top scenes fill the screen.
TEST_F(SampleGameLint, PicturesAndClipsResolve)
{
    QVCommon::ResourceManager manifest;
    ASSERT_TRUE(manifest.ParseResourcesFile(L"properties/invariant/resources.xml"));
    for (const auto &[path, object] : s_files->Objects())
        for (const XmlNode *state : Children(Child(object.element, L"States"))) {
            SCOPED_TRACE(QVCommon::WStringToString(path + L"." + NameOf(state)));
            const std::wstring image = Attribute(state, L"Image"), movie = Attribute(state, L"Movie");
            if (!image.empty()) {
                const auto *record = manifest.FindImage(image);
                ASSERT_NE(record, nullptr) << QVCommon::WStringToString(image);
                EXPECT_TRUE(fs::is_regular_file(QVCommon::WStringToString(record->path))) << QVCommon::WStringToString(record->path);
            }
            if (!movie.empty()) {
                const auto *record = manifest.FindMovie(movie);
                ASSERT_NE(record, nullptr) << QVCommon::WStringToString(movie);
                EXPECT_TRUE(fs::is_regular_file(QVCommon::WStringToString(record->path))) << QVCommon::WStringToString(record->path);
            }
        }

    for (const auto &[name, scene] : s_files->Scenes()) {
        SCOPED_TRACE(QVCommon::WStringToString(name));
        const std::vector<const XmlNode *> objects = Children(Child(scene.element, L"Objects"));
        if (name == L"S_GLOBAL")
            continue; // never drawn
        ASSERT_FALSE(objects.empty());
        EXPECT_EQ(NameOf(objects.front()), L"back");
        const std::wstring image = Attribute(Children(Child(objects.front(), L"States")).at(0), L"Image");
        const auto *record = manifest.FindImage(image);
        ASSERT_NE(record, nullptr) << QVCommon::WStringToString(image);
        const auto [width, height] = PngSize(QVCommon::WStringToString(record->path));
        EXPECT_TRUE(scene.topScene != name || (width >= 1366 && height >= 800)) << "top scenes fill the screen";
    }

    // The video skip button's caption rectangle is measured from the button.
    const CGameDescription info(L"", L"properties/invariant/game_info.xml");
    const QVCommon::Rect caption = info.GetInfoRect(L"Game", L"VideoSkipBtnRect");
    const auto *skip = manifest.FindImage(L"IMAGE_UI_SKIP_BTN_N");
    ASSERT_NE(skip, nullptr);
    const auto [skipWidth, skipHeight] = PngSize(QVCommon::WStringToString(skip->path));
    EXPECT_TRUE(caption.x >= 0 && caption.y >= 0 && caption.width > 0 && caption.height > 0 &&
                caption.x + caption.width <= skipWidth && caption.y + caption.height <= skipHeight)
        << caption.x << "," << caption.y << "," << caption.width << "," << caption.height << " on " << skipWidth
        << "x" << skipHeight;
}

// A close-up is drawn and clicked as its back: every place an object of it
// takes (a state's position with its picture's or its own size) lies on
// that back, so that what the player sees there is what the clicks find.
TEST_F(SampleGameLint, EveryObjectOfACloseUpLiesOnItsBack)
{
    QVCommon::ResourceManager manifest;
    ASSERT_TRUE(manifest.ParseResourcesFile(L"properties/invariant/resources.xml"));
    const auto pictureSize = [&manifest](const std::wstring &image) {
        const auto *record = manifest.FindImage(image);
        return record ? PngSize(QVCommon::WStringToString(record->path)) : std::pair<int, int>(0, 0);
    };
    for (const auto &[name, scene] : s_files->Scenes()) {
        if (scene.topScene == name || name == L"S_GLOBAL")
            continue;
        const std::vector<const XmlNode *> objects = Children(Child(scene.element, L"Objects"));
        ASSERT_FALSE(objects.empty()) << QVCommon::WStringToString(name);
        const auto [backWidth, backHeight] =
            pictureSize(Attribute(Children(Child(objects.front(), L"States")).at(0), L"Image"));
        for (auto object = objects.begin() + 1; object != objects.end(); ++object) {
            for (const XmlNode *state : Children(Child(*object, L"States"))) {
                const std::wstring x = Attribute(state, L"X"), y = Attribute(state, L"Y");
                if (x.empty() && y.empty())
                    continue; // a picture for the inventory or the cursor
                auto [width, height] = pictureSize(Attribute(state, L"Image"));
                if (!Attribute(state, L"Width").empty())
                    width = std::stoi(Attribute(state, L"Width"));
                if (!Attribute(state, L"Height").empty())
                    height = std::stoi(Attribute(state, L"Height"));
                const int left = x.empty() ? 0 : std::stoi(x), top = y.empty() ? 0 : std::stoi(y);
                EXPECT_TRUE(left >= 0 && top >= 0 && left + width <= backWidth && top + height <= backHeight)
                    << QVCommon::WStringToString(name + L"." + NameOf(*object) + L"." + NameOf(state)) << " at "
                    << left << "," << top << " " << width << "x" << height << " off the " << backWidth << "x"
                    << backHeight << " back";
            }
        }
    }
}

// Every effect element names one of the effect kinds, every effect file its
// arguments name lies under effects/ and exists, and the pictures, shaders
// and bolt objects the effects name resolve.
TEST_F(SampleGameLint, EffectsNameKindsAndTheirFiles)
{
    QVCommon::ResourceManager manifest;
    ASSERT_TRUE(manifest.ParseResourcesFile(L"properties/invariant/resources.xml"));
    int effects = 0;
    for (const auto &[path, object] : s_files->Objects())
        for (const XmlNode *state : Children(Child(object.element, L"States")))
            for (const XmlNode *effect : Children(Child(state, L"Effects"))) {
                ++effects;
                const std::wstring kind = NameOf(effect);
                const std::vector<std::wstring> args = Arguments(effect, L"Settings");
                SCOPED_TRACE(QVCommon::WStringToString(path + L"." + NameOf(state) + L" " + kind));
                EXPECT_GE(GetEffectKind(kind), 0) << "not an effect kind";
                for (const std::wstring &argument : args) {
                    if (QVCommon::EndsWith(argument, std::wstring(L".xml"))) {
                        EXPECT_EQ(argument.rfind(L"effects/", 0), 0u) << QVCommon::WStringToString(argument);
                        EXPECT_TRUE(fs::is_regular_file(QVCommon::WStringToString(argument))) << QVCommon::WStringToString(argument);
                    }
                }
                if (kind == L"ShaderStart") {
                    ASSERT_FALSE(args.empty());
                    EXPECT_TRUE(fs::is_regular_file(QVCommon::WStringToString(args[0] + L".bin"))) << QVCommon::WStringToString(args[0]);
                }
                if (kind == L"Hover") {
                    ASSERT_FALSE(args.empty());
                    EXPECT_NE(manifest.FindImage(args[0]), nullptr) << QVCommon::WStringToString(args[0]);
                }
                if (kind == L"Lighting") {
                    ASSERT_FALSE(args.empty());
                    EXPECT_TRUE(s_files->Objects().count(SampleGameFiles::ObjectPath(object.scene, args[0])))
                        << QVCommon::WStringToString(args[0]);
                }
            }
    EXPECT_GT(effects, 0);
}

// The grids and the rain that screens outside the scenes own read their
// files under the names those screens give (the menu's with its double
// slash): each grid keys every vertex of every frame, the rain is the file's.
TEST_F(SampleGameLint, TheScreensEffectFilesLoad)
{
    for (const wchar_t *file : {L"effects//grid_m_fog.xml", L"effects/grid_survey_cloth_up.xml",
                                L"effects/grid_survey_cloth_down.xml", L"effects/grid_survey_hair_l.xml",
                                L"effects/grid_survey_hair_r.xml"}) {
        SCOPED_TRACE(QVCommon::WStringToString(file));
        CGridAnimation grid(nullptr, QVCommon::Rect());
        grid.Load(file);
        ASSERT_TRUE(grid.loaded);
        EXPECT_GT(grid.frameCount, 1);
        EXPECT_GT(grid.totalTime, 0);
        ASSERT_EQ(grid.tracks.size(), static_cast<size_t>(grid.pointCount));
        for (const auto &track : grid.tracks)
            EXPECT_EQ(track->keyCount, grid.frameCount) << "vertex " << track->pointIndex;
    }
    CRainSystem rain(L"", QVCommon::Rect(0, 0, 1366, 768), 500.0f, L"IMAGE_PARTICLE_RAIN");
    rain.Load(L"effects/rain_survey.xml");
    EXPECT_EQ(rain.rain.high, 700);
    EXPECT_EQ(rain.rain.cutHigh, 100);
    EXPECT_EQ(rain.rain.count, 250);
}

// Every text, sound, music event and ambient set the scripts and the fixed
// names of the code ask for is defined, and every file they name exists.
TEST_F(SampleGameLint, TextsSoundsMusicAndAmbienceResolve)
{
    std::set<std::wstring> strings;
    QVCommon::XMLReader sheet;
    ASSERT_TRUE(sheet.OpenFile(L"properties/invariant/strings.xml"));
    QVCommon::XMLElement element;
    while (sheet.NextElement(element))
        if (element.kind == QVCommon::XMLElement::KindStartElement && element.HasAttribute(L"Data"))
            strings.insert(element.name);

    QVCommon::CSoundManagerBase sounds;
    const QVCommon::CSoundDesign design(L"sfx/sound_design.xml", sounds);
    for (const auto &[name, event] : design.GetEvents())
        for (const auto &instance : event->GetInstances()) {
            EXPECT_TRUE(SoundFileExists(instance.path)) << QVCommon::WStringToString(name) << ": " << QVCommon::WStringToString(instance.path);
        }

    QVCommon::MusicDefinitions music;
    QVCommon::ReadMusicDefinitions(L"sfx/music.xml", music);
    for (const auto &[name, event] : music)
        for (const auto &operation : event.operations)
            if (operation.type == QVCommon::kMusicPlay) {
                EXPECT_TRUE(SoundFileExists(operation.text)) << QVCommon::WStringToString(name) << ": " << QVCommon::WStringToString(operation.text);
            }

    QVCommon::CAmbientDatabase workbook;
    workbook.Load(L"sfx/ambient/ambient.xml");
    auto ambientFiles = [](const QVCommon::CAmbientSetFile &set) {
        std::vector<std::wstring> files;
        for (const auto &sound : set.sounds) {
            if (sound.files.empty())
                files.push_back(sound.defaultFile);
            for (const auto &group : sound.files)
                files.insert(files.end(), group.begin(), group.end());
        }
        return files;
    };
    auto checkAmbient = [&](const std::wstring &set) {
        SCOPED_TRACE(QVCommon::WStringToString(set));
        QVCommon::CAmbientSetFile file;
        const bool fromIni = file.Load(L"sfx/ambient/ini/" + set, nullptr);
        ASSERT_TRUE(fromIni || workbook.HasSet(set)) << "no such ambient set";
        const std::vector<std::wstring> files = ambientFiles(fromIni ? file : workbook.GetSet(set));
        EXPECT_FALSE(files.empty());
        for (const std::wstring &name : files) {
            EXPECT_TRUE(fs::is_regular_file("sfx/ambient/sound/" + QVCommon::WStringToString(name))) << QVCommon::WStringToString(name);
        }
    };
    // The sets, music and sound files the code names itself.
    for (const wchar_t *set : {L"0_menu.ini", L"survey.ini", L"credits", L"extras"})
        checkAmbient(set);
    for (const wchar_t *event : {L"menu", L"survey_music"}) {
        EXPECT_TRUE(music.count(event)) << QVCommon::WStringToString(event);
    }
    EXPECT_TRUE(fs::is_regular_file("sfx/music/credits.ogg"));
    // The framework's test sounds and the game's own beside them.
    for (const char *folder : {"sfx/sound/", "sfx/sound/1_demo/"})
        for (const char *test : {"test_sound", "test_ambience", "test_music"})
            EXPECT_TRUE(SoundFileExists(QVCommon::StringToWString(std::string(folder) + test))) << folder << test;
    // The sound events the code plays by name (the player stays silent
    // without them) and those the clips of the manifest play with them.
    std::vector<std::wstring> named = {
        L"global_button_click",    L"global_button_toggle",      L"global_item_off",
        L"global_item_pickup",     L"global_item_pickup_inv",    L"global_item_cancel",
        L"global_item_drop",       L"global_hog_pickup",         L"global_hog_drop",
        L"global_hog_found",       L"global_hog_wrong",          L"global_hog_guide",
        L"ho_1_item_drop",         L"ho_1_item_decrement",       L"ho_2_item_drop",
        L"ho_2_item_pickup",       L"ho_3_item_drop",            L"ho_5_item_drop",
        L"ho_5_item_fade",         L"ho_5_item_found",           L"global_diary_page_left",
        L"global_diary_page_right", L"global_diary_arrow_click", L"global_diary_arrow_toggle",
        L"global_paper_open",      L"global_paper_close",        L"global_exitbutton_click",
        L"global_exitbutton_toggle", L"global_menu_click",       L"global_menu_toggle",
        L"s_0_intro_black"};
    const size_t codeNamed = named.size();
    QVCommon::XMLReader manifest;
    ASSERT_TRUE(manifest.OpenFile(L"properties/invariant/resources.xml"));
    while (manifest.NextElement(element))
        if (element.kind == QVCommon::XMLElement::KindStartElement && element.name == L"Movie" &&
            element.HasAttribute(L"sound"))
            named.push_back(element.GetAttribute(L"sound"));
    EXPECT_GT(named.size(), codeNamed) << "no clip with a sound";
    for (const std::wstring &name : named) {
        EXPECT_NE(design.FindEvent(name), nullptr) << QVCommon::WStringToString(name);
    }

    for (const auto &[name, scene] : s_files->Scenes())
        if (!Attribute(scene.element, L"Ambient").empty())
            checkAmbient(Attribute(scene.element, L"Ambient"));

    auto isText = [&](const std::wstring &key) {
        for (const std::wstring &expanded : Expanded(key))
            if (!strings.count(expanded))
                return false;
        return true;
    };
    for (const auto &[path, object] : s_files->Objects())
        if (!Attribute(object.element, L"DisplayName").empty()) {
            EXPECT_TRUE(isText(Attribute(object.element, L"DisplayName"))) << QVCommon::WStringToString(path);
        }
    ForEachOperation([&](const ActionRecord &action, const XmlNode *operation) {
        const std::wstring kind = NameOf(operation);
        const std::vector<std::wstring> args = Arguments(operation);
        if (args.empty())
            return;
        SCOPED_TRACE(QVCommon::WStringToString(action.object + L" " + kind + L" " + args[0]));
        if (kind == L"PlaySoundSample" || kind == L"StopSoundSample")
            for (const std::wstring &name : Expanded(args[0])) {
                EXPECT_NE(design.FindEvent(name), nullptr) << QVCommon::WStringToString(name);
            }
        if (kind == L"PlayMusic") {
            EXPECT_TRUE(args[0] == L"empty" || music.count(args[0]));
        }
        if (kind == L"ChangeAmbientStatus")
            checkAmbient(args[0]);
        if (kind == L"ShowTextMessage") {
            EXPECT_TRUE(isText(args[0]));
        }
        if (kind == L"ExecuteCustomCode" && args[0] == L"Goal") {
            for (size_t i = 2; i < args.size(); ++i)
                EXPECT_TRUE(isText(args[i])) << QVCommon::WStringToString(args[i]);
        }
    });
}

// The edition decides which objects marked with Version load: the shipped
// information is the collector's edition, the fixture the standard one.
TEST_F(SampleGameLint, EditionAndChapterDecideTheConditionalObjects)
{
    const CGameDescription shipped(L"", L"properties/invariant/game_info.xml");
    std::unique_ptr<CGameDescription> standard;
    {
        // Data files are read only inside the current folder.
        DataFolder fixture;
        fixture.writeText("game_info.xml", testsupport::readFile(ADVENTURE_TESTS_DIR "/data/game_info_se.xml"));
        standard = std::make_unique<CGameDescription>(L"", L"game_info.xml");
    }
    ASSERT_EQ(shipped.GetEditionCode(), 101);
    ASSERT_EQ(standard->GetEditionCode(), 104);
    // What the panels read from the information.
    EXPECT_EQ(shipped.GetInfoInt(L"Taskquest", L"CellSpace"), 10);
    EXPECT_GT(shipped.GetInfoInt(L"Tasklist", L"StartPanelScale"), 0);
    EXPECT_GT(shipped.GetInfoRect(L"Taskquest", L"CellsArea").width, 0);
    EXPECT_GT(shipped.GetInfoRect(L"MinigameHelpWnd", L"TextCloseRect").width, 0);

    struct Case {
        const wchar_t *object;
        const CGameDescription *edition;
        const wchar_t *chapter;
        int gameMode;
        bool included;
    };
    const Case cases[] = {
        {L"S_GLOBAL.ce_only", &shipped, L"ChapterSE", 1, true},
        {L"S_GLOBAL.ce_only", standard.get(), L"ChapterSE", 1, false},
        {L"S_1_BARN.note_ce", &shipped, L"ChapterSE", 1, false},
        {L"S_1_BARN.note_ce", &shipped, L"ChapterCE", 1, true},
        {L"S_1_BARN.lamp_easy", &shipped, L"ChapterSE", 1, true},
        {L"S_1_BARN.lamp_easy", &shipped, L"ChapterSE", 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QVCommon::WStringToString(c.object) + " " + QVCommon::WStringToString(c.chapter) + " " + std::to_string(c.edition->GetEditionCode()));
        const auto found = s_files->Objects().find(c.object);
        ASSERT_NE(found, s_files->Objects().end());
        InclusionContext context{c.chapter, GetGameModeName(c.gameMode), c.edition->GetEditionCode()};
        EXPECT_EQ(IsElementIncluded(found->second.element, context), c.included);
    }
}

// No table declares an id twice (a later one would silently replace the first).
TEST_F(SampleGameLint, NoIdIsDeclaredTwice)
{
    struct Table {
        const wchar_t *file, *parentPath, *key;
    };
    const Table tables[] = {
        {L"sfx/sound_design.xml", L"Sound_Design/Sounds/Events", nullptr},
        {L"sfx/music.xml", L"Events", L"Name"},
        {L"properties/invariant/strings.xml", L"Strings", nullptr},
        {L"properties/invariant/resources.xml", L"ResourceManifest/Resources", L"id"},
    };
    for (const Table &table : tables)
        EXPECT_EQ(DeclaredTwice(table.file, table.parentPath, table.key), std::vector<std::wstring>())
            << QVCommon::WStringToString(table.file);
}

// Settings that two readers look for under two names carry equal values
// in both, one row per pair.
TEST_F(SampleGameLint, SettingsReadUnderTwoNamesAgree)
{
    const CGameDescription info(L"", L"properties/invariant/game_info.xml");
    const struct {
        const wchar_t *section, *otherSection, *key;
    } rows[] = {
        // The item window's base reads "GetItemWnd", the game's window "GetInventoryItem".
        {L"GetItemWnd", L"GetInventoryItem", L"BackImage"},
        {L"GetItemWnd", L"GetInventoryItem", L"BackLocation"},
        {L"GetItemWnd", L"GetInventoryItem", L"IconRect"},
    };
    for (const auto &row : rows) {
        const std::wstring value = info.GetInfoString(row.section, row.key);
        EXPECT_FALSE(value.empty()) << QVCommon::WStringToString(row.section) << "/" << QVCommon::WStringToString(row.key);
        EXPECT_EQ(value, info.GetInfoString(row.otherSection, row.key)) << QVCommon::WStringToString(row.key);
    }
    // The difficulty choice reads the cursor setting as "MaskCursorsAvailable",
    // the game's mode as "CursorFormChange", in every preset.
    const auto modes = QVCommon::CDataContainer::Load(L"properties/invariant/game_mode.xml");
    ASSERT_TRUE(modes);
    for (const wchar_t *preset : {L"Debug", L"Easy", L"Normal", L"Hard", L"Custom"}) {
        const QVCommon::CDataContainer *mode = modes->GetContainer(preset);
        ASSERT_TRUE(mode && mode->HasInt(L"MaskCursorsAvailable") && mode->HasInt(L"CursorFormChange"))
            << QVCommon::WStringToString(preset);
        EXPECT_EQ(mode->GetInt(L"MaskCursorsAvailable"), mode->GetInt(L"CursorFormChange")) << QVCommon::WStringToString(preset);
    }
}

// What the hints and the robot need of the scripts, one row per rule.
// The inventory panel hides when the pointer leaves its hide area, so on
// either screen the shown panel (its strip down to the bottom of the
// screen) and the area that brings it in lie inside that hide area: the
// panel stays while the pointer is on it. The area that brings it in lies
// where the pointer gets on every scene.
TEST_F(SampleGameLint, TheInventoryPanelStaysWhileThePointerIsOnIt)
{
    const CGameDescription description(L"properties/invariant/game_desc.xml", L"properties/invariant/game_info.xml");
    const PanelSettings inventory(&description, L"Inventory");
    const auto inside = [](const QVCommon::Rect &inner, const QVCommon::Rect &outer) {
        return inner.width > 0 && inner.height > 0 && inner.x >= outer.x && inner.y >= outer.y &&
               inner.x + inner.width <= outer.x + outer.width && inner.y + inner.height <= outer.y + outer.height;
    };
    constexpr int kScreenBottom = 800;
    constexpr int kShortestSceneBottom = 768;
    for (const std::wstring screen : {L"Wide", L"Narrow"}) {
        const QVCommon::Rect cells = inventory.Rect(screen == L"Wide" ? L"CellsAreaWide" : L"CellsArea");
        const QVCommon::Point shown = inventory.Point(L"PanelLocationVisible" + screen);
        const QVCommon::Rect panel(cells.x, shown.y, cells.width, kScreenBottom - shown.y);
        const QVCommon::Rect hide = inventory.Rect(L"PanelHideArea" + screen);
        EXPECT_TRUE(inside(panel, hide)) << QVCommon::WStringToString(screen) << ": the panel lies outside its hide area";
        const QVCommon::Rect show = inventory.Rect(L"PanelShowArea" + screen);
        EXPECT_TRUE(inside(show, hide)) << QVCommon::WStringToString(screen) << ": the panel would hide the moment it is shown";
        // The pointer reaches the area on the 768-row scenes as well as at the
        // bottom edge of the 800-row ones.
        EXPECT_TRUE(show.y < kShortestSceneBottom && show.y + show.height >= kScreenBottom)
            << QVCommon::WStringToString(screen) << ": the panel cannot be brought in on every scene";
    }
}

TEST_F(SampleGameLint, ScriptingRulesHold)
{
    QVCommon::ResourceManager manifest;
    ASSERT_TRUE(manifest.ParseResourcesFile(L"properties/invariant/resources.xml"));
    const ScriptWorld world{*s_files, ReadSceneGraph(L"properties/invariant/scene_graph.xml"),
                            [&](const std::wstring &image) {
                                const auto *record = manifest.FindImage(image);
                                return record ? PngSize(QVCommon::WStringToString(record->path)) : std::pair<int, int>(0, 0);
                            },
                            HandOverPaths()};
    ASSERT_FALSE(world.graph.empty());
    const struct {
        const char *rule;
        ScriptRule check;
    } rules[] = {
        {"reacting objects can be enabled", ReactingObjectsCanBeEnabled},
        {"progress clicks lie within the hint search's reach", ProgressClicksLieWithinReach},
        {"clicks that only show text or play sound are NoHint", TextOnlyClicksAreNoHint},
        {"used targets and minigame starters end disabled", UsedTargetsEndDisabled},
        {"minigame starters last until their last hand-over", StartersLastUntilTheLastHandOver},
        {"actions started from outside their scene take no time", OutsideActionsTakeNoTime},
        {"full-screen close-ups have mask_return, small ones a close button", CloseUpsHaveAWayBack},
        {"exits are in the scene files and in the scene graph", ExitsAreInFileAndGraph},
        {"minigame starters are conditioned as their minigame needs", StartersFollowTheirMinigame},
        {"item proxies are hidden and every item has an inventory picture", ItemProxiesAreHidden},
    };
    for (const auto &row : rules) {
        std::string problems;
        for (const std::wstring &problem : row.check(world))
            problems += "\n  " + QVCommon::WStringToString(problem);
        EXPECT_TRUE(problems.empty()) << row.rule << ":" << problems;
    }
}

// The minigames' table against the scenes: each id is run by its host scene,
// and each of its start items is an object with an inventory picture, from
// which the developer's way into the minigame puts it on the panel.
TEST_F(SampleGameLint, EveryMinigameRunsInItsHostSceneAndItsStartItemsCanBeCarried)
{
    std::set<std::pair<std::wstring, std::wstring>> runs;
    ForEachOperation([&](const ActionRecord &action, const XmlNode *operation) {
        const std::vector<std::wstring> args = Arguments(operation);
        if (NameOf(operation) == L"RunMinigame" && !args.empty())
            runs.insert({action.scene, args[0]});
    });
    for (const Game::MinigameHandOver &handOver : Game::MinigameHandOvers()) {
        SCOPED_TRACE(QVCommon::WStringToString(handOver.id));
        EXPECT_TRUE(runs.count({handOver.hostScene, handOver.id})) << QVCommon::WStringToString(handOver.hostScene);
        for (const Game::MinigameStartItem &item : handOver.startItems) {
            const auto found = s_files->Objects().find(item.object);
            ASSERT_NE(found, s_files->Objects().end()) << QVCommon::WStringToString(item.object);
            EXPECT_NE(Child(Child(found->second.element, L"States"), L"inventory"), nullptr) << QVCommon::WStringToString(item.object);
        }
    }
}
