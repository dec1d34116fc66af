/*
 * Supplies the street's rule table to the shared story machine and replaces the parts of its
 * ending that the table does not cover. Entering an outro state calls StartOutro, which for the
 * last level rearranges the pieces in place; the closing state later calls StartClosingPicture,
 * which moves the spirit aside and fades the own sprites in. A load that lands on the final click
 * calls ShowFinalTarget first. The overrides pick pieces by row number, so they depend on the
 * order of level 4's table.
 */
#include "game/minigames/story/Minigame15Story.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/game/minigame/minigame_screen.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/story/CStoryScrollText.h"
#include "game/minigames/story/street_story_levels.h"

namespace Game {

namespace {

constexpr int kStreetSpiritGlow = 8;
constexpr int kStreetFirstSpirit = 9;
constexpr int kStreetSecondSpirit = 10;
constexpr int kStreetChains = 2;
constexpr int kStreetDoorPatch = 1;
constexpr int kStreetQuickFadeMs = 300;

struct StreetCrystalPlace {
    int sprite;
    int x;
    int y;
};
// Where level 4's crystals settle once it is complete.
const StreetCrystalPlace kStreetCrystalPlaces[] = {{11, 254, 297}, {13, 798, 254}, {4, 362, 242},
                                       {15, 1038, 364}, {16, 1003, 262}, {18, 200, 354}};

// The steps run in list order, so a wait placed between two fades sets when the later one starts.
QVCommon::FxSpriteActionSequence *StreetSequence(std::initializer_list<QVCommon::IFxSpriteActionBase *> actions)
{
    auto *sequence = new QVCommon::FxSpriteActionSequence;
    for (QVCommon::IFxSpriteActionBase *action : actions)
        sequence->AddAction(action);
    return sequence;
}

QVCommon::IFxSpriteActionBase *StreetWait(int ms)
{
    return new QVCommon::FxSpriteActionWait(ms);
}

QVCommon::IFxSpriteActionBase *StreetFade(float alpha, int ms)
{
    return new QVCommon::FxSpriteActionFadeTo(alpha, ms);
}

} // namespace

const StoryGameRules &Minigame15Story::Rules()
{
    // Built on the first call and kept until the program ends. The zero in outroMs lets level 4's
    // outro keep the time its state was entered with, and the empty counter lists leave the
    // counter's own child sprites in place.
    static const StoryGameRules rules{
        .back = L"IMAGE_15_STREET_MG_BACK",
        .overlay = L"IMAGE_15_STREET_MG_PATCH",
        .counterBack = L"IMAGE_15_STREET_MG_COUNTER_BACK",
        .counterSlots = {},
        .counterIcons = {},
        .scrollTile = L"IMAGE_15_STREET_MG_TEXT_BACK_TEXT",
        .window = {284, 626, 770, 145},
        .scroll = {},
        .arrowImages = L"IMAGE_15_STREET_MG_BTN",
        .arrowX = 575,
        .arrowY = 560,
        .helpHeader = L"STR_MG_15_STORY_HEADER",
        .helpDescription = L"STR_MG_15_STORY_DESC",
        .texts = {L"TXT_MG_15_TXT_1", L"TXT_MG_15_TXT_2", L"TXT_MG_15_TXT_3", L"TXT_MG_15_TXT_4", L"TXT_MG_15_TXT_5"},
        .voices = {L"s_15_mg_txt_1", L"s_15_mg_txt_2", L"s_15_mg_txt_3", L"s_15_mg_txt_4", L"s_15_mg_txt_5"},
        .textMs = {10500, 11000, 13000, 12400, 10000},
        .outSounds = {L"s_15_mg_1_out", L"s_15_mg_2_out", L"s_15_mg_3_out", L"s_15_mg_4_out"},
        .outroMs = {2700, 3000, 2400, 0},
        .playActions = {L"S_15_STREET.mg.change1", L"S_15_STREET.mg.change2", L"S_15_STREET.mg.change3"},
        .finalAction = L"S_15_STREET.mg.change4",
        .exitAction = L"S_15_STREET.mask_mg.exit",
        .levels = street::kLevels,
        .ownSprites = street::kClosingSprites,
        .finalTarget = street::kRingLock,
        .hintShiftY = 0,
        .covers = street::kCovers,
        .clip = {190, 22, 957, 593},
        .music = L"music_15_mg",
        .closingStopsMusic = true,
        .savedStateDefault = 0,
        .waitsBeforeStart = true,
    };
    return rules;
}

Minigame15Story::Minigame15Story(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                 const std::wstring &id)
    : MinigameStory(manager, dataFile, id, Rules())
{
}

void Minigame15Story::StartOutro(int level)
{
    // Level 4 goes past this branch because its picture stays on screen and serves as the closing
    // one.
    if (level < kLevels) {
        MinigameStory::StartOutro(level);
        return;
    }
    FadeSprite(Piece(4, kStreetChains), 0.0f, kStreetQuickFadeMs);
    FadeSprite(Piece(4, kStreetDoorPatch), 0.0f, kStreetQuickFadeMs);
    // Only a piece's first child is lit, from 1500 to 1800 ms; pieces without a child are passed
    // over.
    for (auto &piece : LevelSprites(4))
        if (!piece->children.empty() && piece->children.front())
            piece->children.front()->RunAction(StreetSequence({StreetWait(1500), StreetFade(1.0f, kStreetQuickFadeMs)}));
    // The two spirits change over: the first fades in from 400 to 700 ms, holds until 1000 and is
    // gone by 1300, while the second fades in from 1000 to 1300. A changed wait in one sequence
    // needs the same change in the other.
    Piece(4, kStreetFirstSpirit)
        ->RunAction(StreetSequence({StreetWait(400), StreetFade(1.0f, kStreetQuickFadeMs), StreetWait(300), StreetFade(0.0f, kStreetQuickFadeMs)}));
    Piece(4, kStreetSecondSpirit)->RunAction(StreetSequence({StreetWait(1000), StreetFade(1.0f, kStreetQuickFadeMs)}));
    // One round takes 1500 + 1000 + 1500 + 1000 = 5000 ms. It starts at 1300 ms, when the second
    // spirit is fully in, and sinks to 0.7 so that the glow never goes out between rounds.
    auto *glow = new QVCommon::FxSpriteActionLoop(99999);
    glow->AddAction(StreetFade(1.0f, 1500));
    glow->AddAction(StreetWait(1000));
    glow->AddAction(StreetFade(0.7f, 1500));
    glow->AddAction(StreetWait(1000));
    Piece(4, kStreetSpiritGlow)->RunAction(StreetSequence({StreetWait(1300), glow}));
    for (const StreetCrystalPlace &place : kStreetCrystalPlaces)
        Piece(4, place.sprite)
            ->RunAction(StreetSequence({StreetWait(1500), new QVCommon::FxSpriteActionMoveTo(static_cast<float>(place.x),
                                                                                  static_cast<float>(place.y), 500,
                                                                                  false)}));
}

void Minigame15Story::StartClosingPicture()
{
    PlaySoundAt(L"s_15_mg_end", QVGame::CurrentMinigameScreen().width / 2);
    FadeSprite(Piece(4, kStreetSpiritGlow), 0.0f, kStreetQuickFadeMs);
    FadeSprite(Piece(4, kStreetSecondSpirit), 0.0f, kStreetQuickFadeMs);
    QVCommon::CFxSprite *spirit = Piece(4, kStreetFirstSpirit);
    float x = 0.0f, y = 0.0f;
    // The move takes an absolute goal, so the present place is read first: a spirit at x 600 goes
    // to 350 at the same height.
    spirit->GetPosition(&x, &y);
    spirit->RunAction(StreetSequence({StreetFade(1.0f, kStreetQuickFadeMs), StreetWait(300),
                                new QVCommon::FxSpriteActionMoveTo(x - 250.0f, y, 500, false)}));
    // The spirit needs 300 + 300 + 500 = 1100 ms to step aside, so the wait of 1200 keeps these
    // sprites back until it has stopped.
    for (QVCommon::CFxSprite *sprite : Sprites)
        if (sprite)
            sprite->RunAction(StreetSequence({StreetWait(1200), StreetFade(1.0f, kStreetQuickFadeMs)}));
}

void Minigame15Story::ShowFinalTarget()
{
    // Sets at once the alpha that the closing picture's fades end on, because a load into the
    // final click does not play them.
    for (QVCommon::CFxSprite *sprite : Sprites)
        if (sprite)
            sprite->SetAlpha(1.0f);
}

void Minigame15Story::DrawGame(QVCommon::Graphics *g, int alpha)
{
    if (!g)
        return;
    const float a = static_cast<float>(alpha) / 255.0f;
    back->DrawWithAlpha(g, true, a);
    // State 17 is level 3's outro, when the picture beneath first comes into view. Level 4 is
    // drawn from here to the end of the game, past the range that LevelShown gives it.
    if (GameState >= 17)
        DrawLevel(g, 4, a);
    for (QVCommon::CFxSprite *sprite : Sprites)
        if (sprite)
            sprite->DrawWithAlpha(g, true, a);
    g->SetClipRectR(GetRules().clip, true);
    // Going from the later level to the earlier one puts a leaving picture on top of the one it
    // uncovers, and the clip cuts off pieces that slide past the picture's edge.
    for (int level = 3; level >= 1; --level)
        if (LevelShown(level))
            DrawLevel(g, level, a);
    g->ClearClipRect();
    Scroll().Draw(g, a);
    DrawOverlay(g, alpha);
    DrawCounterAndArrow(g, a);
}

} // namespace Game
