// The gallery run once as a developer runs it, headless, into a fresh
// folder: every shot of the table gives both pictures at their sizes, none
// of them one flat colour, each showing the screen the table names (the
// gallery refuses a picture that does not), and probes in the pictures find
// what each shot shows. Every screen the game opens has a shot.
#include "tools/screengallery/shots.h"
#include "tools/screengallery/tests/gallery_child.h"

#include "game/minigames/MinigameManager.h"
#include "game/minigames/minigame_handovers.h"

#include "engine/image/KImageData.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Picture {
    KImageData image;
    bool read = false;

    uint32_t At(int x, int y) const { return image.pixels[static_cast<size_t>(y) * image.width + x]; }
    bool Flat() const
    {
        for (size_t i = 1; i < image.pixelCount(); ++i)
            if (image.pixels[i] != image.pixels[0])
                return false;
        return true;
    }
};

Picture ReadPicture(const fs::path &path)
{
    Picture picture;
    picture.read = gallery_test::ReadPng(path, picture.image);
    return picture;
}

// A picture's pixel (red in the low byte) as 0xRRGGBB.
uint32_t Rgb(uint32_t pixel)
{
    return (pixel & 0xff) << 16 | (pixel & 0xff00) | (pixel >> 16 & 0xff);
}

// Each channel within the tolerance of the expected colour 0xRRGGBB.
bool Near(uint32_t pixel, uint32_t rgb, int tolerance)
{
    const int channels[][2] = {{static_cast<int>(pixel & 0xff), static_cast<int>(rgb >> 16 & 0xff)},
                               {static_cast<int>(pixel >> 8 & 0xff), static_cast<int>(rgb >> 8 & 0xff)},
                               {static_cast<int>(pixel >> 16 & 0xff), static_cast<int>(rgb & 0xff)}};
    for (const auto &channel : channels)
        if (std::abs(channel[0] - channel[1]) > tolerance)
            return false;
    return true;
}

struct Geometry {
    const char *suffix;
    int width, height;
};

constexpr Geometry kGeometries[] = {{"1366x800", 1366, 800}, {"1024x768", 1024, 768}};

// A colour 0xRRGGBB expected at a place of one picture. The narrow view
// shows the screen's middle 1024 columns: a place x of the whole screen is
// x - 171 there.
struct Probe {
    const char *shot;
    const char *geometry;
    int x, y;
    uint32_t rgb;
    int tolerance;
    const char *what;
};

constexpr uint32_t kWindowBack = 0x4a5a7c, kStrip = 0x1e2536, kPortrait = 0x9ac0e0, kFrameEdge = 0x6a5030,
                   kRulerBack = 0x513d28, kRuneIcon = 0xbf8756, kDialogBack = 0x3a3450, kCheckedBox = 0xe8c860,
                   kEmptyBox = 0x3a3428, kMenuButton = 0x5a4a6a, kHintButton = 0x3a6a8a;

constexpr uint32_t kCloseButton = 0xa04a3a;
constexpr uint32_t kCellBack = 0x3a4660, kSilhouette = 0x1a1a1a;
constexpr uint32_t kAchievementMark = 0xf0d060;
constexpr uint32_t kFigure = 0xc0a060;
constexpr uint32_t kConceptArt = 0x504469;
constexpr uint32_t kTooltipText = 0xe2dbc8;
constexpr uint32_t kCursorBoard = 0x181c2c;
constexpr uint32_t kEditorButton = 0x2a5a66, kEditorGreen = 0x00ff00, kEditorRed = 0xff0000;

constexpr Probe kProbes[] = {
    // The editor's buttons stand 700 pixels into the visible area (the
    // picture's left edge at both sizes); the crystal of S_2_STREET is picked
    // with its bottom-right corner grabbed.
    {"editor_buttons", "1366x800", 710, 20, kEditorButton, 12, "\"Save\" at the visible area's left + 701"},
    {"editor_buttons", "1024x768", 710, 20, kEditorButton, 12, "\"Save\" at the visible area's left + 701"},
    {"editor_mask", "1366x800", 401, 530, kEditorGreen, 8, "the picked state's green quad"},
    {"editor_mask", "1024x768", 230, 530, kEditorGreen, 8, "the picked state's green quad"},
    {"editor_mask", "1366x800", 521, 635, kEditorRed, 8, "the grabbed corner's red box"},
    {"editor_mask", "1024x768", 350, 635, kEditorRed, 8, "the grabbed corner's red box"},
    {"message_box_ok", "1366x800", 683, 460, kWindowBack, 12, "the box's picture in the middle"},
    {"message_box_yes_no", "1024x768", 512, 460, kWindowBack, 12, "the box's picture in the middle"},
    {"message_bar_portrait", "1366x800", 1200, 30, kStrip, 24, "the strip hanging from the top"},
    {"message_bar_portrait", "1366x800", 1318, 20, kPortrait, 12, "the portrait at the right edge"},
    {"message_bar_portrait", "1024x768", 905, 30, kStrip, 24, "the strip hanging from the top"},
    {"message_bar_portrait", "1024x768", 976, 20, kPortrait, 12, "the portrait at the right edge"},
    // The ruler's close-up lies 700 x 480 from (333, 100), its frame's top
    // edge above it, its own picture from its left edge on.
    {"closeup_frame", "1366x800", 683, 85, kFrameEdge, 12, "the frame's top edge"},
    {"closeup_frame", "1024x768", 512, 85, kFrameEdge, 12, "the frame's top edge"},
    {"closeup_frame", "1366x800", 350, 330, kRulerBack, 16, "the close-up's picture at its left edge"},
    {"closeup_frame", "1024x768", 179, 330, kRulerBack, 16, "the close-up's picture at its left edge"},
    // The icon (100 x 100 from (633, 290)) holds the rune's inventory picture.
    {"item_window", "1366x800", 683, 340, kRuneIcon, 16, "the item's picture in the icon"},
    {"item_window", "1024x768", 512, 340, kRuneIcon, 16, "the item's picture in the icon"},
    // The menus and dialogs: a point of each that only its own picture has;
    // what is centred in the visible part lies 16 rows higher in the narrow view.
    {"main_menu", "1366x800", 1128, 732, 0x2a3446, 12, "the player's button"},
    {"main_menu", "1024x768", 957, 732, 0x2a3446, 12, "the player's button"},
    {"main_menu_voice_choice", "1366x800", 351, 540, kDialogBack, 12, "the voice window"},
    {"main_menu_voice_choice", "1024x768", 180, 540, kDialogBack, 12, "the voice window"},
    {"main_menu_voice_choice", "1366x800", 621, 402, kEmptyBox, 12, "no voice chosen"},
    {"main_menu_voice_choice", "1024x768", 450, 402, kEmptyBox, 12, "no voice chosen"},
    {"voice_choice", "1366x800", 621, 402, kCheckedBox, 12, "the female voice chosen"},
    {"voice_choice", "1024x768", 450, 402, kCheckedBox, 12, "the female voice chosen"},
    {"chapter_menu_locked", "1366x800", 423, 200, 0x4a5a7a, 12, "the main story's card, wide"},
    {"chapter_menu_locked", "1024x768", 252, 200, 0x4a5a7a, 12, "the main story's card, wide"},
    {"chapter_menu_unlocked_hover", "1366x800", 943, 200, 0x6a4a5a, 12, "the bonus card, grown"},
    {"chapter_menu_unlocked_hover", "1024x768", 772, 200, 0x6a4a5a, 12, "the bonus card, grown"},
    {"pause_menu_full", "1366x800", 506, 395, kDialogBack, 12, "the pause menu's window"},
    {"pause_menu_full", "1024x768", 335, 395, kDialogBack, 12, "the pause menu's window"},
    {"difficulty_casual", "1366x800", 490, 160, 0x2e4050, 12, "inside the description's frame"},
    {"difficulty_casual", "1024x768", 319, 144, 0x2e4050, 12, "inside the description's frame"},
    {"difficulty_casual", "1366x800", 488, 525, 0x161e28, 12, "the hint time's box"},
    {"difficulty_casual", "1024x768", 317, 509, 0x161e28, 12, "the hint time's box"},
    {"difficulty_custom_no_hints", "1366x800", 488, 525, 0x22303e, 12, "no box without hints"},
    {"difficulty_custom_no_hints", "1024x768", 317, 509, 0x22303e, 12, "no box without hints"},
    {"options", "1366x800", 463, 420, kDialogBack, 12, "the options window"},
    {"options", "1024x768", 292, 420, kDialogBack, 12, "the options window"},
    {"options_over_pause_menu", "1366x800", 463, 360, kDialogBack, 12, "the options window, 60 pixels higher"},
    {"options_over_pause_menu", "1024x768", 292, 360, kDialogBack, 12, "the options window, 60 pixels higher"},
    {"profiles_list", "1366x800", 353, 485, kDialogBack, 12, "the players window"},
    {"profiles_list", "1024x768", 182, 485, kDialogBack, 12, "the players window"},
    // The HUD's corners: the menu button at (0, 754) and the hint button at
    // (1209, 684) on the whole screen, at (159, 724) and (1062, 653) in the
    // narrow view (171 columns to the left in its picture).
    {"hud_full", "1366x800", 8, 777, kMenuButton, 12, "the menu button, left of its word"},
    {"hud_full", "1366x800", 1244, 719, kHintButton, 12, "the hint button"},
    {"hud_full", "1024x768", 159 + 17 - 171, 747, kMenuButton, 12, "the menu button, left of its word"},
    {"hud_full", "1024x768", 1062 + 35 - 171, 688, kHintButton, 12, "the hint button"},
    // The panel lies on the scene the player sees, its bottom edge on the
    // scene's: the first cell's back (from 346 on the whole screen, 466 in
    // the narrow view) shows down to its lowest rows, and so does the quest
    // panel's silhouette.
    {"hud_full", "1366x800", 351, 774, kCellBack, 12, "the first cell's lowest rows"},
    {"hud_full", "1024x768", 471 - 171, 742, kCellBack, 12, "the first cell's lowest rows"},
    {"hud_narrow", "1366x800", 391, 767, kSilhouette, 12, "the quest cell's silhouette, low"},
    {"hud_narrow", "1024x768", 511 - 171, 735, kSilhouette, 12, "the quest cell's silhouette, low"},
    // The main story's owl button stands left of the hint button; the bonus
    // chapter's HUD has none there, only the box behind it. The hall's
    // ammunition cell shows the shield with the sword standing on it, as
    // the temple's orb cell shows the orb under its shard.
    {"hud_full", "1366x800", 1143, 672, 0x6a5a8a, 12, "the owl button"},
    {"hud_full", "1024x768", 841, 643, 0x6a5a8a, 12, "the owl button"},
    {"bonus_hall_hud", "1366x800", 1143, 672, 0x2e3850, 12, "no owl button"},
    {"bonus_hall_hud", "1024x768", 841, 643, 0x2e3850, 12, "no owl button"},
    {"bonus_hall_hud", "1366x800", 372, 739, 0xa8743a, 16, "the shield under the sword"},
    {"bonus_hall_hud", "1024x768", 321, 707, 0xa8743a, 16, "the shield under the sword"},
    {"bonus_hall_hud", "1366x800", 388, 739, 0xb8bcc8, 16, "the sword on the shield"},
    {"bonus_hall_hud", "1024x768", 337, 707, 0xb8bcc8, 16, "the sword on the shield"},
    {"inventory_orb_parts", "1366x800", 362, 739, 0x4672b8, 16, "the orb under its first shard"},
    {"inventory_orb_parts", "1024x768", 311, 707, 0x4672b8, 16, "the orb under its first shard"},
    // The mouse rests in the corner between shots: the street shows there,
    // not the player's pointer.
    {"hud_full", "1366x800", 4, 4, 0x78523a, 12, "the street in the corner, no pointer"},
    {"hud_full", "1024x768", 4, 4, 0x78523a, 12, "the street in the corner, no pointer"},
    // Each kind of cursor that acts at its tip has it on its pointer (the
    // board's pointers at 333, 473 and 613, row 400): a point just inside the
    // pointer's arrow, the hand's finger and the magnifier's rim, and the
    // board just beyond the leaning finger and rim.
    {"cursor_kinds", "1366x800", 334, 403, 0xf4ecd0, 16, "the pointer's arrow at its pointer"},
    {"cursor_kinds", "1366x800", 475, 398, 0xf0d0a8, 16, "the hand's finger at its pointer"},
    {"cursor_kinds", "1366x800", 469, 404, kCursorBoard, 12, "nothing of the hand beyond its fingertip"},
    {"cursor_kinds", "1366x800", 615, 398, 0xc8e0f0, 16, "the magnifier's rim at its pointer"},
    {"cursor_kinds", "1366x800", 609, 402, kCursorBoard, 12, "nothing of the magnifier beyond its rim"},
    {"cursor_kinds", "1024x768", 334 - 171, 403, 0xf4ecd0, 16, "the pointer's arrow at its pointer"},
    {"cursor_kinds", "1024x768", 475 - 171, 398, 0xf0d0a8, 16, "the hand's finger at its pointer"},
    {"cursor_kinds", "1024x768", 469 - 171, 404, kCursorBoard, 12, "nothing of the hand beyond its fingertip"},
    {"cursor_kinds", "1024x768", 615 - 171, 398, 0xc8e0f0, 16, "the magnifier's rim at its pointer"},
    {"cursor_kinds", "1024x768", 609 - 171, 402, kCursorBoard, 12, "nothing of the magnifier beyond its rim"},
    // The ruler's name typed out on its strip: the stem of the last "r" of
    // "Folding ruler" (the panel's cells lie elsewhere in the narrow view).
    {"inventory_tooltip", "1366x800", 437, 756, kTooltipText, 24, "the name's last letter"},
    {"inventory_tooltip", "1024x768", 386, 724, kTooltipText, 24, "the name's last letter"},
    // The chapter menu's cards overlap in the narrow layout: the main card at x 438.
    {"chapter_menu_locked", "1024x768", 267, 200, 0x4a5a7a, 12, "the main story's card, narrow"},
    // The extras and achievement screens: their close button at x 1262 less
    // the right margin (171 in the narrow picture), the earned tile's mark,
    // a collected figure, the zoomed concept art.
    {"achievement_page", "1366x800", 1280, 30, kCloseButton, 12, "the close button"},
    {"achievement_page", "1024x768", 1280 - 171 - 171, 30, kCloseButton, 12, "the close button, a margin in"},
    {"achievement_page", "1366x800", 347, 487, kAchievementMark, 16, "the hint tile's mark"},
    {"achievement_page", "1024x768", 347 - 171, 487, kAchievementMark, 16, "the hint tile's mark"},
    {"achievement_puzzle", "1366x800", 1280, 30, kCloseButton, 12, "the close button"},
    {"collections", "1366x800", 1280, 30, kCloseButton, 12, "the close button"},
    {"collections", "1024x768", 1280 - 171 - 171, 30, kCloseButton, 12, "the close button, a margin in"},
    {"collections", "1366x800", 227, 330, kFigure, 12, "figure 3 collected"},
    {"collections", "1024x768", 227 - 171, 330, kFigure, 12, "figure 3 collected"},
    {"owl_dialog", "1366x800", 1280, 30, kCloseButton, 12, "the close button"},
    {"extras_concept_art", "1366x800", 600, 300, kConceptArt, 16, "the zoomed picture"},
    {"extras_concept_art", "1024x768", 600 - 171, 300, kConceptArt, 16, "the zoomed picture"},
    // The guild house's map at the bonus chapter's start: the cross on the
    // hall, a question mark on each of the four places not yet visited (the
    // narrow view draws the map at three quarters of its width).
    {"map_bonus_chapter", "1366x800", 296, 600, 0xc8281e, 16, "the hall, current"},
    {"map_bonus_chapter", "1024x768", 219, 575, 0xc8281e, 16, "the hall, current"},
    {"map_bonus_chapter", "1366x800", 508, 479, 0x2e5aa8, 16, "the training room unvisited"},
    {"map_bonus_chapter", "1024x768", 380, 460, 0x2e5aa8, 16, "the training room unvisited"},
    {"map_bonus_chapter", "1366x800", 728, 359, 0x2e5aa8, 16, "the cargo boxes unvisited"},
    {"map_bonus_chapter", "1024x768", 546, 344, 0x2e5aa8, 16, "the cargo boxes unvisited"},
    {"map_bonus_chapter", "1366x800", 908, 519, 0x2e5aa8, 16, "the secretariat unvisited"},
    {"map_bonus_chapter", "1024x768", 681, 498, 0x2e5aa8, 16, "the secretariat unvisited"},
    {"map_bonus_chapter", "1366x800", 1068, 219, 0x2e5aa8, 16, "the penthouse unvisited"},
    {"map_bonus_chapter", "1024x768", 802, 210, 0x2e5aa8, 16, "the penthouse unvisited"},
    // The runes stand in their places once they have flown in; the bottom one
    // is taken and the holes under the pointer glow.
    {"mg_4_runes_selected", "1366x800", 330, 130, 0xaf94d6, 24, "the top rune in its place"},
    {"mg_4_runes_selected", "1024x768", 330 - 171, 130, 0xaf94d6, 24, "the top rune in its place"},
    {"mg_4_runes_selected", "1366x800", 578, 340, 0xaedca5, 24, "a glowing hole"},
    {"mg_4_runes_selected", "1024x768", 578 - 171, 340, 0xaedca5, 24, "a glowing hole"},
    // The sewer's programme: the figure resting on path point 8 (750, 410),
    // the first and last programme slots (433 and 914, 643) filled; the
    // narrow view shows the screen from x 171.
    {"mg_6_turns", "1366x800", 750, 425, 0xd8d0b0, 24, "the figure on its path point"},
    {"mg_6_turns", "1024x768", 750 - 171, 425, 0xd8d0b0, 24, "the figure on its path point"},
    {"mg_6_turns", "1366x800", 433, 668, 0xb0a070, 24, "the first programme slot filled"},
    {"mg_6_turns", "1024x768", 433 - 171, 668, 0xb0a070, 24, "the first programme slot filled"},
    {"mg_6_turns", "1366x800", 914, 668, 0xb0a070, 24, "the last programme slot filled"},
    {"mg_6_turns", "1024x768", 914 - 171, 668, 0xb0a070, 24, "the last programme slot filled"},
    // The river: the boat at x 704 rocking around y 635, the arrows at
    // (420, 634) and (847, 648).
    {"mg_8_boat", "1366x800", 704, 770, 0x6a4a2a, 40, "the boat's body below its centre"},
    {"mg_8_boat", "1024x768", 704 - 171, 750, 0x6a4a2a, 40, "the boat's body below its centre"},
    {"mg_8_boat", "1366x800", 475, 705, 0xc9a24a, 30, "the left arrow"},
    {"mg_8_boat", "1024x768", 475 - 171, 705, 0xc9a24a, 30, "the left arrow"},
    {"mg_8_boat", "1366x800", 935, 693, 0xc9a24a, 30, "the right arrow's head"},
    {"mg_8_boat", "1024x768", 935 - 171, 693, 0xc9a24a, 30, "the right arrow's head"},
    // The arch's second board: its blue plate in row 0, the first board's
    // indicator lit below the boards.
    {"mg_11_plates", "1366x800", 762, 82, 0x5679bf, 16, "the second board's blue plate"},
    {"mg_11_plates", "1024x768", 762 - 171, 82, 0x5679bf, 16, "the second board's blue plate"},
    {"mg_11_plates", "1366x800", 511, 664, 0x7ceaff, 24, "the first board's indicator, lit"},
    {"mg_11_plates", "1024x768", 511 - 171, 664, 0x7ceaff, 24, "the first board's indicator, lit"},
    // The niche window from (383, 60): the first plate's green glow, plate 5 out.
    {"mg_14_niches", "1366x800", 825, 210, 0x89ff89, 24, "the first plate held, lit green"},
    {"mg_14_niches", "1024x768", 825 - 171, 210, 0x89ff89, 24, "the first plate held, lit green"},
    {"mg_14_niches", "1366x800", 775, 276, 0x56bf9a, 16, "plate 5 out"},
    {"mg_14_niches", "1024x768", 775 - 171, 276, 0x56bf9a, 16, "plate 5 out"},
    // The eyes: a disc on its number side, and the disc at (606, 461) narrowed
    // to its middle while it turns, the face's back beside it.
    {"mg_14_eyes", "1366x800", 943, 137, 0x56bf87, 16, "the last pair's disc on its number side"},
    {"mg_14_eyes", "1024x768", 943 - 171, 137, 0x56bf87, 16, "the last pair's disc on its number side"},
    {"mg_14_eyes", "1366x800", 615, 520, 0x373740, 16, "beside the turning disc's middle"},
    {"mg_14_eyes", "1024x768", 615 - 171, 520, 0x373740, 16, "beside the turning disc's middle"},
    // The stone head's window from (358, 60): the right plate's gem lit, the
    // face halfway through its quarter turn (its corner out over the cover
    // where a resting plate leaves the cover bare), the bottom plate hovered.
    {"mg_14_plates", "1366x800", 880, 303, 0xff5040, 24, "the right plate's gem, lit"},
    {"mg_14_plates", "1024x768", 880 - 171, 303, 0xff5040, 24, "the right plate's gem, lit"},
    {"mg_14_plates", "1366x800", 672, 303, 0x9a9282, 16, "the turning face's corner"},
    {"mg_14_plates", "1024x768", 672 - 171, 303, 0x9a9282, 16, "the turning face's corner"},
    {"mg_14_plates", "1366x800", 735, 440, 0xffffff, 24, "the bottom plate under the pointer, lit"},
    {"mg_14_plates", "1024x768", 735 - 171, 440, 0xffffff, 24, "the bottom plate under the pointer, lit"},
    // The rune gate's map at the third place: the way to the second place drawn, the way on from the third still
    // dark, the third place's glow on its way down from its pulse.
    {"mg_14_x_map", "1366x800", 317, 371, 0xffffd5, 24, "the way to the second place, drawn"},
    {"mg_14_x_map", "1024x768", 317 - 171, 371, 0xffffd5, 24, "the way to the second place, drawn"},
    {"mg_14_x_map", "1366x800", 712, 260, 0x4b543f, 16, "the way on from the third place, not yet drawn"},
    {"mg_14_x_map", "1024x768", 712 - 171, 260, 0x4b543f, 16, "the way on from the third place, not yet drawn"},
    {"mg_14_x_map", "1366x800", 570, 197, 0x848c6c, 24, "the third place's glow"},
    {"mg_14_x_map", "1024x768", 570 - 171, 197, 0x848c6c, 24, "the third place's glow"},
    // The blocks' close-up from (333, 90) over the darkened map: the first block of the third group halfway down.
    {"mg_14_x_zoom4", "1366x800", 1121, 400, 0x31352c, 16, "the map darkened beside the close-up"},
    {"mg_14_x_zoom4", "1024x768", 1121 - 171, 400, 0x31352c, 16, "the map darkened beside the close-up"},
    {"mg_14_x_zoom4", "1366x800", 520, 480, 0x80786a, 16, "the sinking block, halfway down"},
    {"mg_14_x_zoom4", "1024x768", 520 - 171, 480, 0x80786a, 16, "the sinking block, halfway down"},
    // The owl's close-up: the resting owl's clip lets the wall show through its corner, and the door has gone down
    // a pair's drop, so the room behind shows above it.
    {"mg_14_x_zoom5", "1366x800", 335, 305, 0x4e493e, 16, "the wall through the owl's transparent corner"},
    {"mg_14_x_zoom5", "1024x768", 335 - 171, 305, 0x4e493e, 16, "the wall through the owl's transparent corner"},
    {"mg_14_x_zoom5", "1366x800", 670, 200, 0x48454c, 16, "the room above the lowered door"},
    {"mg_14_x_zoom5", "1024x768", 670 - 171, 200, 0x48454c, 16, "the room above the lowered door"},
    // The pipes: segment 10 open with its green liquid, segment 23 with its
    // yellow one, the closed yellow inlet at the top of its red blink, and the
    // green vial's glow under the pointer.
    {"mg_16_snake", "1366x800", 688, 156, 0x40c050, 16, "segment 10's green liquid"},
    {"mg_16_snake", "1024x768", 688 - 171, 156, 0x40c050, 16, "segment 10's green liquid"},
    {"mg_16_snake", "1366x800", 568, 287, 0xe0c830, 16, "segment 23's yellow liquid"},
    {"mg_16_snake", "1024x768", 568 - 171, 287, 0xe0c830, 16, "segment 23's yellow liquid"},
    {"mg_16_snake", "1366x800", 1045, 345, 0xb00000, 24, "the yellow inlet blinking red"},
    {"mg_16_snake", "1024x768", 1045 - 171, 345, 0xb00000, 24, "the yellow inlet blinking red"},
    {"mg_16_snake", "1366x800", 190, 437, 0xdcffe3, 24, "the green vial's glow under the pointer"},
    {"mg_16_snake", "1024x768", 190 - 171, 437, 0xdcffe3, 24, "the green vial's glow under the pointer"},
    // The rack: the bottle of slot 26 selected, slot 12 lit under the pointer,
    // a gold number of the start layout, the red numbers and a resting bottle.
    {"mg_17_bottles", "1366x800", 910, 405, 0xffffff, 24, "the selected bottle's glow"},
    {"mg_17_bottles", "1024x768", 910 - 171, 405, 0xffffff, 24, "the selected bottle's glow"},
    {"mg_17_bottles", "1366x800", 844, 50, 0xd8ffb0, 24, "free slot 12 lit under the pointer"},
    {"mg_17_bottles", "1024x768", 844 - 171, 50, 0xd8ffb0, 24, "free slot 12 lit under the pointer"},
    {"mg_17_bottles", "1366x800", 365, 460, 0xffff72, 24, "number 2 gold"},
    {"mg_17_bottles", "1024x768", 365 - 171, 460, 0xffff72, 24, "number 2 gold"},
    {"mg_17_bottles", "1366x800", 230, 340, 0xa02020, 16, "the red numbers"},
    {"mg_17_bottles", "1024x768", 230 - 171, 340, 0xa02020, 16, "the red numbers"},
    {"mg_17_bottles", "1366x800", 600, 410, 0x2a6a3a, 16, "a resting bottle"},
    {"mg_17_bottles", "1024x768", 600 - 171, 410, 0x2a6a3a, 16, "a resting bottle"},
    // The square's second skull sequence: two of five clicked, the bar on the sword at two fifths (the fog's clip
    // changes its colours from frame to frame, so no probe reads it).
    {"mg_18_skulls", "1366x800", 1017, 88, 0xffffff, 24, "the first skull's lit eyes"},
    {"mg_18_skulls", "1024x768", 1017 - 171, 88, 0xffffff, 24, "the first skull's lit eyes"},
    {"mg_18_skulls", "1366x800", 579, 75, 0xffffff, 24, "the second skull's lit eyes"},
    {"mg_18_skulls", "1024x768", 579 - 171, 75, 0xffffff, 24, "the second skull's lit eyes"},
    {"mg_18_skulls", "1366x800", 967, 339, 0xe0d4bd, 24, "the third skull's eyes still dark"},
    {"mg_18_skulls", "1024x768", 967 - 171, 339, 0xe0d4bd, 24, "the third skull's eyes still dark"},
    {"mg_18_skulls", "1366x800", 700, 578, 0xe8483d, 24, "the bar at two fifths"},
    {"mg_18_skulls", "1024x768", 700 - 171, 578, 0xe8483d, 24, "the bar at two fifths"},
    {"mg_18_skulls", "1366x800", 650, 573, 0xa3a8bd, 16, "the sword beyond the bar's two fifths"},
    {"mg_18_skulls", "1024x768", 650 - 171, 573, 0xa3a8bd, 16, "the sword beyond the bar's two fifths"},
    {"mg_18_skulls", "1366x800", 408, 588, 0xe6c569, 24, "the second level's mark on the sword"},
    {"mg_18_skulls", "1024x768", 408 - 171, 588, 0xe6c569, 24, "the second level's mark on the sword"},
    // The fresco: piece 10 set in the wall, piece 1 carried beside the frame
    // with its edge over the frame's right band, piece 13 glowing on the floor.
    {"mg_22_fresco", "1366x800", 690, 90, 0x936637, 16, "piece 10 in the wall"},
    {"mg_22_fresco", "1024x768", 690 - 171, 90, 0x936637, 16, "piece 10 in the wall"},
    {"mg_22_fresco", "1366x800", 1150, 390, 0xb26343, 16, "piece 1 carried"},
    {"mg_22_fresco", "1024x768", 1150 - 171, 390, 0xb26343, 16, "piece 1 carried"},
    {"mg_22_fresco", "1366x800", 1088, 480, 0x3a2a1c, 12, "the carried piece's edge over the frame"},
    {"mg_22_fresco", "1024x768", 1088 - 171, 480, 0x3a2a1c, 12, "the carried piece's edge over the frame"},
    {"mg_22_fresco", "1366x800", 914, 600, 0xfffffc, 24, "piece 13's glow"},
    {"mg_22_fresco", "1024x768", 914 - 171, 600, 0xfffffc, 24, "piece 13's glow"},
    // The shelf: books 4 and 2 right with their lights, slot 3's light dark, the book of slot 4 selected, the
    // books of slots 1 and 5 halfway through a swap, and the shelf's board drawn over the books.
    {"mg_24_books", "1366x800", 492, 465, 0x5dff69, 24, "slot 0's light on"},
    {"mg_24_books", "1024x768", 492 - 171, 465, 0x5dff69, 24, "slot 0's light on"},
    {"mg_24_books", "1366x800", 664, 466, 0x5eff6b, 24, "slot 2's light on"},
    {"mg_24_books", "1024x768", 664 - 171, 466, 0x5eff6b, 24, "slot 2's light on"},
    {"mg_24_books", "1366x800", 746, 467, 0x2d2318, 16, "slot 3's light off"},
    {"mg_24_books", "1024x768", 746 - 171, 467, 0x2d2318, 16, "slot 3's light off"},
    {"mg_24_books", "1366x800", 827, 260, 0xffffff, 24, "the selected book's highlight"},
    {"mg_24_books", "1024x768", 827 - 171, 260, 0xffffff, 24, "the selected book's highlight"},
    {"mg_24_books", "1366x800", 575, 260, 0x675b31, 16, "book 3 fading in at slot 1 mid-swap"},
    {"mg_24_books", "1024x768", 575 - 171, 260, 0x675b31, 16, "book 3 fading in at slot 1 mid-swap"},
    {"mg_24_books", "1366x800", 491, 200, 0x2a7a4a, 16, "book 4 resting in slot 0"},
    {"mg_24_books", "1024x768", 491 - 171, 200, 0x2a7a4a, 16, "book 4 resting in slot 0"},
    {"mg_24_books", "1366x800", 450, 360, 0x5a4030, 16, "the shelf's board over the books"},
    {"mg_24_books", "1024x768", 450 - 171, 360, 0x5a4030, 16, "the shelf's board over the books"},
    // The hall's lock: Roland at the middle point of his arc from place 2,
    // his place left bare, Leo in the centre, Jack shown on place 5 and
    // Mark's token lit by its frame.
    {"mg_ce_1_lock", "1366x800", 490, 255, 0x3ab0a0, 16, "Roland on his arc"},
    {"mg_ce_1_lock", "1024x768", 490 - 171, 255, 0x3ab0a0, 16, "Roland on his arc"},
    {"mg_ce_1_lock", "1366x800", 472, 330, 0x353541, 16, "place 2 left bare"},
    {"mg_ce_1_lock", "1024x768", 472 - 171, 330, 0x353541, 16, "place 2 left bare"},
    {"mg_ce_1_lock", "1366x800", 683, 335, 0x9a4ac0, 16, "Leo in the centre"},
    {"mg_ce_1_lock", "1024x768", 683 - 171, 335, 0x9a4ac0, 16, "Leo in the centre"},
    {"mg_ce_1_lock", "1366x800", 892, 335, 0xc04a3a, 16, "Jack shown on place 5"},
    {"mg_ce_1_lock", "1024x768", 892 - 171, 335, 0xc04a3a, 16, "Jack shown on place 5"},
    {"mg_ce_1_lock", "1366x800", 830, 93, 0xfffff0, 24, "the frame over Mark"},
    {"mg_ce_1_lock", "1024x768", 830 - 171, 93, 0xfffff0, 24, "the frame over Mark"},
    // The coin safe: four right coins set in with the first three pushed, the
    // arrow half way along the places and coin 4 held over place 4, which
    // lights; open, the knife with its glint and the lock turned aside.
    {"mg_ce_6_safe", "1366x800", 265, 430, 0xc09048, 16, "coin 1 pushed into place 0 above the front"},
    {"mg_ce_6_safe", "1024x768", 265 - 171, 430, 0xc09048, 16, "coin 1 pushed into place 0 above the front"},
    {"mg_ce_6_safe", "1366x800", 787, 440, 0xd8b058, 16, "coin 4 held over place 4"},
    {"mg_ce_6_safe", "1024x768", 787 - 171, 440, 0xd8b058, 16, "coin 4 held over place 4"},
    {"mg_ce_6_safe", "1366x800", 787, 537, 0x565957, 16, "place 4's light below the held coin"},
    {"mg_ce_6_safe", "1024x768", 787 - 171, 537, 0x565957, 16, "place 4's light below the held coin"},
    {"mg_ce_6_safe", "1366x800", 919, 537, 0x2f343a, 12, "place 5 dark"},
    {"mg_ce_6_safe", "1024x768", 919 - 171, 537, 0x2f343a, 12, "place 5 dark"},
    {"mg_ce_6_safe", "1366x800", 623, 370, 0xe04030, 16, "the arrow half way"},
    {"mg_ce_6_safe", "1024x768", 623 - 171, 370, 0xe04030, 16, "the arrow half way"},
    {"mg_ce_6_safe_open", "1366x800", 520, 171, 0xc8ccd4, 16, "the knife"},
    {"mg_ce_6_safe_open", "1024x768", 520 - 171, 171, 0xc8ccd4, 16, "the knife"},
    {"mg_ce_6_safe_open", "1366x800", 415, 140, 0xffffff, 24, "the knife's glint"},
    {"mg_ce_6_safe_open", "1024x768", 415 - 171, 140, 0xffffff, 24, "the knife's glint"},
    {"mg_ce_6_safe_open", "1366x800", 1190, 300, 0xa08850, 16, "the lock turned open"},
    {"mg_ce_6_safe_open", "1024x768", 1190 - 171, 300, 0xa08850, 16, "the lock turned open"},
    {"mg_ce_6_safe_open", "1366x800", 750, 470, 0x241c15, 12, "the open safe where the closed one stood"},
    {"mg_ce_6_safe_open", "1024x768", 750 - 171, 470, 0x241c15, 12, "the open safe where the closed one stood"},
    // The skull fight: the aim cursor on the third skull, the first skull
    // before the left window, a shot bursting on the floor and a second on
    // its way to the left window.
    {"mg_26_skulls", "1366x800", 735, 117, 0xff4040, 16, "the aim cursor on the third skull"},
    {"mg_26_skulls", "1024x768", 735 - 171, 117, 0xff4040, 16, "the aim cursor on the third skull"},
    {"mg_26_skulls", "1366x800", 400, 195, 0xffffff, 12, "the first skull before the left window"},
    {"mg_26_skulls", "1024x768", 400 - 171, 195, 0xffffff, 12, "the first skull before the left window"},
    {"mg_26_skulls", "1366x800", 450, 500, 0xffa040, 16, "the burst on the floor"},
    {"mg_26_skulls", "1024x768", 450 - 171, 500, 0xffa040, 16, "the burst on the floor"},
    {"mg_26_skulls", "1366x800", 572, 270, 0xff8020, 16, "the fireball in flight"},
    {"mg_26_skulls", "1024x768", 572 - 171, 270, 0xff8020, 16, "the fireball in flight"},
    // Its bar phase: the vertical slide stopped in the middle and lit, the
    // horizontal one off to the right, the first stone lit on the glove.
    {"mg_26_skulls_bars", "1366x800", 253, 313, 0xffffda, 16, "the vertical slide lit in the middle"},
    {"mg_26_skulls_bars", "1024x768", 253 - 171, 313, 0xffffda, 16, "the vertical slide lit in the middle"},
    {"mg_26_skulls_bars", "1366x800", 240, 200, 0x5a4a3a, 12, "the vertical bar above its slide"},
    {"mg_26_skulls_bars", "1024x768", 240 - 171, 200, 0x5a4a3a, 12, "the vertical bar above its slide"},
    {"mg_26_skulls_bars", "1366x800", 907, 663, 0xf4d26a, 24, "the horizontal slide off to the right"},
    {"mg_26_skulls_bars", "1024x768", 907 - 171, 663, 0xf4d26a, 24, "the horizontal slide off to the right"},
    {"mg_26_skulls_bars", "1366x800", 700, 650, 0x5a4a3a, 12, "the horizontal bar left of its slide"},
    {"mg_26_skulls_bars", "1024x768", 700 - 171, 650, 0x5a4a3a, 12, "the horizontal bar left of its slide"},
    {"mg_26_skulls_bars", "1366x800", 1140, 545, 0x40e0a0, 16, "the first stone on the glove"},
    {"mg_26_skulls_bars", "1024x768", 1140 - 171, 545, 0x40e0a0, 16, "the first stone on the glove"},
    // The rune sphere's second level: the first indicator lit on the orb,
    // the second ring shown, rune 2.1 hovered and rune 2.2 flying in with
    // its blue light.
    {"mg_26_sphere", "1366x800", 565, 521, 0xffffff, 16, "the first indicator lit"},
    {"mg_26_sphere", "1024x768", 565 - 171, 521, 0xffffff, 16, "the first indicator lit"},
    {"mg_26_sphere", "1366x800", 625, 579, 0x8ab0e0, 12, "the second ring"},
    {"mg_26_sphere", "1024x768", 625 - 171, 579, 0x8ab0e0, 12, "the second ring"},
    {"mg_26_sphere", "1366x800", 380, 55, 0xffffff, 12, "the hovered rune's highlight"},
    {"mg_26_sphere", "1024x768", 380 - 171, 55, 0xffffff, 12, "the hovered rune's highlight"},
    {"mg_26_sphere", "1366x800", 850, 440, 0xeeffff, 16, "the flying rune's blue light"},
    {"mg_26_sphere", "1024x768", 850 - 171, 440, 0xeeffff, 16, "the flying rune's blue light"},
    // The ritual room's sphere glow (a disc of radius 80 around (680, 200)) drawn through its shader: the same
    // half-transparent red wherever the glow can be seen, even where it has almost faded out, and the room's
    // brown in the picture's clear corner. Drawn plain the glow would be orange fading out; without it, brown.
    {"ritual_room_glow", "1366x800", 670, 190, 0xb22218, 16, "the glow's shaded red at the sphere"},
    {"ritual_room_glow", "1024x768", 670 - 171, 190, 0xb22218, 16, "the glow's shaded red at the sphere"},
    {"ritual_room_glow", "1366x800", 680, 276, 0xae1f16, 16, "the glow's shaded red at its faint rim"},
    {"ritual_room_glow", "1024x768", 680 - 171, 276, 0xae1f16, 16, "the glow's shaded red at its faint rim"},
    {"ritual_room_glow", "1366x800", 745, 265, 0x5d402e, 12, "the room through the glow's clear corner"},
    {"ritual_room_glow", "1024x768", 745 - 171, 265, 0x5d402e, 12, "the room through the glow's clear corner"},
    // The arrows' window from (383, 60): arrow 2 raised and glowing, arrows 5 and 4 pulled out of their slots
    // to the frame's right and bottom edges, the disc's highlight ring under the pointer, a mark on the disc.
    {"mg_23_arrows", "1366x800", 512, 228, 0xffffff, 24, "arrow 2 raised, glowing"},
    {"mg_23_arrows", "1024x768", 512 - 171, 228, 0xffffff, 24, "arrow 2 raised, glowing"},
    {"mg_23_arrows", "1366x800", 925, 215, 0xc5811e, 16, "arrow 5 swapping, at the frame's right edge"},
    {"mg_23_arrows", "1024x768", 925 - 171, 215, 0xc5811e, 16, "arrow 5 swapping, at the frame's right edge"},
    {"mg_23_arrows", "1366x800", 845, 520, 0xa040b0, 16, "arrow 4 swapping, at the frame's bottom edge"},
    {"mg_23_arrows", "1024x768", 845 - 171, 520, 0xa040b0, 16, "arrow 4 swapping, at the frame's bottom edge"},
    {"mg_23_arrows", "1366x800", 504, 300, 0xa07124, 24, "the disc's highlight ring"},
    {"mg_23_arrows", "1024x768", 504 - 171, 300, 0xa07124, 24, "the disc's highlight ring"},
    {"mg_23_arrows", "1366x800", 648, 222, 0x94bff2, 24, "mark 2 on the disc"},
    {"mg_23_arrows", "1024x768", 648 - 171, 222, 0x94bff2, 24, "mark 2 on the disc"},
    // The duel: the bar at three quarters of its 223 px (green short of
    // 734, the dark back past it and past the fading line).
    {"mg_ce_5_fight", "1366x800", 715, 596, 0x30c040, 16, "the bar's remaining three quarters"},
    {"mg_ce_5_fight", "1024x768", 715 - 171, 596, 0x30c040, 16, "the bar's remaining three quarters"},
    {"mg_ce_5_fight", "1366x800", 752, 596, 0x201010, 16, "the lost quarter"},
    {"mg_ce_5_fight", "1024x768", 752 - 171, 596, 0x201010, 16, "the lost quarter"},
    // The penthouse's battle aiming on the middle ring, its sector set from
    // 100 to 140 degrees: green at the middle angle on the ball's path, both
    // curtains over the scene and the staff at the right.
    {"mg_ce_8_final", "1366x800", 644, 541, 0x40e050, 16, "the middle ring's sector at its middle angle"},
    {"mg_ce_8_final", "1024x768", 644 - 171, 541, 0x40e050, 16, "the middle ring's sector at its middle angle"},
    {"mg_ce_8_final", "1366x800", 735, 100, 0x6f1c2a, 16, "curtain 1"},
    {"mg_ce_8_final", "1024x768", 735 - 171, 100, 0x6f1c2a, 16, "curtain 1"},
    {"mg_ce_8_final", "1366x800", 640, 100, 0x6f1c2a, 16, "curtain 2"},
    {"mg_ce_8_final", "1024x768", 640 - 171, 100, 0x6f1c2a, 16, "curtain 2"},
    {"mg_ce_8_final", "1366x800", 1073, 520, 0x8a6a40, 16, "the staff"},
    {"mg_ce_8_final", "1024x768", 1073 - 171, 520, 0x8a6a40, 16, "the staff"},
    // The plates' window: a part waiting in its place, and under the pointer a part lit while the others glow green;
    // on the ruler the close-up's frame holds (the window's own pictures lie inside it).
    {"mg_1_plates_waiting", "1366x800", 466, 411, 0x877559, 16, "a part in its place"},
    {"mg_1_plates_waiting", "1024x768", 466 - 171, 411, 0x877559, 16, "a part in its place"},
    {"mg_1_plates_play_hover", "1366x800", 670, 156, 0xd7cb92, 16, "the part under the pointer, lit"},
    {"mg_1_plates_play_hover", "1024x768", 670 - 171, 156, 0xd7cb92, 16, "the part under the pointer, lit"},
    {"mg_1_plates_play_hover", "1366x800", 466, 220, 0x71d488, 16, "a part glowing green"},
    {"mg_1_plates_play_hover", "1024x768", 466 - 171, 220, 0x71d488, 16, "a part glowing green"},
    {"mg_1_plates_ruler", "1366x800", 683, 45, 0x6a5030, 12, "the close-up frame's top edge"},
    {"mg_1_plates_ruler", "1024x768", 683 - 171, 45, 0x6a5030, 12, "the close-up frame's top edge"},
    {"mg_1_plates_ruler", "1366x800", 600, 218, 0xd8b46a, 16, "the ruler in the open box"},
    {"mg_1_plates_ruler", "1024x768", 600 - 171, 218, 0xd8b46a, 16, "the ruler in the open box"},
    // The hex board: the head beside it and the board's glow, a piece on it, whose colours change as it deadlocks and
    // is solved.
    {"mg_2_hex_play", "1366x800", 185, 420, 0x6a6a7a, 12, "the head"},
    {"mg_2_hex_play", "1024x768", 185 - 171, 420, 0x6a6a7a, 12, "the head"},
    {"mg_2_hex_play", "1366x800", 680, 280, 0xff986b, 24, "a piece in the red glow"},
    {"mg_2_hex_play", "1024x768", 680 - 171, 280, 0xff986b, 24, "a piece in the red glow"},
    {"mg_2_hex_deadlock", "1366x800", 680, 280, 0xf38964, 24, "the piece fading with the glow"},
    {"mg_2_hex_deadlock", "1024x768", 680 - 171, 280, 0xf38964, 24, "the piece fading with the glow"},
    {"mg_2_hex_solved", "1366x800", 680, 280, 0x95abcf, 24, "the solved board's light"},
    {"mg_2_hex_solved", "1024x768", 680 - 171, 280, 0x95abcf, 24, "the solved board's light"},
    // The gate opened: its back in the light.
    {"mg_4_runes_opened", "1366x800", 1100, 200, 0xa0b684, 16, "the opened gate's back"},
    {"mg_4_runes_opened", "1024x768", 1100 - 171, 200, 0xa0b684, 16, "the opened gate's back"},
    // The clock: the moon ring and the minute hand while pieces are looked for, a piece on its slot, the lit moon and
    // the watch hands.
    {"mg_5_clock_find", "1366x800", 683, 60, 0x3a3a58, 12, "the moon ring"},
    {"mg_5_clock_find", "1024x768", 683 - 171, 60, 0x3a3a58, 12, "the moon ring"},
    {"mg_5_clock_find", "1366x800", 683, 400, 0xc8b070, 16, "the minute hand"},
    {"mg_5_clock_find", "1024x768", 683 - 171, 400, 0xc8b070, 16, "the minute hand"},
    {"mg_5_clock_swap", "1366x800", 762, 188, 0xc87a3a, 16, "a piece on its slot"},
    {"mg_5_clock_swap", "1024x768", 762 - 171, 188, 0xc87a3a, 16, "a piece on its slot"},
    {"mg_5_clock_dials", "1366x800", 683, 60, 0x8aa0d0, 16, "the top moon lit"},
    {"mg_5_clock_dials", "1024x768", 683 - 171, 60, 0x8aa0d0, 16, "the top moon lit"},
    {"mg_5_clock_hands", "1366x800", 683, 400, 0xa69048, 16, "the watch hands"},
    {"mg_5_clock_hands", "1024x768", 683 - 171, 400, 0xa69048, 16, "the watch hands"},
    {"mg_5_clock_hands", "1366x800", 520, 442, 0xc87a3a, 16, "a piece on its slot"},
    {"mg_5_clock_hands", "1024x768", 520 - 171, 442, 0xc87a3a, 16, "a piece on its slot"},
    // The tower's map, its parchment over the whole screen.
    {"mg_5_map_carry", "1366x800", 650, 150, 0xa99366, 16, "the map's parchment"},
    {"mg_5_map_carry", "1024x768", 650 - 171, 150, 0xa99366, 16, "the map's parchment"},
    {"mg_5_map_wrong", "1366x800", 650, 150, 0xa99366, 16, "the map's parchment"},
    {"mg_5_map_wrong", "1024x768", 650 - 171, 150, 0xa99366, 16, "the map's parchment"},
    {"mg_5_map_arrow", "1366x800", 650, 150, 0xa99366, 16, "the map's parchment"},
    {"mg_5_map_arrow", "1024x768", 650 - 171, 150, 0xa99366, 16, "the map's parchment"},
    // The swords' window: a sword, and the rolling bar's face (the fourth, then the first once the doors are open).
    {"mg_5_swords_play", "1366x800", 683, 150, 0xa8b0c0, 16, "a sword"},
    {"mg_5_swords_play", "1024x768", 683 - 171, 150, 0xa8b0c0, 16, "a sword"},
    {"mg_5_swords_play", "1366x800", 500, 400, 0xb8a046, 16, "the bar's face"},
    {"mg_5_swords_play", "1024x768", 500 - 171, 400, 0xb8a046, 16, "the bar's face"},
    {"mg_5_swords_rolling", "1366x800", 500, 400, 0xb8a046, 16, "the bar mid-turn"},
    {"mg_5_swords_rolling", "1024x768", 500 - 171, 400, 0xb8a046, 16, "the bar mid-turn"},
    {"mg_5_swords_open", "1366x800", 870, 400, 0xb84646, 16, "the bar's first face"},
    {"mg_5_swords_open", "1024x768", 870 - 171, 400, 0xb84646, 16, "the bar's first face"},
    {"mg_5_swords_open", "1366x800", 683, 500, 0xa8b0c0, 16, "a sword"},
    {"mg_5_swords_open", "1024x768", 683 - 171, 500, 0xa8b0c0, 16, "a sword"},
    // The stories: the street's counter with its first two slots lit (the
    // third dark) and the first crystal's patch gone while the second's
    // stays; the boulevard's arrow over its rolling text, level 1's bags
    // beside it; the healer's counter with its four slots lit and level 1's
    // front and people dropping away.
    {"mg_15_story", "1366x800", 548, 683, 0xffffa7, 24, "the first slot lit"},
    {"mg_15_story", "1024x768", 548 - 171, 683, 0xffffa7, 24, "the first slot lit"},
    {"mg_15_story", "1366x800", 560, 738, 0xffffac, 24, "the second slot lit"},
    {"mg_15_story", "1024x768", 560 - 171, 738, 0xffffac, 24, "the second slot lit"},
    {"mg_15_story", "1366x800", 745, 672, 0x5a4630, 12, "the third slot dark"},
    {"mg_15_story", "1024x768", 745 - 171, 672, 0x5a4630, 12, "the third slot dark"},
    {"mg_15_story", "1366x800", 568, 359, 0x413623, 8, "the picture where the first patch lay"},
    {"mg_15_story", "1024x768", 568 - 171, 359, 0x413623, 8, "the picture where the first patch lay"},
    {"mg_15_story", "1366x800", 540, 540, 0x4a4036, 8, "the second patch"},
    {"mg_15_story", "1024x768", 540 - 171, 540, 0x4a4036, 8, "the second patch"},
    {"mg_16_story", "1366x800", 620, 600, 0x5a7a3a, 16, "the arrow"},
    {"mg_16_story", "1024x768", 620 - 171, 600, 0x5a7a3a, 16, "the arrow"},
    {"mg_16_story", "1366x800", 922, 306, 0xffd860, 16, "a bag of level 1"},
    {"mg_16_story", "1024x768", 922 - 171, 306, 0xffd860, 16, "a bag of level 1"},
    {"mg_16_story", "1366x800", 285, 640, 0xe8dcb8, 12, "the scroll at the window's top left"},
    {"mg_19_story", "1366x800", 538, 675, 0xffeeff, 24, "the first slot lit"},
    {"mg_19_story", "1024x768", 538 - 171, 675, 0xffeeff, 24, "the first slot lit"},
    {"mg_19_story", "1366x800", 740, 729, 0xfce7ff, 24, "the fourth slot lit"},
    {"mg_19_story", "1024x768", 740 - 171, 729, 0xfce7ff, 24, "the fourth slot lit"},
    {"mg_19_story", "1366x800", 264, 330, 0x9a56bf, 16, "level 1's front dropping"},
    {"mg_19_story", "1024x768", 264 - 171, 330, 0x9a56bf, 16, "level 1's front dropping"},
    {"mg_19_story", "1366x800", 270, 540, 0xbf56bd, 16, "level 1's people dropping"},
    {"mg_19_story", "1024x768", 270 - 171, 540, 0xbf56bd, 16, "level 1's people dropping"},
    {"mg_ce_7_story_text", "1366x800", 640, 580, 0x8a6a3a, 16, "the arrow"},
    {"mg_ce_7_story_text", "1024x768", 640 - 171, 580, 0x8a6a3a, 16, "the arrow"},
    {"mg_ce_7_story_text", "1366x800", 700, 740, 0xe8d8b4, 12, "the scroll under the text"},
    {"mg_ce_7_story_text", "1024x768", 700 - 171, 740, 0xe8d8b4, 12, "the scroll under the text"},
    {"mg_ce_7_story_text", "1366x800", 1075, 129, 0xffd860, 16, "a cock of picture 2"},
    {"mg_ce_7_story_text", "1024x768", 1075 - 171, 129, 0xffd860, 16, "a cock of picture 2"},
    {"mg_ce_7_story_text", "1366x800", 860, 120, 0x201810, 12, "the hand over the first cock"},
    {"mg_ce_7_story_text", "1024x768", 860 - 171, 120, 0x201810, 12, "the hand over the first cock"},
    {"mg_ce_7_story_search", "1366x800", 566, 683, 0xffffc5, 24, "the first slot lit"},
    {"mg_ce_7_story_search", "1024x768", 566 - 171, 683, 0xffffc5, 24, "the first slot lit"},
    {"mg_ce_7_story_search", "1366x800", 578, 740, 0xffffc5, 24, "the second slot lit"},
    {"mg_ce_7_story_search", "1024x768", 578 - 171, 740, 0xffffc5, 24, "the second slot lit"},
    {"mg_ce_7_story_search", "1366x800", 786, 682, 0x4a3a2a, 12, "the third slot dark"},
    {"mg_ce_7_story_search", "1024x768", 786 - 171, 682, 0x4a3a2a, 12, "the third slot dark"},
    {"mg_ce_7_story_search", "1366x800", 640, 660, 0xffffca, 24, "the shields' icon"},
    {"mg_ce_7_story_search", "1024x768", 640 - 171, 660, 0xffffca, 24, "the shields' icon"},
    {"mg_ce_7_story_search", "1366x800", 206, 470, 0x201810, 12, "the stone moved aside"},
    {"mg_ce_7_story_search", "1024x768", 206 - 171, 470, 0x201810, 12, "the stone moved aside"},
    {"mg_ce_7_story_search", "1366x800", 565, 355, 0x201810, 12, "the veil over the second shield"},
    {"mg_ce_7_story_search", "1024x768", 565 - 171, 355, 0x201810, 12, "the veil over the second shield"},
    // The front end's other screens: the tutorial's windows, the credits' clip behind the roll, the teaser's slide,
    // the carousel's middle game and the touch platforms' menu and rating prompt.
    {"tutorial_ask", "1366x800", 683, 300, 0x4a5a7c, 12, "the question's window"},
    {"tutorial_ask", "1024x768", 683 - 171, 300, 0x4a5a7c, 12, "the question's window"},
    {"tutorial_step_small", "1366x800", 560, 350, 0x2c3a5a, 12, "the step's window"},
    {"tutorial_step_small", "1024x768", 560 - 171, 350, 0x2c3a5a, 12, "the step's window"},
    {"tutorial_step_inventory", "1366x800", 560, 350, 0x2c3a5a, 12, "the step's window"},
    {"tutorial_step_inventory", "1024x768", 560 - 171, 350, 0x2c3a5a, 12, "the step's window"},
    // The tip's Skip stands clear of its last line and inside its window.
    {"tutorial_step_inventory", "1366x800", 720, 332, 0x2c3a5a, 12, "the window between the text and Skip"},
    {"tutorial_step_inventory", "1024x768", 720 - 171, 332, 0x2c3a5a, 12, "the window between the text and Skip"},
    {"tutorial_step_inventory", "1366x800", 720, 388, 0x2c3a5a, 12, "the window below Skip"},
    {"tutorial_step_inventory", "1024x768", 720 - 171, 388, 0x2c3a5a, 12, "the window below Skip"},
    {"credits_rolling", "1366x800", 250, 250, 0x5d62a5, 30, "the clip's left"},
    {"credits_rolling", "1024x768", 250 - 171, 250, 0x5d62a5, 30, "the clip's left"},
    {"credits_rolling", "1366x800", 1100, 600, 0x7a2b51, 30, "the clip's right"},
    {"credits_rolling", "1024x768", 1100 - 171, 600, 0x7a2b51, 30, "the clip's right"},
    // The top band holds the credits' own logo (x 430) with the edition badge
    // it carries, both faded in: nothing under them shows through.
    {"credits_rolling", "1366x800", 460, 75, 0x8a6ab0, 12, "the logo's left in the band"},
    {"credits_rolling", "1024x768", 460 - 171, 75, 0x8a6ab0, 12, "the logo's left in the band"},
    {"credits_rolling", "1366x800", 650, 80, 0xb08a3a, 12, "the logo's edition badge"},
    {"credits_rolling", "1024x768", 650 - 171, 80, 0xb08a3a, 12, "the logo's edition badge"},
    {"survey_teaser", "1366x800", 600, 400, 0x2f465d, 16, "the teaser's slide"},
    {"survey_teaser", "1024x768", 600 - 171, 400, 0x2f465d, 16, "the teaser's slide"},
    {"carousel_rest", "1366x800", 683, 400, 0x71889f, 24, "the middle game's card"},
    {"carousel_rest", "1024x768", 683 - 171, 400, 0x71889f, 24, "the middle game's card"},
    {"carousel_turning", "1366x800", 683, 400, 0x3f566d, 24, "the card turning"},
    {"carousel_turning", "1024x768", 683 - 171, 400, 0x3f566d, 24, "the card turning"},
    {"touch_main_menu", "1366x800", 683, 150, 0x334f41, 16, "the touch menu's back"},
    {"touch_main_menu", "1024x768", 683 - 171, 150, 0x334f41, 16, "the touch menu's back"},
    {"touch_rating", "1366x800", 683, 300, 0x4e7a5a, 12, "the rate button"},
    {"touch_rating", "1024x768", 683 - 171, 300, 0x4e7a5a, 12, "the rate button"},
    {"touch_rating", "1366x800", 400, 200, 0x5a5a7a, 12, "the prompt's words"},
    {"touch_rating", "1024x768", 400 - 171, 200, 0x5a5a7a, 12, "the prompt's words"},
};

// A colour 0xRRGGBB expected somewhere in a rectangle of both pictures, for
// what has no fixed pixel; x is the whole screen's (x - 171 in the narrow view).
struct Search {
    const char *shot;
    int x, y, width, height;
    uint32_t rgb;
    int tolerance;
    const char *what;
};

constexpr Search kSearches[] = {
    {"profile_create_taken", 419, 444, 527, 49, 0xff5c09, 40, "the orange note under the taken name"},
    // The embers are scattered at random, but some are always bright over the brazier.
    {"ritual_room_glow", 960, 300, 200, 220, 0xffc04c, 40, "an ember rising from the brazier"},
};

bool FoundIn(const Picture &picture, const Search &search, int left)
{
    for (int y = search.y; y < search.y + search.height; ++y)
        for (int x = left; x < left + search.width; ++x)
            if (Near(picture.At(x, y), search.rgb, search.tolerance))
                return true;
    return false;
}

std::vector<std::string> ShotNames()
{
    std::vector<std::string> names;
    for (const gallery::Shot &shot : gallery::Shots())
        names.push_back(shot.name);
    return names;
}

void CheckPictures(const fs::path &out, const std::string &shot)
{
    for (const Geometry &geometry : kGeometries) {
        const std::string name = shot + "_" + geometry.suffix;
        SCOPED_TRACE(name);
        const Picture picture = ReadPicture(out / (name + ".png"));
        ASSERT_TRUE(picture.read);
        ASSERT_EQ(picture.image.width, geometry.width);
        ASSERT_EQ(picture.image.height, geometry.height);
        EXPECT_FALSE(picture.Flat());
        for (const Probe &probe : kProbes) {
            if (probe.shot != shot || probe.geometry != std::string(geometry.suffix))
                continue;
            const uint32_t pixel = picture.At(probe.x, probe.y);
            EXPECT_TRUE(Near(pixel, probe.rgb, probe.tolerance))
                << probe.what << " at (" << probe.x << ", " << probe.y << ") is " << std::hex << Rgb(pixel);
        }
        for (const Search &search : kSearches)
            if (search.shot == shot)
                EXPECT_TRUE(FoundIn(picture, search, geometry.width == 1366 ? search.x : search.x - 171))
                    << search.what;
    }
}

// Every stage name the game pushes.
const wchar_t *const kGameScreens[] = {
    L"Logo",          L"MainMenu",         L"ChapterMenu",    L"VoiceChoice", L"CreateProfile",  L"ProfilesMenu",
    L"GameModeMenu",  L"Options",          L"GameMenu",       L"MessageBox",  L"QuitConfirmation", L"TutorialAsk",
    L"Tutorial",      L"Credits",          L"Survey",         L"MoreGames",   L"Rating",         L"HudGoalsDialog",
    L"HintTeleport",  L"Map",              L"Guide",          L"Extras",      L"Collections",    L"Achievement",
    L"OwlDialog",     L"SearchBonusItem",  L"MinigameHelp",   L"VideoPlayer", L"Game",
    L"Editor",
};

} // namespace

TEST(ScreenGallery, EveryShotWritesBothPicturesAndShowsWhatItSetsUp)
{
    testsupport::TempDir out;
    EXPECT_EQ(gallery_test::RunGallery(out.path()), 0);
    for (const std::string &shot : ShotNames()) {
        SCOPED_TRACE(shot);
        CheckPictures(out.path(), shot);
    }
}

// The same pictures on the Direct3D 9 renderer, read back through its
// back-buffer capture.
TEST(ScreenGallery, RunsOnTheDirect3D9Renderer)
{
    for (const char *shot : {"main_menu", "take_effect", "mg_2_hex_play"}) {
        SCOPED_TRACE(shot);
        testsupport::TempDir out;
        ASSERT_EQ(gallery_test::RunGallery(out.path(), {"--renderer", "d3d9", "--only", shot}), 0);
        CheckPictures(out.path(), shot);
    }
}

// The game's screens, and every minigame of the hand-over table.
TEST(ScreenGallery, EveryScreenHasAShot)
{
    std::set<std::wstring> shown;
    for (const gallery::Shot &shot : gallery::Shots())
        shown.insert(shot.screen);
    std::vector<std::wstring> screens(std::begin(kGameScreens), std::end(kGameScreens));
    for (const Game::MinigameHandOver &row : Game::MinigameHandOvers())
        screens.push_back(row.id);
    for (const std::wstring &screen : screens)
        EXPECT_TRUE(shown.count(screen)) << "no shot shows " << std::string(screen.begin(), screen.end());
}

// A probe of a shot the table lacks would never be looked at.
TEST(ScreenGalleryProbes, EachBelongsToAShotOfTheTable)
{
    const std::vector<std::string> names = ShotNames();
    for (const Probe &probe : kProbes)
        EXPECT_NE(std::find(names.begin(), names.end(), probe.shot), names.end()) << probe.shot;
    for (const Search &search : kSearches)
        EXPECT_NE(std::find(names.begin(), names.end(), search.shot), names.end()) << search.shot;
}
