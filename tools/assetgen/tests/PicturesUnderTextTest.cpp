// The sample list's pictures as a player sees them: the game writes its own
// words over windows, panels, pages and captioned buttons, so none of those
// may show its id large under them; pictures whose words belong to the
// picture (menu buttons, the HUD's menu button, the difficulty buttons, the
// credits' logo and the edition badge it carries) show readable words, not ids.
#include "tools/assetgen/AssetDef.h"
#include "tools/assetgen/ImageKinds.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <map>

using namespace assetgen;

namespace {

// Image ids, and the base ids of button sets, that the game draws text over.
const char *const kPicturesUnderText[] = {
    // Windows and dialogs.
    "IMAGE_UI_WINDOW_BACK_FULL", "IMAGE_UI_WINDOW_WIDE", "IMAGE_UI_GAMEMENU_BACK", "IMAGE_UI_OPTIONS_BACK",
    "IMAGE_UI_PROFILES_BACK", "IMAGE_UI_PROFILE_CREATE_BACK", "IMAGE_UI_MODES_BACK", "IMAGE_UI_MODES_WIN",
    "IMAGE_UI_GOAL_BACK", "IMAGE_UI_TUTORIAL_BACK", "IMAGE_UI_TUTORIAL_WINDOW_BIG", "IMAGE_UI_TUTORIAL_WINDOW_SMALL",
    "IMAGE_UI_OWL_WINDOW_BACK", "IMAGE_UI_OWL_TOOLTIP", "IMAGE_GUIDE_BACK", "IMAGE_RATING_IOS_BACK",
    "IMAGE_RATING_IOS_TEXT",
    // The message bar, the HUD's panel and the tooltip.
    "IMAGE_UI_BBT_BACK", "IMAGE_UI_BBT_BACK_WIDE", "IMAGE_UI_BBT_BACK_TOP_LEFT", "IMAGE_UI_BBT_BACK_TOP_RIGHT",
    "IMAGE_UI_BBT_BACK_TOP_TILE", "IMAGE_UI_PANEL", "IMAGE_UI_PANEL_SHORT", "IMAGE_UI_TOOLTIP_SMALL_LEFT",
    "IMAGE_UI_TOOLTIP_SMALL_MID", "IMAGE_UI_TOOLTIP_SMALL_RIGHT",
    // The map's legend and pages of the front end and the extras.
    "IMAGE_MAP_LEGEND_BACK", "IMAGE_MAP_DM_BACK", "IMAGE_MAP_SE_1_BACK", "IMAGE_MAP_SE_2_BACK", "IMAGE_MAP_CE_BACK",
    "IMAGE_MAINMENU_BACK", "IMAGE_CHAPTER_MENU_SE_N", "IMAGE_CHAPTER_MENU_SE_A", "IMAGE_CHAPTER_MENU_CE_N",
    "IMAGE_CHAPTER_MENU_CE_A", "IMAGE_CHAPTER_MENU_CE_LOCKED", "IMAGE_UI_CREDITS_BACK", "IMAGE_MOREGAMES_BACK",
    "IMAGE_SURVEY_BACK", "IMAGE_SURVEY_BACK_WALLPAPER", "IMAGE_SURVEY_FRAME_LETTER", "IMAGE_ACHIEVEMENTS_BACK",
    "IMAGE_ACHIEVEMENTS_ICON_FRAME_BACK", "IMAGE_ACHIEVEMENTS_QUESTION_BACK", "IMAGE_ACHIEVEMENTS_PUZZLE_BACK",
    "IMAGE_EXTRAS_BACK", "IMAGE_EXTRAS_MUSIC_BACK", "IMAGE_EXTRAS_COLLECTIONS_BACK",
    // Buttons whose caption the game writes.
    "IMAGE_UI_BTN", "IMAGE_UI_BTN_BIG", "IMAGE_UI_BTN_LONG", "IMAGE_UI_BTN_VERY_LONG", "IMAGE_UI_WINDOW_BTN",
    "IMAGE_UI_SKIP_BTN", "IMAGE_UI_TUTORIAL_BTN", "IMAGE_UI_TUTORIAL_BTN_SKIP", "IMAGE_UI_MINIGAME_HELP_BTN",
    "IMAGE_UI_MINIGAME_HELP_BTN_RESET", "IMAGE_GUIDE_BTN", "IMAGE_MAP_BTN_ZOOM_CLOSE", "IMAGE_MAINMENU_WELCOME",
    "IMAGE_ACHIEVEMENTS_QUESTION_BTN", "IMAGE_MOREGAMES_BTN_PLAY_NOW",
};

struct WordsOfAPicture {
    const char *id;
    const char *label;
};

const WordsOfAPicture kPicturesWithWords[] = {
    {"IMAGE_MAINMENU_PLAY", "Play"},           {"IMAGE_MAINMENU_OPTIONS", "Options"},
    {"IMAGE_MAINMENU_EXTRAS", "Extras"},       {"IMAGE_MAINMENU_EXIT", "Quit"},
    {"IMAGE_MAINMENU_OUR_GAMES", "Our_games"}, {"IMAGE_UI_BTN_MENU", "Menu"},
    {"IMAGE_UI_MODES_BTN_CASUAL", "Casual"},   {"IMAGE_UI_MODES_BTN_CUSTOM", "Custom"},
    {"IMAGE_MAINMENU_IOS_BTN_PLAY", "Play"},   {"IMAGE_SURVEY_BTN", "Quit"},
    {"IMAGE_UI_CREDITS_LOGO", "The_Sample_Adventure"}, {"IMAGE_MAINMENU_LOGO_CE", "Collector's_Edition"},
};

// The sample list's image and button entries by their (expanded) id.
std::map<std::string, AssetEntry> PictureEntries()
{
    std::vector<ParseError> errors;
    const std::string text = testsupport::readFile(ADVENTURE_SOURCE_DIR "/data/assets.def");
    std::map<std::string, AssetEntry> byId;
    for (AssetEntry &entry : parseAssetDef(text, errors)) {
        if (entry.kind == "image" || entry.kind == "buttons")
            byId[entry.fields[0]] = entry;
    }
    EXPECT_TRUE(errors.empty());
    return byId;
}

} // namespace

TEST(PicturesUnderText, NoneShowsItsIdLarge)
{
    const auto entries = PictureEntries();
    for (const char *id : kPicturesUnderText) {
        const auto found = entries.find(id);
        ASSERT_NE(found, entries.end()) << id;
        EXPECT_FALSE(carriesLargeId(found->second)) << id << " (line " << found->second.line << ")";
    }
}

TEST(PicturesUnderText, PicturesWithWordsShowReadableWords)
{
    const auto entries = PictureEntries();
    for (const WordsOfAPicture &row : kPicturesWithWords) {
        const auto found = entries.find(row.id);
        ASSERT_NE(found, entries.end()) << row.id;
        EXPECT_EQ(found->second.option("label"), row.label) << row.id;
    }
}

// The option itself: the id large by default, in a corner or gone on request;
// other words are no id.
TEST(PicturesUnderText, LargeIdByOption)
{
    struct Case {
        const char *line;
        bool largeId;
    };
    const Case cases[] = {
        {"image IMAGE_A a.png 100x40 flat", true},
        {"image IMAGE_A a.png 100x40 flat idtext=corner", false},
        {"image IMAGE_A a.png 100x40 gradient label=", false},
        {"image IMAGE_A a.png 100x40 shape label=Play", false},
        {"image IMAGE_A a.png 100x40 glow", false},
        {"buttons IMAGE_B b 100x40", true},
        {"buttons IMAGE_B b 100x40 label=Menu", false},
    };
    for (const Case &c : cases) {
        std::vector<ParseError> errors;
        const auto entries = parseAssetDef(c.line, errors);
        ASSERT_EQ(entries.size(), 1u) << c.line;
        EXPECT_EQ(carriesLargeId(entries[0]), c.largeId) << c.line;
    }
}
