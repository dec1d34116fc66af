// The literal ids the game names (tests/data/sample-game-ids.tsv) against the
// shipped sample game: each resolves in the manifest, the string table, the
// sound design, the music table, an ambient set, the scene files or the game
// folder, unless one row of the exclusion table says why it never ships.
#include "framework/common/media/CSoundManagerBase.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/XMLReader.h"
#include "framework/game/tests/SampleGameFiles.h"
#include "framework/media/sound/CSoundDesign.h"
#include "framework/media/sound/music_definitions.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

using namespace samplegame;
namespace fs = std::filesystem;

namespace {

// One row of the id list. The kind chooses the lookup in ShippedGame::Resolves, and the id is
// either a full id or a stem or pattern that is looked up as a key in Completions().
struct ListedId {
    std::wstring kind, id;
    // Set when the id is not complete as listed. Such an id is never looked up literally by
    // EveryListedIdResolves: without a completion row or an exclusion it is reported.
    bool composed = false;
};

// Reads tab-separated rows of kind, id and an optional third column. A file that cannot be opened
// gives an empty list and no error, which is why EveryListedIdResolves checks the size before it
// loops.
std::vector<ListedId> ReadIdList(const std::string &path)
{
    std::vector<ListedId> ids;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and comment lines beginning with '#' carry no id. The empty test must come
        // first, since line[0] is then known to be a real character.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        // Declared inside the loop, so a row with fewer columns leaves the rest empty instead of
        // keeping the previous row's text. A row of two columns therefore ends with composed
        // false; the third column has to be exactly "composed" to count.
        std::string kind, id, composed;
        std::getline(fields, kind, '\t');
        std::getline(fields, id, '\t');
        std::getline(fields, composed, '\t');
        ids.push_back({QVCommon::StringToWString(kind), QVCommon::StringToWString(id), composed == "composed"});
    }
    return ids;
}

// Every form of `pattern` with its first "%d" replaced by each number from
// `first` to `last`.
std::vector<std::wstring> Numbered(const std::wstring &pattern, int first, int last)
{
    std::vector<std::wstring> forms;
    // The pattern must contain "%d": without it the position is npos and replace throws
    // std::out_of_range. Only the first "%d" is filled, so patterns with two numbers are passed in
    // with the first one already written out, as in "STR_ACHIEVEMENT_QUESTION_EASY_1_%d".
    const size_t at = pattern.find(L"%d");
    // Both ends are included: "IMAGE_CA_COUNTER_%d" style ranges of 0 to 9 give ten forms, and a
    // first above last gives none. Each form starts from a fresh copy of the pattern, so the
    // position found once stays valid.
    for (int n = first; n <= last; ++n)
        forms.push_back(std::wstring(pattern).replace(at, 2, std::to_wstring(n)));
    return forms;
}

// Appends each suffix to the stem in the order given. An empty suffix yields the stem itself,
// which SphereRuneForms relies on to include the plain rune picture.
std::vector<std::wstring> Suffixed(const std::wstring &stem, std::initializer_list<const wchar_t *> suffixes)
{
    std::vector<std::wstring> forms;
    for (const wchar_t *suffix : suffixes)
        forms.push_back(stem + suffix);
    return forms;
}

// Joins several lists into one, keeping order and any duplicates. A duplicate would do no harm
// beyond being looked up, and reported, twice.
std::vector<std::wstring> AllForms(std::initializer_list<std::vector<std::wstring>> parts)
{
    std::vector<std::wstring> all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The pictures a rune gate close-up composes from its runes' ids.
std::vector<std::wstring> RuneGateCloseUpForms()
{
    // These two caps carry a second number, which the loop below does not produce, so they are
    // listed by hand. With them the function returns 52 forms: 2 here, 40 for the runes (two for
    // each of 20) and 10 for the photos.
    std::vector<std::wstring> forms = {L"IMAGE_14_X_MG_ZOOM1_CAP_2_2", L"IMAGE_14_X_MG_ZOOM3_CAP_2_2"};
    // Number of runes in each close-up, indexed by closeUp - 1: three in the first four, eight in
    // the fifth. The array needs one entry for every close-up the loop below visits.
    const int runes[] = {3, 3, 3, 3, 8};
    for (int closeUp = 1; closeUp <= 5; ++closeUp) {
        // The listed stem names only ZOOM1, but its completion row covers all five close-ups, so
        // the stem is rebuilt here for each of them.
        const std::wstring stem = L"IMAGE_14_X_MG_ZOOM" + std::to_wstring(closeUp) + L"_";
        for (int rune = 1; rune <= runes[closeUp - 1]; ++rune) {
            forms.push_back(stem + L"RUNE" + std::to_wstring(rune) + L"_RED_ADD");
            forms.push_back(stem + L"CAP_" + std::to_wstring(rune));
        }
        forms.push_back(stem + L"PHOTO");
        forms.push_back(stem + L"PHOTO_ACT");
    }
    return forms;
}

// The coin safe's pictures, named by their suffixes.
std::vector<std::wstring> SafePictureForms()
{
    // The numbered coin pictures are not among these suffixes; the longer stem ending in "COIN_"
    // has its own completion row.
    return Suffixed(L"IMAGE_CE_6_AIR_BALLOON_MG_",
                    {L"BACK", L"KNIFE", L"CLOSED", L"LOCK_PART", L"LOCK_PART_MASK", L"LOCK", L"LOCK_MASK",
                     L"HANDLE_SH", L"HANDLE", L"HANDLE_MASK", L"COINS_MASK", L"PAPER", L"ARROW"});
}

// The rune sphere's runes: each with its glow, highlight and red layer, and
// the red layer's glow, whose id begins with "RED_".
std::vector<std::wstring> SphereRuneForms()
{
    std::vector<std::wstring> forms;
    for (int level = 1; level <= 5; ++level) {
        for (int rune = 1; rune <= 6; ++rune) {
            // The level number appears twice in the id: level 2, rune 3 gives
            // "IMAGE_26_RITUAL_ROOM_MG_LEVEL2_RUNE_2_3". With five levels, six runes and five
            // pictures per rune, the function returns 150 forms.
            const std::wstring image = L"IMAGE_26_RITUAL_ROOM_MG_LEVEL" + std::to_wstring(level) + L"_RUNE_" +
                                       std::to_wstring(level) + L"_" + std::to_wstring(rune);
            const std::vector<std::wstring> suffixed = Suffixed(image, {L"", L"_N_ADD", L"_ADD", L"_RED"});
            forms.insert(forms.end(), suffixed.begin(), suffixed.end());
            // Built apart from the suffixed forms because it also needs a prefix, which Suffixed
            // cannot add.
            forms.push_back(L"RED_" + image + L"_ADD");
        }
    }
    return forms;
}

// The sphere's ten lights per ring r and light k, "<stem>r_k<suffix>".
std::vector<std::wstring> SphereLightForms(const std::wstring &stem, const wchar_t *suffix)
{
    // For example, a stem ending in "SPH_" with the suffix "_ADD" gives "SPH_3_2_ADD" for ring 3,
    // light 2. An empty suffix leaves the id ending in the light's number.
    std::vector<std::wstring> forms;
    for (int ring = 1; ring <= 5; ++ring)
        for (int light = 1; light <= 2; ++light)
            forms.push_back(stem + std::to_wstring(ring) + L"_" + std::to_wstring(light) + suffix);
    return forms;
}

// The ids the list gives as a stem or a pattern, with every form the code
// completes them to (numbers run as far as the screens and minigames count).
const std::map<std::wstring, std::vector<std::wstring>> &Completions()
{
    // Built on the first call and shared by both tests afterwards. A key must equal the listed id
    // character for character, since it is found by plain map lookup and "%d" in a key means
    // nothing special. The forms need not begin with the key: "%d.jpg" is completed to paths under
    // "extras/wp/". Numbered needs a "%d" in its pattern even where the key is a bare stem, as
    // with "IMAGE_5_TOWER_MG2_D".
    static const std::map<std::wstring, std::vector<std::wstring>> forms = {
        {L"S_GLOBAL.owls.owl%d", Numbered(L"S_GLOBAL.owls.owl%d", 1, 3)},
        {L"S_GLOBAL.collectibles.figure%d", Numbered(L"S_GLOBAL.collectibles.figure%d", 1, 2)},
        {L"IMAGE_4_GATE_MG_RUNE_%d", Numbered(L"IMAGE_4_GATE_MG_RUNE_%d", 1, 4)},
        {L"IMAGE_4_GATE_MG_RUNE_%d_A", Numbered(L"IMAGE_4_GATE_MG_RUNE_%d_A", 1, 4)},
        {L"IMAGE_5_TOWER_MG_SWORD_%d", Numbered(L"IMAGE_5_TOWER_MG_SWORD_%d", 1, 4)},
        {L"IMAGE_5_TOWER_MG_SWORD_%d_SEL", Numbered(L"IMAGE_5_TOWER_MG_SWORD_%d_SEL", 1, 4)},
        {L"IMAGE_5_TOWER_MG2_D", Numbered(L"IMAGE_5_TOWER_MG2_D%d", 0, 9)},
        {L"IMAGE_5_TOWER_MG2_M", Numbered(L"IMAGE_5_TOWER_MG2_M%d", 0, 11)},
        {L"IMAGE_5_TOWER_MG2_P", Numbered(L"IMAGE_5_TOWER_MG2_P%d", 0, 9)},
        {L"IMAGE_6_SEWER_MG_NUMBER_%d", Numbered(L"IMAGE_6_SEWER_MG_NUMBER_%d", 2, 8)},
        {L"IMAGE_8_BOAT_MG_BLOCK_%d", Numbered(L"IMAGE_8_BOAT_MG_BLOCK_%d", 1, 7)},
        {L"IMAGE_8_BOAT_MG_CANE_%d", Numbered(L"IMAGE_8_BOAT_MG_CANE_%d", 1, 2)},
        {L"S_5_TOWER_VIDEO.back.map", Numbered(L"S_5_TOWER_VIDEO.back.map%d", 1, 4)},
        {L"IMAGE_14_GATE_MG_NICHE_P", AllForms({Numbered(L"IMAGE_14_GATE_MG_NICHE_P%d", 1, 6),
                                              Numbered(L"IMAGE_14_GATE_MG_NICHE_P%d_P", 1, 6),
                                              Numbered(L"IMAGE_14_GATE_MG_NICHE_P%d_G_ADD", 1, 6),
                                              Numbered(L"IMAGE_14_GATE_MG_NICHE_P%d_R_ADD", 1, 6)})},
        {L"IMAGE_14_GATE_MG_EYES_", AllForms({Numbered(L"IMAGE_14_GATE_MG_EYES_%d_NORMAL", 1, 15),
                                            Numbered(L"IMAGE_14_GATE_MG_EYES_%d_FOR_EYE", 1, 15)})},
        // The rune gate's close-ups: each rune's red glow and cap, the caps
        // that fall beside their runes, and each photo with its highlight.
        {L"IMAGE_14_X_MG_ZOOM1_", RuneGateCloseUpForms()},
        {L"IMAGE_16_BOULEVAR_MG_%d", AllForms({Numbered(L"IMAGE_16_BOULEVAR_MG_%d", 1, 69),
                                             Numbered(L"IMAGE_16_BOULEVAR_MG_%d_G", 1, 69),
                                             Numbered(L"IMAGE_16_BOULEVAR_MG_%d_Y", 1, 69),
                                             Numbered(L"IMAGE_16_BOULEVAR_MG_%d_ADD", 1, 69)})},
        {L"IMAGE_18_MG_SKULL", Numbered(L"IMAGE_18_MG_SKULL%d_ADD", 1, 6)},
        {L"IMAGE_CE_6_AIR_BALLOON_MG_", SafePictureForms()},
        {L"IMAGE_CE_6_AIR_BALLOON_MG_COIN_", AllForms({Numbered(L"IMAGE_CE_6_AIR_BALLOON_MG_COIN_%d", 0, 6),
                                                     Numbered(L"IMAGE_CE_6_AIR_BALLOON_MG_COIN_%d_S", 0, 6)})},
        {L"ce_6_mg_jump_", Numbered(L"ce_6_mg_jump_%d", 1, 7)},
        {L"ce_6_mg_drop_", Numbered(L"ce_6_mg_drop_%d", 1, 7)},
        {L"IMAGE_CE_8_PENTHOUSE_MG_R", AllForms({Numbered(L"IMAGE_CE_8_PENTHOUSE_MG_R%d", 1, 3),
                                               Numbered(L"IMAGE_CE_8_PENTHOUSE_MG_R%d_G", 1, 3)})},
        {L"IMAGE_18_MG_EYES", AllForms({Numbered(L"IMAGE_18_MG_EYES%d", 1, 6), Numbered(L"IMAGE_18_MG_EYES%d_RED", 1, 6)})},
        {L"IMAGE_CE5_MG_FIGHT_DUMMY_BODY", Numbered(L"IMAGE_CE5_MG_FIGHT_DUMMY_BODY%d", 1, 4)},
        {L"IMAGE_CE5_MG_FIGHT_DUMMY_SHIELD", AllForms({Numbered(L"IMAGE_CE5_MG_FIGHT_DUMMY_SHIELD%d_1", 1, 4),
                                                     Numbered(L"IMAGE_CE5_MG_FIGHT_DUMMY_SHIELD%d_2", 1, 4),
                                                     Numbered(L"IMAGE_CE5_MG_FIGHT_DUMMY_SHIELD%d_PART", 1, 4)})},
        {L"ce_5_mg_in_", Numbered(L"ce_5_mg_in_%d", 1, 4)},
        {L"ce_5_mg_out_", Numbered(L"ce_5_mg_out_%d", 1, 4)},
        {L"s_18_mg_1_skull_", Numbered(L"s_18_mg_1_skull_%d_start", 1, 4)},
        {L"s_18_mg_2_skull_", Numbered(L"s_18_mg_2_skull_%d_start", 1, 5)},
        {L"s_18_mg_3_skull_", Numbered(L"s_18_mg_3_skull_%d_start", 1, 6)},
        {L"IMAGE_22_TEMPLE_MG_", AllForms({Numbered(L"IMAGE_22_TEMPLE_MG_%d", 1, 27),
                                         Numbered(L"IMAGE_22_TEMPLE_MG_%d_DOWN", 1, 27),
                                         Numbered(L"IMAGE_22_TEMPLE_MG_%d_DOWN_ADD", 1, 27),
                                         Numbered(L"IMAGE_22_TEMPLE_MG_%d_THICKNESS", 1, 27)})},
        {L"IMAGE_26_MG_SKULLS_BAR_", Numbered(L"IMAGE_26_MG_SKULLS_BAR_%d", 1, 2)},
        {L"IMAGE_26_MG_SKULLS_SLIDE_", Numbered(L"IMAGE_26_MG_SKULLS_SLIDE_%d", 1, 2)},
        {L"IMAGE_26_MG_SKULLS_GLOW_", Numbered(L"IMAGE_26_MG_SKULLS_GLOW_%d", 1, 2)},
        {L"IMAGE_26_MG_SKULLS_SKULL", Numbered(L"IMAGE_26_MG_SKULLS_SKULL%d_ADD", 1, 4)},
        {L"IMAGE_26_MG_SKULLS_FOG", Numbered(L"IMAGE_26_MG_SKULLS_FOG%d", 1, 4)},
        {L"IMAGE_26_RITUAL_ROOM_MG_LEVEL", SphereRuneForms()},
        {L"IMAGE_26_RITUAL_ROOM_MG_SPHERE_LIGHT_RUNE_SPH_",
         SphereLightForms(L"IMAGE_26_RITUAL_ROOM_MG_SPHERE_LIGHT_RUNE_SPH_", L"")},
        {L"IMAGE_26_RITUAL_ROOM_MG_SPHERE_RUNE_SPH_",
         AllForms({Numbered(L"IMAGE_26_RITUAL_ROOM_MG_SPHERE_RUNE_SPH_%d", 1, 5),
                   SphereLightForms(L"IMAGE_26_RITUAL_ROOM_MG_SPHERE_RUNE_SPH_", L"_ADD")})},
        {L"IMAGE_23_GOLD_HOUSE_ARROWS_ARROW_", AllForms({Numbered(L"IMAGE_23_GOLD_HOUSE_ARROWS_ARROW_%d", 1, 5),
                                                        Numbered(L"IMAGE_23_GOLD_HOUSE_ARROWS_ARROW_%d_S", 1, 5),
                                                        Numbered(L"IMAGE_23_GOLD_HOUSE_ARROWS_ARROW_%d_A", 1, 5)})},
        {L"IMAGE_ACHIEVEMENTS_PUZZLE_P_%d_A", Numbered(L"IMAGE_ACHIEVEMENTS_PUZZLE_P_%d_A", 1, 20)},
        {L"IMAGE_ACHIEVEMENTS_PUZZLE_P_%d_N", Numbered(L"IMAGE_ACHIEVEMENTS_PUZZLE_P_%d_N", 1, 20)},
        {L"IMAGE_ACHIEVEMENTS_PUZZLE_P_%d_P", Numbered(L"IMAGE_ACHIEVEMENTS_PUZZLE_P_%d_P", 1, 20)},
        {L"IMAGE_CA_%d", Numbered(L"IMAGE_CA_%d", 1, 18)},
        {L"IMAGE_EXTRAS_CA_%d", Numbered(L"IMAGE_EXTRAS_CA_%d", 1, 18)},
        {L"IMAGE_EXTRAS_CA_ADD_%d", Numbered(L"IMAGE_EXTRAS_CA_ADD_%d", 1, 6)},
        {L"IMAGE_EXTRAS_CA_COUNTER_%d", Numbered(L"IMAGE_EXTRAS_CA_COUNTER_%d", 0, 9)},
        {L"IMAGE_EXTRAS_COLLECTIONS_ITEM_%d", Numbered(L"IMAGE_EXTRAS_COLLECTIONS_ITEM_%d", 0, 6)},
        {L"IMAGE_EXTRAS_COLLECTIONS_ITEM_%d_SEL", Numbered(L"IMAGE_EXTRAS_COLLECTIONS_ITEM_%d_SEL", 0, 6)},
        {L"IMAGE_SURVEY_SCR%d_N", Numbered(L"IMAGE_SURVEY_SCR%d_N", 1, 8)},
        {L"IMAGE_UI_TOOLTIP_SMALL", Suffixed(L"IMAGE_UI_TOOLTIP_SMALL", {L"_LEFT", L"_MID", L"_RIGHT"})},
        {L"STR_ACHIEVEMENT_QUESTION_EASY_%d", Numbered(L"STR_ACHIEVEMENT_QUESTION_EASY_%d", 1, 2)},
        {L"STR_ACHIEVEMENT_QUESTION_MEDIUM_%d", Numbered(L"STR_ACHIEVEMENT_QUESTION_MEDIUM_%d", 1, 3)},
        {L"STR_ACHIEVEMENT_QUESTION_HARD_%d", Numbered(L"STR_ACHIEVEMENT_QUESTION_HARD_%d", 1, 3)},
        {L"STR_ACHIEVEMENT_QUESTION_EASY_%d_%d",
         AllForms({Numbered(L"STR_ACHIEVEMENT_QUESTION_EASY_1_%d", 1, 5),
                 Numbered(L"STR_ACHIEVEMENT_QUESTION_EASY_2_%d", 1, 5)})},
        {L"STR_ACHIEVEMENT_QUESTION_MEDIUM_%d_%d",
         AllForms({Numbered(L"STR_ACHIEVEMENT_QUESTION_MEDIUM_1_%d", 1, 5),
                 Numbered(L"STR_ACHIEVEMENT_QUESTION_MEDIUM_2_%d", 1, 5),
                 Numbered(L"STR_ACHIEVEMENT_QUESTION_MEDIUM_3_%d", 1, 5)})},
        {L"STR_ACHIEVEMENT_QUESTION_HARD_%d_%d",
         AllForms({Numbered(L"STR_ACHIEVEMENT_QUESTION_HARD_1_%d", 1, 5),
                 Numbered(L"STR_ACHIEVEMENT_QUESTION_HARD_2_%d", 1, 5),
                 Numbered(L"STR_ACHIEVEMENT_QUESTION_HARD_3_%d", 1, 5)})},
        {L"STR_EXTRAS_MUSIC_%d", Numbered(L"STR_EXTRAS_MUSIC_%d", 1, 6)},
        {L"STR_GAME_MODE_%d_DESC", Numbered(L"STR_GAME_MODE_%d_DESC", 1, 4)},
        {L"STR_GREAT_JOB_", Suffixed(L"STR_GREAT_JOB_", {L"HEADER", L"DESC", L"CLOSE"})},
        {L"STR_LOCATION_NAME_", AllForms({Numbered(L"STR_LOCATION_NAME_%d", 1, 26), {L"STR_LOCATION_NAME_14_X"}})},
        {L"STR_LOCATION_NAME_CE_", Numbered(L"STR_LOCATION_NAME_CE_%d", 1, 8)},
        {L"lightning%d", Numbered(L"lightning%d", 1, 4)},
        // The splash screen skips a number without a file.
        {L"SplashScr/%d.jpg", {L"SplashScr/1.jpg", L"SplashScr/3.jpg"}},
        {L"SplashScr/%d.ogv", {L"SplashScr/1.ogv"}},
        {L"%d.jpg", Numbered(L"extras/wp/%d.jpg", 1, 15)},
        {L"extras/music/track_%d.ogg", Numbered(L"extras/music/track_%d.ogg", 1, 6)},
        {L"extras/music/track_%d.mp3", Numbered(L"extras/music/track_%d.mp3", 1, 6)},
        {L"track_%d.mp3", Numbered(L"extras/music/track_%d.mp3", 1, 6)},
        {L"guide/guide_", {L"guide/guide_en.xml"}},
        // The street story's level pictures, named by level and piece.
        {L"IMAGE_15_STREET_MG_",
         Suffixed(L"IMAGE_15_STREET_MG_",
                  {L"LEVEL1_BACK", L"LEVEL1_MOUNTAIN", L"LEVEL1_GROUND", L"LEVEL1_SUN", L"LEVEL1_ADD_SUN", L"LEVEL1_CLOUDS_1",
         L"LEVEL1_CLOUDS_2", L"LEVEL1_PEOPLE_LEFT", L"LEVEL1_PEOPLE_RIGHT", L"LEVEL1_PATCH_PICK", L"LEVEL1_PICK_1",
         L"LEVEL1_PICK_2", L"LEVEL1_PICK_3", L"LEVEL1_PICK_4", L"LEVEL2_BACK", L"LEVEL2_MOUNTAIN",
         L"LEVEL2_CLOUDS_LEFT", L"LEVEL2_CLOUDS_RIGHT", L"LEVEL2_FRONT", L"LEVEL2_LIGHT_ADD_WIN", L"LEVEL2_MEN_2",
         L"LEVEL2_WOMAN", L"LEVEL2_MEN_1", L"LEVEL2_SHOP", L"LEVEL2_HOLE_1", L"LEVEL2_HOLE_2", L"LEVEL2_HOLE_3",
         L"LEVEL2_HOLE_4", L"LEVEL3_BACK", L"LEVEL3_FRONT", L"LEVEL3_MEN_1", L"LEVEL3_MEN_2",
         L"LEVEL3_FIRST_PLAN_RIGHT", L"LEVEL3_FIRST_PLAN_LEFT", L"LEVEL3_PATCH_KRYSTALL_1",
         L"LEVEL3_PATCH_KRYSTALL_2", L"LEVEL3_STONES", L"LEVEL3_LIGHT_ADD_1", L"LEVEL3_LIGHT_ADD_2",
         L"LEVEL3_CRYSTALL_1", L"LEVEL3_CRYSTALL_2", L"LEVEL3_CRYSTALL_3", L"LEVEL3_CRYSTALL_4", L"LEVEL4_BACK",
         L"LEVEL4_PATCH_DOOR", L"LEVEL4_CHAINS", L"LEVEL4_STONES", L"LEVEL4_KRYSTALL_3", L"LEVEL4_ADD_KR_3",
         L"LEVEL4_PATCH_KRYSTALL_3", L"LEVEL4_COLUMN_LEFT", L"LEVEL4_COLUMN_RIGHT", L"LEVEL4_ADD_SPIRIT",
         L"LEVEL4_SPIRIT_1", L"LEVEL4_SPIRIT_2", L"LEVEL4_KRYSTALL_1", L"LEVEL4_ADD_KR_1",
         L"LEVEL4_PATCH_KRYSTALL_1", L"LEVEL4_KRYSTALL_2", L"LEVEL4_ADD_KR_2", L"LEVEL4_PATCH_KRYSTALL_2",
         L"LEVEL4_KRYSTALL_4", L"LEVEL4_ADD_KR_4", L"LEVEL4_KRYSTALL_5", L"LEVEL4_ADD_KR_5",
         L"LEVEL4_PATCH_KRYSTALL_5", L"LEVEL4_KRYSTALL_6", L"LEVEL4_ADD_KR_6", L"LEVEL4_MEN_4", L"LEVEL4_MEN_3",
         L"LEVEL4_MEN_2", L"LEVEL4_MEN_5", L"LEVEL4_STONES_RIGHT", L"LEVEL4_MEN_1", L"LEVEL4_STONES_LEFT",
         L"LEVEL4_KRYSTALL_7", L"LEVEL4_ADD_KR_7", L"LEVEL4_ADD_LAMP", L"LEVEL4_BLIND", L"LEVEL4_RUNE_1",
         L"LEVEL4_RUNE_2", L"LEVEL4_RUNE_3", L"LEVEL4_RUNE_4"})},
        // The secretariat story's level pictures, named by level and piece.
        {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL",
         Suffixed(L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL",
                  {L"1_BACK", L"1_FRONT", L"1_CLOUDS", L"1_SMOKE", L"1_MONSTER", L"1_DARK", L"1_LIGHT", L"1_SWORD_1",
                   L"1_SWORD_2", L"1_SWORD_3", L"1_SWORD_4", L"2_BACK", L"2_FRONT", L"2_LIGHT_DARK", L"2_HAND",
                   L"2_PEOPLE_1", L"2_PEOPLE_2", L"2_COCK_1", L"2_COCK_2", L"2_COCK_3", L"2_COCK_4", L"3_BACK",
                   L"3_CLOUDS", L"3_FRONT", L"3_STONE", L"3_LIGHT", L"3_DARK_2", L"3_DARK", L"3_SHIELD_1",
                   L"3_SHIELD_2", L"3_SHIELD_3", L"3_SHIELD_4", L"4_BACK", L"4_STONE", L"4_LATTICE", L"4_CAPTIVE",
                   L"4_DARK_2", L"4_MAGIC", L"4_DARK_1", L"4_FLASKS", L"4_BOOK_1", L"4_BOOK_2", L"4_BOOK_3",
                   L"4_BOOK_4", L"5_BACK"})},
    };
    return forms;
}

// Why an id has nothing in the shipped game. A row is an id, or a stem
// ending in '*' for every id that begins with it.
struct Exclusion {
    // Compared as plain text by Matches. A "%d" here is not a wildcard: the row "profile_%d.xml"
    // covers only the listed id spelled that way, and not "profile_1.xml".
    const wchar_t *pattern;
    // Printed in the failure message of ExcludedIdsAreStillUnshipped when an id of this row turns
    // out to be shipped.
    const char *why;
};

const char kWrittenByTheProgram[] = "never shipped: the program writes it in the user's or working folder";
const char kTestFixtureOnly[] = "never shipped: its presence switches the game to survey mode";
const char kNoSuchChapter[] = "never shipped: a chapter without scenes in this game";
const char kTeleportOnlyPlace[] = "never shipped: a place of the teleport table that the sample's story does not visit";

// Order counts, because FindExclusion returns the first matching row. A '*' row placed above a
// narrower one would take over its ids, and the narrower row would then fail as matching no listed
// id. A row without '*' covers one id only, so "S_4_ROOM" does not cover "S_4_ROOM.mask_dark" and
// both are needed.
const Exclusion kExclusions[] = {

    {L"%d.bmp", kWrittenByTheProgram},
    {L"%ls_bender_%06d_pre_%ls.xml", kWrittenByTheProgram},
    {L"bender_log.txt", kWrittenByTheProgram},
    {L"checkpoint_%d.xml", kWrittenByTheProgram},
    {L"crc1.dat", kWrittenByTheProgram},
    {L"crc2.dat", kWrittenByTheProgram},
    {L"profile_%d.xml", kWrittenByTheProgram},
    {L"profiles.xml", kWrittenByTheProgram},
    {L"survey.txt", kTestFixtureOnly},
    {L"ChapterHE", kNoSuchChapter},
    {L"ChapterNone", kNoSuchChapter},
    {L"S_3_SHOP", kTeleportOnlyPlace},
    {L"S_4_GATE", kTeleportOnlyPlace},
    {L"S_4_ROOM", kTeleportOnlyPlace},
    {L"S_4_ROOM.mask_dark", kTeleportOnlyPlace},
    {L"S_7_HIDING", kTeleportOnlyPlace},
    {L"S_10_CAMP", kTeleportOnlyPlace},
    {L"S_11_TREE", kTeleportOnlyPlace},
    {L"S_13_AIRBALL", kTeleportOnlyPlace},
    {L"S_20_ATTIC", kTeleportOnlyPlace},
    {L"S_22_TEMPLE", kTeleportOnlyPlace},
    {L"S_25_RITE_ROOM", kTeleportOnlyPlace},
    {L"CE_2_CORRIDOR", kTeleportOnlyPlace},
    {L"CE_3_LIFT", kTeleportOnlyPlace},
    {L"CE_4_PRISON", kTeleportOnlyPlace},
    {L"CE_6_AIR_BALLOON", kTeleportOnlyPlace},
};

// With a trailing '*' only the text before it is compared: "S_4_*" matches any id whose first four
// characters are "S_4_". An id shorter than that stem does not match, as compare stops at the id's
// end and finds the lengths unequal.
bool Matches(const std::wstring &pattern, const std::wstring &id)
{
    if (!pattern.empty() && pattern.back() == L'*')
        return id.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return id == pattern;
}

// Returns a pointer into kExclusions, or null when no row applies. The address identifies the row,
// and ExcludedIdsAreStillUnshipped compares it to tell whether a row is the one in effect for an
// id.
const Exclusion *FindExclusion(const std::wstring &id)
{
    for (const Exclusion &row : kExclusions)
        if (Matches(row.pattern, id))
            return &row;
    return nullptr;
}

// Where a file the code names without a folder is read from.
const char *const kReaderFolders[] = {"", "properties/invariant/", "sfx/ambient/ini/"};

// Tries the name in each reader folder, first as given and then, if it has no extension, with each
// known one: "a/b" is tried as "a/b", "a/b.bin", "a/b.wav" and "a/b.ogg" before the next folder.
// The folders are relative, so the game folder has to be the current directory.
bool GameFileExists(const std::wstring &name)
{
    for (const char *folder : kReaderFolders) {
        const fs::path file = folder + QVCommon::WStringToString(name);
        // The name as given may also be a folder, since this only asks whether the path exists.
        // The forms with an added extension have to be regular files.
        if (fs::exists(file))
            return true;
        // Shaders and sounds are named without their extension.
        for (const char *extension : {".bin", ".wav", ".ogg"})
            if (!file.has_extension() && fs::is_regular_file(fs::path(file) += extension))
                return true;
    }
    return false;
}

// Calls the visitor with every start element of the file.
void ForEachElement(const std::wstring &file, const std::function<void(const QVCommon::XMLElement &)> &visit)
{
    // A file that does not open fails the test, but the ASSERT only leaves this function. The
    // caller carries on, so the ShippedGame constructor still finishes and the set it was filling
    // stays empty, which shows up later as unresolved ids.
    QVCommon::XMLReader reader;
    ASSERT_TRUE(reader.OpenFile(file)) << QVCommon::WStringToString(file);
    QVCommon::XMLElement element;
    // One element object is reused for every read, so a visitor has to copy whatever it wants to
    // keep.
    while (reader.NextElement(element))
        if (element.kind == QVCommon::XMLElement::KindStartElement)
            visit(element);
}

// Everything an id can resolve in, read once from the game folder.
class ShippedGame {
public:
    // Reads everything up front and fills the sets that the const lookups use later. All paths are
    // relative to the game folder, so that folder must be current before the object is made.
    ShippedGame() : m_design(L"sfx/sound_design.xml", m_sounds)
    {
        // The manifest is read twice. This pass serves the typed lookups FindImage, FindFont and
        // FindMovie; the pass below collects the bare ids, which ResolvesAnyWith needs for its
        // prefix search.
        m_manifest.ParseResourcesFile(L"properties/invariant/resources.xml");
        QVCommon::ReadMusicDefinitions(L"sfx/music.xml", m_music);
        ForEachElement(L"properties/invariant/resources.xml", [&](const QVCommon::XMLElement &element) {
            if (element.HasAttribute(L"id"))
                m_manifestIds.insert(element.GetAttribute(L"id"));
        });
        // In the string table the id is the element's own name, not an attribute. Requiring "Data"
        // keeps elements that hold no text, such as containers, out of the set.
        ForEachElement(L"properties/invariant/strings.xml", [&](const QVCommon::XMLElement &element) {
            if (element.HasAttribute(L"Data"))
                m_strings.insert(element.name);
        });
        // A chapter counts as shipped when the game description gives it a start scene.
        ForEachElement(L"properties/invariant/game_desc.xml", [&](const QVCommon::XMLElement &element) {
            if (element.name == L"StartScene")
                m_chapters.insert(element.GetAttribute(L"Chapter"));
        });
        // The regions of all four maps go into one set, so a scene id resolves if any one of the
        // maps has a region leading to it.
        for (const wchar_t *map : {L"map_demo.xml", L"map_se_1.xml", L"map_se_2.xml", L"map_ce.xml"})
            ForEachElement(std::wstring(L"properties/invariant/") + map, [&](const QVCommon::XMLElement &element) {
                if (element.name == L"RegionScene")
                    m_mapRegions.insert(element.GetAttribute(L"TargetSceneName"));
            });
        // Minigames and inventory cells are learned from their use: an id is known if some
        // action's operation names it as its first argument. A minigame that no action runs does
        // not resolve.
        for (const auto &[path, action] : m_files.Actions())
            for (const XmlNode *operation : Children(Child(action.element, L"Operations"))) {
                const std::wstring kind = NameOf(operation);
                const std::vector<std::wstring> args = Arguments(operation);
                // Operations without arguments name nothing, and args[0] below must exist.
                if (args.empty())
                    continue;
                if (kind == L"RunMinigame")
                    m_minigames.insert(args[0]);
                if (kind == L"AddInventoryItem" || kind == L"RemoveInventoryItem")
                    m_cells.insert(args[0]);
            }
    }

    // Looks up one complete id by its kind; stems and patterns have to be completed by the caller
    // first. Kinds are matched exactly, so a new kind in the id list needs a branch here before
    // its ids can resolve.
    bool Resolves(const std::wstring &kind, const std::wstring &id) const
    {
        if (kind == L"image") // a button's id names its state pictures
            return IsPicture(id) || IsPicture(id + L"_N");
        if (kind == L"video") {
            // A movie needs both a manifest entry and its file on disk, as pictures do in
            // IsPicture. A font below needs only the manifest entry.
            const auto *movie = m_manifest.FindMovie(id);
            return movie && fs::is_regular_file(QVCommon::WStringToString(movie->path));
        }
        if (kind == L"font")
            return m_manifest.FindFont(id) != nullptr;
        if (kind == L"string") // a numbered text is shown by its variants
            return m_strings.count(id) || m_strings.count(id + L".1");
        if (kind == L"sound")
            return m_design.FindEvent(id) != nullptr;
        if (kind == L"music")
            return m_music.count(id) != 0;
        if (kind == L"scene") // a place, a map's placeholder region or a composite inventory cell
            return m_files.Scenes().count(id) || m_mapRegions.count(id) || m_cells.count(id);
        // An action id may be the path of an action, of an object, or of a variable declared on an
        // object.
        if (kind == L"action")
            return m_files.Actions().count(id) || m_files.Objects().count(id) || IsVariable(id);
        if (kind == L"minigame")
            return m_minigames.count(id) != 0;
        if (kind == L"chapter")
            return m_chapters.count(id) != 0;
        if (kind == L"file")
            return GameFileExists(id);
        // An unknown kind resolves nothing, so a misspelled kind in the list is reported as an
        // unresolved id instead of being passed over.
        return false;
    }

    // Whether any declared id of that kind begins with `stem`: how a stem
    // that no completion row spells out counts as shipped.
    bool ResolvesAnyWith(const std::wstring &kind, const std::wstring &stem) const
    {
        // An empty stem begins every id, so a pattern that starts with '%' would match the first
        // id found. File patterns such as "%d.bmp" go through HasFileLike for that reason among
        // others: this search has no branch for files.
        const auto begins = [&](const std::wstring &id) { return id.compare(0, stem.size(), stem) == 0; };
        // The three kinds share one set, because m_manifestIds holds the id of every manifest
        // element without its type. An id of one kind can therefore answer for a stem of another.
        if (kind == L"image" || kind == L"font" || kind == L"video")
            for (const std::wstring &id : m_manifestIds)
                if (begins(id))
                    return true;
        if (kind == L"string")
            for (const std::wstring &id : m_strings)
                if (begins(id))
                    return true;
        if (kind == L"sound")
            for (const auto &[id, event] : m_design.GetEvents())
                if (begins(id))
                    return true;
        return false;
    }

    // Whether a file of the game folder has a name of that pattern ("%d"
    // any number, "%ls" any text; a pattern with a folder is matched
    // against the whole path).
    static bool HasFileLike(const std::wstring &pattern)
    {
        // The pattern is turned into a regular expression piece by piece: "checkpoint_%d.xml"
        // becomes "checkpoint_[0-9]+\.xml", and "%ls_bender_%06d_pre_%ls.xml" becomes
        // ".*_bender_[0-9]+_pre_.*\.xml".
        std::wstring expression;
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == L'%') {
                // The conversion ends at the first 'd' or 's' after the '%', which steps over a
                // width or length such as the "06" in "%06d" or the "l" in "%ls". The width is
                // dropped, so any count of digits matches.
                const size_t end = pattern.find_first_of(L"ds", i);
                // A '%' with no 'd' or 's' after it is no conversion this function can translate,
                // so the pattern matches no file.
                if (end == std::wstring::npos)
                    return false;
                expression += pattern[end] == L'd' ? L"[0-9]+" : L".*";
                // Leaves the index on the conversion letter; the loop's own increment then moves
                // past it.
                i = end;
            } else {
                // Literal characters with a meaning in regular expressions are escaped. Without
                // this the dot in ".xml" would match any character.
                if (std::wstring(L".^$|()[]{}*+?\\").find(pattern[i]) != std::wstring::npos)
                    expression += L'\\';
                expression += pattern[i];
            }
        }
        const std::wregex like(expression);
        // A pattern without a folder is compared with the bare file name at any depth below the
        // current directory. One with a folder must match the path from the game folder down, so
        // the same file in a deeper folder does not count.
        const bool withFolder = pattern.find(L'/') != std::wstring::npos;
        for (const auto &entry : fs::recursive_directory_iterator("."))
            if (std::regex_match(withFolder ? entry.path().lexically_relative(".").wstring()
                                            : entry.path().filename().wstring(),
                                 like))
                return true;
        return false;
    }

private:
    // True only if the manifest declares the image and its file is on disk. A declaration whose
    // file is absent counts as not shipped, and the null test keeps the path from being read when
    // there is no declaration.
    bool IsPicture(const std::wstring &id) const
    {
        const auto *image = m_manifest.FindImage(id);
        return image && fs::is_regular_file(QVCommon::WStringToString(image->path));
    }

    // "scene.object.variable": a variable the object declares.
    bool IsVariable(const std::wstring &path) const
    {
        // Splits at the last dot: "scene.object.variable" looks up the object "scene.object" and
        // then the variable "variable". Without a dot the object name is empty, and dot + 1 wraps
        // round to 0, so the second substr stays in range.
        const size_t dot = path.rfind(L'.');
        const auto object = m_files.Objects().find(path.substr(0, dot == std::wstring::npos ? 0 : dot));
        // The object has to be found before its element is read. A variable whose declared value
        // is empty is treated as not declared.
        return object != m_files.Objects().end() &&
               !Attribute(Child(object->second.element, L"Variables"), path.substr(dot + 1).c_str()).empty();
    }

    SampleGameFiles m_files;
    QVCommon::ResourceManager m_manifest;
    // Must stay above m_design: members are constructed in the order of declaration, and the
    // constructor hands m_sounds to m_design.
    QVCommon::CSoundManagerBase m_sounds;
    QVCommon::CSoundDesign m_design;
    QVCommon::MusicDefinitions m_music;
    // Filled only in the constructor. m_manifestIds and m_strings also serve the prefix search;
    // the other sets answer exact lookups only.
    std::set<std::wstring> m_manifestIds, m_strings, m_chapters, m_mapRegions, m_minigames, m_cells;
};

// The part of a composed id before the code's completion.
std::wstring StemOf(const std::wstring &id)
{
    // "IMAGE_CA_%d" gives "IMAGE_CA_". An id without '%' is already a stem and comes back whole,
    // as find then returns npos.
    return id.substr(0, id.find(L'%'));
}

// Holds the id list and the loaded game for both tests. The members are static because GoogleTest
// makes a new fixture object for each test, while the game folder is to be read only once. The
// tests only read them, so their order does not matter.
class SampleGameIds : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_ids = new std::vector<ListedId>(ReadIdList(ADVENTURE_TESTS_DIR "/data/sample-game-ids.tsv"));
        // Has to come before ShippedGame, whose constructor and file lookups use paths relative to
        // the game folder. It is kept until the suite ends because GameFileExists and HasFileLike
        // still go to the disk during the tests.
        s_folder = new DataFolder(fs::path(ADVENTURE_GAME_DIR));
        s_game = new ShippedGame();
    }
    static void TearDownTestSuite()
    {
        // Released in the reverse order of creation, so the game object goes before the folder it
        // was read from.
        delete s_game;
        delete s_folder;
        delete s_ids;
    }

    static std::vector<ListedId> *s_ids;
    static DataFolder *s_folder;
    static ShippedGame *s_game;
};

// Null until SetUpTestSuite has run, so nothing may use these during static initialisation.
std::vector<ListedId> *SampleGameIds::s_ids = nullptr;
DataFolder *SampleGameIds::s_folder = nullptr;
ShippedGame *SampleGameIds::s_game = nullptr;

} // namespace

// Every listed id that waits for nothing is shipped, in every form the code
// completes it to; a composed id needs a completion row or an exclusion.
TEST_F(SampleGameIds, EveryListedIdResolves)
{
    // An empty or shortened list would let the loop below pass with little or nothing checked, so
    // the test stops here instead.
    ASSERT_GT(s_ids->size(), 1000u) << "the id list is missing or cut short";
    // Failures are gathered into one text, so a single run names every unresolved id and not just
    // the first.
    std::string unresolved;
    for (const ListedId &listed : *s_ids) {
        // Exclusions are looked at before completions, so an excluded id is not checked here at
        // all; ExcludedIdsAreStillUnshipped takes care of it.
        if (FindExclusion(listed.id))
            continue;
        const auto completion = Completions().find(listed.id);
        // Only a composed id is reported for lacking a row. An id that is not marked composed is
        // complete as it stands and goes on to be looked up literally.
        if (completion == Completions().end() && listed.composed) {
            unresolved += "\n  " + QVCommon::WStringToString(listed.kind + L" " + listed.id) +
                          ": composed, with no completion row";
            continue;
        }
        // An id without a row is its own single form; one with a row is replaced by that row's
        // forms. "IMAGE_CA_%d" thus becomes the eighteen ids "IMAGE_CA_1" to "IMAGE_CA_18", and
        // each of them has to resolve.
        const std::vector<std::wstring> forms =
            completion == Completions().end() ? std::vector<std::wstring>{listed.id} : completion->second;
        for (const std::wstring &form : forms)
            if (!s_game->Resolves(listed.kind, form))
                unresolved += "\n  " + QVCommon::WStringToString(listed.kind + L" " + form);
    }
    EXPECT_TRUE(unresolved.empty()) << "unresolved ids:" << unresolved;
}

// The exclusion table cannot go stale: each row matches a listed id, none
// of its ids is shipped by now, and no completion row spells out an id
// that is excluded.
TEST_F(SampleGameIds, ExcludedIdsAreStillUnshipped)
{
    std::string stale;
    for (const Exclusion &row : kExclusions) {
        bool matched = false;
        for (const ListedId &listed : *s_ids) {
            // The second condition skips ids that an earlier row already covers. A row hidden
            // completely by earlier ones therefore ends up unmatched and is reported below.
            if (!Matches(row.pattern, listed.id) || FindExclusion(listed.id) != &row)
                continue;
            matched = true;
            // A complete id gets the same lookup as in EveryListedIdResolves. A composed one has
            // no exact id to look up, so a file pattern is matched against the names on disk, and
            // any other kind counts as shipped as soon as one declared id begins with its stem.
            const bool shipped = !listed.composed           ? s_game->Resolves(listed.kind, listed.id)
                                 : listed.kind == L"file" ? ShippedGame::HasFileLike(listed.id)
                                                          : s_game->ResolvesAnyWith(listed.kind, StemOf(listed.id));
            if (shipped)
                stale += "\n  " + QVCommon::WStringToString(listed.kind + L" " + listed.id) + " is shipped (" +
                         row.why + ")";
            // A completion row for an excluded id would never be used, because
            // EveryListedIdResolves skips the id before it looks for one.
            if (Completions().count(listed.id))
                stale += "\n  " + QVCommon::WStringToString(listed.id) + " has a completion row";
        }
        // Catches a row whose id has left the list or is misspelled, as well as one that an
        // earlier row hides.
        if (!matched)
            stale += "\n  " + QVCommon::WStringToString(row.pattern) + " matches no listed id";
    }
    EXPECT_TRUE(stale.empty()) << "exclusion rows to drop or narrow:" << stale;
}
