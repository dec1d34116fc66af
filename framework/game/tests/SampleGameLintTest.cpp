// The shipped sample game checked as a whole: every name a scene, the game
// description or the scene graph uses resolves (scenes, objects, actions,
// pictures, clips, texts, sounds, music, ambient sets), every file named
// exists, nothing is declared twice, the names the code hard-codes exist, and
// the actions other scenes start hold only operations that take no time.
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/XMLReader.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/scene_vocabulary.h"
#include "framework/game/tests/SampleGameFiles.h"
#include "framework/media/sound/CAmbientDatabase.h"
#include "framework/media/sound/CAmbientSetFile.h"
#include "framework/media/sound/CSoundDesign.h"
#include "framework/media/sound/music_definitions.h"
#include "framework/common/media/CSoundManagerBase.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <set>

using namespace QVGame;
using namespace samplegame;
namespace fs = std::filesystem;

namespace {

std::string Narrow(const std::wstring &text)
{
    return QVCommon::WStringToString(text);
}

// The action paths the code starts by name: the minigames' hand-overs, the
// quest panel's almost-complete action and the tower's note actions.
const wchar_t *const kHardCodedActions[] = {
    L"S_1_BARN_GOAT.mg_part2.show", L"S_1_BARN_GOAT.mg_part1.show", L"S_1_BARN_GOAT.mask_mg.open",
    L"S_1_BARN_GOAT.ruler_zoom.take", L"S_2_STREET.mg.start", L"S_2_STREET.mg.end", L"S_2_STREET.weight_1.take",
    L"S_4_GATE_TOWER.mask_mg.activate", L"S_4_GATE_TOWER.mask_mg.open", L"S_5_TOWER.mask_mg.unlock",
    L"S_5_TOWER.mask_mg.complete", L"S_5_TOWER.rope.take", L"S_5_TOWER.mask_mg.take", L"S_5_TOWER_VIDEO.back.map1",
    L"S_5_TOWER_VIDEO.back.map2", L"S_5_TOWER_VIDEO.back.map3", L"S_5_TOWER_VIDEO.back.map4",
    L"S_5_TOWER.mask_map.open_1", L"S_5_TOWER.mask_map.open_2", L"S_5_TOWER.arrow_zoom.take",
    L"S_5_TOWER_WINDOW.watch_hands.take", L"S_5_TOWER_WINDOW_BOX.mask_mg.complete", L"S_6_SEWER.moss.hide",
    L"S_6_SEWER.mask_door.activate", L"S_6_SEWER.mask_door.open", L"S_8_BOAT.back.exit_mg",
    L"S_11_TREE_ARCH.mask_mg.skull", L"S_11_TREE_ARCH.mask_mg.bones", L"S_11_TREE_ARCH.mask_mg.hide",
    L"S_11_TREE_ARCH.mask_mg.exit", L"S_14_GATE.pruner.take", L"S_14_GATE.mask_niche.open", L"S_14_GATE.tongs.take",
    L"S_14_GATE.mask_niche.close", L"S_14_GATE.note.take", L"S_14_GATE.mg_patch.activate", L"S_14_GATE.mg_patch.hide",
    L"S_14_GATE.crown_stone_1.take", L"S_14_GATE.mg_eyes.take", L"S_14_GATE.mg_patch_2.show",
    L"S_14_GATE.mask_gate.open", L"S_14_X.mask_lab.end", L"S_15_STREET.mg.change1", L"S_15_STREET.mg.change2",
    L"S_15_STREET.mg.change3", L"S_15_STREET.mg.change4", L"S_15_STREET.mask_mg.exit", L"S_16_BOULEVAR.mg.change1",
    L"S_16_BOULEVAR.mg.change2", L"S_16_BOULEVAR.mg.change3", L"S_16_BOULEVAR.mg.change4",
    L"S_16_BOULEVAR.mask_mg1.exit", L"S_16_BOULEVAR.mask_mg.exit", L"S_17_CELLAR.mask_mg.open",
    L"S_17_CELLAR.mask_mg.open1", L"S_17_CELLAR.mask_mg.finish", L"S_17_CELLAR.mask_mg.exit",
    L"S_18_SQUARE.mask_rite_room.open", L"S_18_SQUARE.mask_rite_room.go", L"S_19_HEALER_HOUSE.mask_box.exit",
    L"S_19_HEALER_HOUSE.back.AlmostCompleteAction", L"S_22_TEMPLE_THRON.mask_mg.activate",
    L"S_22_TEMPLE_THRON.mask_mg.complete", L"S_22_TEMPLE_THRON.mask_mg.exit", L"S_23_GOLD_HOUSE.mask_arrows.open",
    L"S_23_GOLD_HOUSE.mask_arrows.exit", L"S_24_LIBRARY.mask_books.exit", L"S_26_RITUAL_ROOM.video_mg.show_skulls",
    L"S_26_RITUAL_ROOM.add_flare.stop", L"S_26_RITUAL_ROOM.video_mg.end_skulls", L"S_26_RITUAL_ROOM.back.end_mg",
    L"S_26_RITUAL_ROOM_MG1.back.exit", L"CE_1_HALL.mask_mg.activate", L"CE_1_HALL.mask_mg.exit",
    L"CE_5_TRAINING_ROOM.mask_mg.end", L"CE_6_AIR_BALLOON_BOXES.paper.show", L"CE_6_AIR_BALLOON_BOXES.mask_mg.open",
    L"CE_6_AIR_BALLOON_BOXES.knife.take", L"CE_7_SECRETARIAT.picture.activate", L"CE_7_SECRETARIAT.picture.change1",
    L"CE_7_SECRETARIAT.picture.change2", L"CE_7_SECRETARIAT.picture.change3", L"CE_7_SECRETARIAT.picture.change4",
    L"CE_7_SECRETARIAT.picture.completion", L"CE_7_SECRETARIAT.picture.complete", L"CE_8_PENTHOUSE.back.finish_mg",
};

// Objects the code looks up by path: quest-panel items, the map's markers,
// the bonus items and the bonus close-up's first-click mask.
const wchar_t *const kHardCodedObjects[] = {
    L"S_1_BARN.bucket",          L"S_1_BARN_HO.corkscrew",         L"S_12_TENT.dark",
    L"S_14_GATE.torch_r",        L"S_8_BOAT.mask_first_click",     L"S_1_BARN.owl_for_achiev",
    L"S_8_BOAT.owl_for_achiev",  L"S_16_BOULEVAR.owl_for_achiev",  L"S_1_BARN_RULER.collectible",
    L"S_5_TOWER_WINDOW.collectible",
};

// The minigames the code knows by id.
const std::set<std::wstring> kMinigames = {
    L"MG_1_PLATES",   L"MG_2_HEX",      L"MG_4_RUNES",     L"MG_5_SWORDS",   L"MG_5_MAP",      L"MG_5_CLOCK",
    L"MG_6_TURNS",    L"MG_8_BOAT",     L"MG_11_PLATES",   L"MG_14_NUMBS",   L"MG_14_PLATES",  L"MG_14_EYES",
    L"MG_14_X",       L"MG_15_STORY",   L"MG_16_STORY",    L"MG_16_SNAKE",   L"MG_17_BOTTLES", L"MG_18_SKULLS",
    L"MG_19_STORY",   L"MG_22_FRESCO",  L"MG_23_ARROWS",   L"MG_24_BOOKS",   L"MG_26_SKULLS",  L"MG_26_SPHERE",
    L"MG_CE_1_LOCK",  L"MG_CE_5_FIGHT", L"MG_CE_6_SAFE",   L"MG_CE_7_STORY", L"MG_CE_8_FINAL",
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

// Whether the operation finishes in the call that starts it: no Time, and
// none of the kinds that wait (for a window, a trajectory or a pause).
bool TakesNoTime(const XmlNode *operation)
{
    const std::wstring kind = NameOf(operation);
    const std::vector<std::wstring> args = Arguments(operation);
    auto argument = [&](size_t i) { return i < args.size() ? args[i] : std::wstring(); };
    const std::wstring time = Attribute(operation, L"Time");
    if (!time.empty() && time != L"0")
        return false;
    if (kind == L"Pause")
        return args.empty();
    if (kind == L"ShowDialog")
        return argument(1) != L"1";
    if (kind == L"ShowBookFlying")
        return argument(2) != L"1";
    return kind != L"MoveObjectByTrajectory" && kind != L"ShowGetObjectWindow";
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
    const fs::path file = Narrow(path);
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
    EXPECT_TRUE(s_files->Problems().empty()) << Narrow(s_files->Problems().front());
    ASSERT_FALSE(s_files->Description().empty());
    std::set<std::wstring> described;
    for (const auto &scene : s_files->Description()) {
        SCOPED_TRACE(Narrow(scene.name));
        EXPECT_TRUE(described.insert(scene.name).second) << "described twice";
        const auto found = s_files->Scenes().find(scene.name);
        ASSERT_NE(found, s_files->Scenes().end()) << "in no scene file";
        const std::wstring top = description.GetSceneParent(scene.name).empty() ? scene.name
                                                                              : description.GetSceneParent(scene.name);
        EXPECT_EQ(found->second.topScene, top);
        EXPECT_EQ(found->second.file, description.GetSceneFile(top));
    }
    for (const auto &[name, scene] : s_files->Scenes()) {
        EXPECT_TRUE(described.count(name)) << Narrow(name) << " is not described";
    }
    for (const wchar_t *chapter : {L"ChapterSE", L"ChapterCE"}) {
        EXPECT_TRUE(s_files->Scenes().count(description.GetStartScene(chapter))) << Narrow(chapter);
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
                    << Narrow(path) << " " << Narrow(NameOf(event)) << " names " << Narrow(action);
            }

    ForEachOperation([&](const ActionRecord &action, const XmlNode *operation) {
        const std::wstring kind = NameOf(operation);
        const std::vector<std::wstring> args = Arguments(operation);
        SCOPED_TRACE(Narrow(action.object + L" " + NameOf(action.element) + L" " + kind));
        EXPECT_NE(ParseOperationKind(kind), kOperationUnknown) << "unknown operation";
        const int objectAt = ObjectArgument(kind);
        if (objectAt >= 0 && static_cast<size_t>(objectAt) < args.size()) {
            EXPECT_TRUE(objects.count(SampleGameFiles::ObjectPath(action.scene, args[objectAt]))) << Narrow(args[objectAt]);
        }
        if (kind == L"ChangeScene" && !args.empty()) {
            EXPECT_TRUE(args[0] == L"CloseZoom" || isScene(args[0])) << Narrow(args[0]);
        }
        if (kind == L"ChangeObjectState" && !args.empty()) {
            const std::wstring target = args.size() > 1 ? SampleGameFiles::ObjectPath(action.scene, args[1]) : action.object;
            const auto found = objects.find(target);
            if (found != objects.end()) {
                EXPECT_NE(Child(Child(found->second.element, L"States"), args[0].c_str()), nullptr) << Narrow(args[0]);
            }
        }
        if ((kind == L"ExecuteAction" || kind == L"ExecuteActionEx") && !args.empty()) {
            EXPECT_TRUE(actions.count(SampleGameFiles::ActionPath(action.object, args[0]))) << Narrow(args[0]);
        }
        if (kind == L"ActivateTask" && !args.empty()) {
            EXPECT_NE(Child(Child(s_files->Scenes().at(action.scene).element, L"Tasks"), args[0].c_str()), nullptr)
                << Narrow(args[0]);
        }
        if (kind == L"RunMinigame" && !args.empty()) {
            EXPECT_TRUE(kMinigames.count(args[0])) << Narrow(args[0]);
        }
    });

    for (const wchar_t *path : kHardCodedActions) {
        EXPECT_TRUE(actions.count(path)) << Narrow(path);
    }
    for (const wchar_t *path : kHardCodedObjects) {
        EXPECT_TRUE(objects.count(path)) << Narrow(path);
    }

    // Each way of the scene graph leaves its source through an object of that
    // scene; a direct way's object changes to the destination when clicked.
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
        SCOPED_TRACE(Narrow(source + L" -> " + destination));
        EXPECT_TRUE(isScene(source) && isScene(destination));
        ASSERT_TRUE(objects.count(object)) << Narrow(object);
        EXPECT_EQ(objects.at(object).scene, source);
        const std::wstring actual = element.GetAttribute(L"ObjectActual");
        if (!actual.empty()) {
            EXPECT_TRUE(objects.count(actual)) << Narrow(actual);
        }
        if (element.GetAttribute(L"Direct") == L"0")
            continue;
        bool leads = false;
        for (const auto &[path, action] : actions)
            for (const XmlNode *operation : Children(Child(action.element, L"Operations")))
                leads |= action.object == object && NameOf(operation) == L"ChangeScene" &&
                         Arguments(operation).front() == destination;
        EXPECT_TRUE(leads) << Narrow(object) << " does not change to the destination";
    }
    EXPECT_FALSE(graph.HasError());
    EXPECT_GT(transitions, 0);
}

// Actions that other scenes and the minigames start run only their
// zero-time head at once; the sample's hold nothing else.
TEST_F(SampleGameLint, HardCodedActionsTakeNoTime)
{
    for (const wchar_t *path : kHardCodedActions) {
        const auto found = s_files->Actions().find(path);
        if (found == s_files->Actions().end())
            continue; // reported by ScriptNamesResolve
        for (const XmlNode *operation : Children(Child(found->second.element, L"Operations"))) {
            EXPECT_TRUE(TakesNoTime(operation)) << Narrow(path) << " " << Narrow(NameOf(operation));
        }
    }
}

// Every picture and clip a state shows is declared in the manifest with a
// file that exists; backs have their scene's size: full screen for top
// scenes and for close-ups left through mask_return, smaller for close-ups
// with a button border.
TEST_F(SampleGameLint, PicturesAndClipsResolve)
{
    QVCommon::ResourceManager manifest;
    ASSERT_TRUE(manifest.ParseResourcesFile(L"properties/invariant/resources.xml"));
    for (const auto &[path, object] : s_files->Objects())
        for (const XmlNode *state : Children(Child(object.element, L"States"))) {
            SCOPED_TRACE(Narrow(path + L"." + NameOf(state)));
            const std::wstring image = Attribute(state, L"Image"), movie = Attribute(state, L"Movie");
            if (!image.empty()) {
                const auto *record = manifest.FindImage(image);
                ASSERT_NE(record, nullptr) << Narrow(image);
                EXPECT_TRUE(fs::is_regular_file(Narrow(record->path))) << Narrow(record->path);
            }
            if (!movie.empty()) {
                const auto *record = manifest.FindMovie(movie);
                ASSERT_NE(record, nullptr) << Narrow(movie);
                EXPECT_TRUE(fs::is_regular_file(Narrow(record->path))) << Narrow(record->path);
            }
        }

    for (const auto &[name, scene] : s_files->Scenes()) {
        SCOPED_TRACE(Narrow(name));
        const std::vector<const XmlNode *> objects = Children(Child(scene.element, L"Objects"));
        if (name == L"S_GLOBAL")
            continue; // never drawn
        ASSERT_FALSE(objects.empty());
        EXPECT_EQ(NameOf(objects.front()), L"back");
        const std::wstring image = Attribute(Children(Child(objects.front(), L"States")).at(0), L"Image");
        const auto *record = manifest.FindImage(image);
        ASSERT_NE(record, nullptr) << Narrow(image);
        const auto [width, height] = PngSize(Narrow(record->path));
        const bool full = width >= 1366 && height >= 800;
        const bool top = scene.topScene == name;
        const bool maskReturn = std::any_of(objects.begin(), objects.end(),
                                            [](const XmlNode *o) { return NameOf(o) == L"mask_return"; });
        EXPECT_TRUE(top || full == maskReturn) << "full-screen close-ups, and only they, leave through mask_return";
        EXPECT_TRUE(full || Attribute(scene.element, L"Border") == L"button") << "a small close-up has a button border";
        EXPECT_TRUE(!top || full) << "top scenes fill the screen";
    }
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
            EXPECT_TRUE(SoundFileExists(instance.path)) << Narrow(name) << ": " << Narrow(instance.path);
        }

    QVCommon::MusicDefinitions music;
    QVCommon::ReadMusicDefinitions(L"sfx/music.xml", music);
    for (const auto &[name, event] : music)
        for (const auto &operation : event.operations)
            if (operation.type == QVCommon::kMusicPlay) {
                EXPECT_TRUE(SoundFileExists(operation.text)) << Narrow(name) << ": " << Narrow(operation.text);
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
        SCOPED_TRACE(Narrow(set));
        QVCommon::CAmbientSetFile file;
        const bool fromIni = file.Load(L"sfx/ambient/ini/" + set, nullptr);
        ASSERT_TRUE(fromIni || workbook.HasSet(set)) << "no such ambient set";
        const std::vector<std::wstring> files = ambientFiles(fromIni ? file : workbook.GetSet(set));
        EXPECT_FALSE(files.empty());
        for (const std::wstring &name : files) {
            EXPECT_TRUE(fs::is_regular_file("sfx/ambient/sound/" + Narrow(name))) << Narrow(name);
        }
    };
    // The sets, music and sound files the code names itself.
    for (const wchar_t *set : {L"0_menu.ini", L"survey.ini", L"credits", L"extras"})
        checkAmbient(set);
    for (const wchar_t *event : {L"menu", L"survey_music"}) {
        EXPECT_TRUE(music.count(event)) << Narrow(event);
    }
    EXPECT_TRUE(fs::is_regular_file("sfx/music/credits.ogg"));
    for (const char *test : {"test_sound", "test_ambience", "test_music"}) {
        EXPECT_TRUE(SoundFileExists(QVCommon::StringToWString(std::string("sfx/sound/") + test))) << test;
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
            EXPECT_TRUE(isText(Attribute(object.element, L"DisplayName"))) << Narrow(path);
        }
    ForEachOperation([&](const ActionRecord &action, const XmlNode *operation) {
        const std::wstring kind = NameOf(operation);
        const std::vector<std::wstring> args = Arguments(operation);
        if (args.empty())
            return;
        SCOPED_TRACE(Narrow(action.object + L" " + kind + L" " + args[0]));
        if (kind == L"PlaySoundSample" || kind == L"StopSoundSample")
            for (const std::wstring &name : Expanded(args[0])) {
                EXPECT_NE(design.FindEvent(name), nullptr) << Narrow(name);
            }
        if (kind == L"PlayMusic") {
            EXPECT_TRUE(args[0] == L"empty" || music.count(args[0]));
        }
        if (kind == L"ChangeAmbientStatus")
            checkAmbient(args[0]);
        if (kind == L"ShowTextMessage") {
            EXPECT_TRUE(isText(args[0]));
        }
        if (kind == L"ShowGetObjectWindow" && args.size() > 1) {
            EXPECT_TRUE(isText(args[1]));
        }
        if (kind == L"ExecuteCustomCode" && args[0] == L"Goal" && args.size() > 2) {
            EXPECT_TRUE(isText(args[2]));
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
        SCOPED_TRACE(Narrow(c.object) + " " + Narrow(c.chapter) + " " + std::to_string(c.edition->GetEditionCode()));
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
            << Narrow(table.file);
}

// What the hints and the robot need of the scripts: backs take every click
// that no object takes and react to none; a click that makes progress says so
// through what it does (or is marked as not a hint); whatever goes into the
// inventory has a picture for it there.
TEST_F(SampleGameLint, ScriptsFollowTheHintRules)
{
    static const std::set<std::wstring> kProgress = {L"AddInventoryItem", L"RunMinigame", L"ActivateTask",
                                                     L"ChangeScene", L"CompleteTaskObject"};
    const auto &objects = s_files->Objects();
    for (const auto &[path, object] : objects) {
        SCOPED_TRACE(Narrow(path));
        const XmlNode *events = Child(object.element, L"Events");
        if (NameOf(object.element) == L"back") {
            const XmlNode *state = Children(Child(object.element, L"States")).at(0);
            if (object.scene != L"S_GLOBAL") {
                EXPECT_EQ(Attribute(state, L"Enabled"), L"1");
                EXPECT_EQ(Attribute(state, L"HitTest"), L"Rect");
            }
            EXPECT_EQ(Child(events, L"LeftMouse"), nullptr);
            continue;
        }
        const XmlNode *click = Child(events, L"LeftMouse");
        if (!click)
            continue;
        const bool hinted = !Attribute(Child(object.element, L"Variables"), L"hint").empty();
        for (const std::wstring &name : Arguments(click, L"Chapter")) {
            const auto action = s_files->Actions().find(SampleGameFiles::ActionPath(path, name));
            if (action == s_files->Actions().end())
                continue; // reported by ScriptNamesResolve
            const XmlNode *element = action->second.element;
            bool progress = hinted || Attribute(Child(element, L"Properties"), L"NoHint") == L"1";
            for (const XmlNode *condition : Children(Child(element, L"Conditions")))
                progress |= Attribute(condition, L"Arg2") == L"$str_arg";
            for (const XmlNode *operation : Children(Child(element, L"Operations")))
                progress |= kProgress.count(NameOf(operation)) != 0;
            EXPECT_TRUE(progress) << Narrow(name) << " is a click the hints cannot see";
        }
    }
    ForEachOperation([&](const ActionRecord &action, const XmlNode *operation) {
        if (NameOf(operation) != L"AddInventoryItem")
            return;
        const std::vector<std::wstring> args = Arguments(operation);
        const std::wstring item = args.size() > 1 ? SampleGameFiles::ObjectPath(action.scene, args[1]) : action.object;
        const auto found = objects.find(item);
        if (found != objects.end()) {
            EXPECT_NE(Child(Child(found->second.element, L"States"), L"inventory"), nullptr)
                << Narrow(item) << " has no inventory picture";
        }
    });
}
