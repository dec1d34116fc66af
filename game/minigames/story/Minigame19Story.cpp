/*
 * Runs the healer's house story on the shared story machine, adding a table and a short closing
 * movement. The closing picture is level 5 of the table, and its men are drawn again above the own
 * sprites, so moving them aside is what bares the reward. The step is started by the closing state
 * and timed by its own action.
 */
#include "game/minigames/story/Minigame19Story.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "game/minigames/story/healer_story_levels.h"

namespace Game {

namespace {

constexpr int kMenStep = 150;
constexpr int kMenStepMs = 500;

} // namespace

const StoryGameRules &Minigame19Story::Rules()
{
    // The null actions are skipped when levels 2 to 4 and the final click are entered. Levels 1
    // and 2 have a zero in outroMs, so their outros keep the time the state was entered with. A
    // missing GameState key loads as state 4.
    static const StoryGameRules rules{
        .back = L"IMAGE_19_HEALER_HOUSE_MG_BACK",
        .overlay = L"IMAGE_19_HEALER_HOUSE_MG_PATCH",
        .counterBack = L"IMAGE_19_HEALER_HOUSE_MG_COUNTER_BACK",
        .counterSlots = healer::kCounterSlots,
        .counterIcons = healer::kCounterIcons,
        .scrollTile = L"IMAGE_19_HEALER_HOUSE_MG_TEXT_BACK_TEXT",
        .window = {280, 655, 770, 140},
        .scroll = {.labelWidth = 610, .labelScale = 0.95f, .firstOffsetX = 345, .firstOffsetY = 650, .restBelow = 0},
        .arrowImages = L"IMAGE_19_HEALER_HOUSE_MG_BTN",
        .arrowX = 575,
        .arrowY = 570,
        .helpHeader = L"STR_MG_19_STORY_HEADER",
        .helpDescription = L"STR_MG_19_STORY_DESC",
        .texts = {L"TXT_MG_19_TXT_1", L"TXT_MG_19_TXT_2", L"TXT_MG_19_TXT_3", L"TXT_MG_19_TXT_4", L"TXT_MG_19_TXT_5"},
        .voices = {L"s_19_mg_txt_1", L"s_19_mg_txt_2", L"s_19_mg_txt_3", L"s_19_mg_txt_4", L"s_19_mg_txt_5"},
        .textMs = {22000, 13600, 10700, 20000, 15500},
        .outSounds = {L"s_19_mg_1_out", L"s_19_mg_2_out", L"s_19_mg_3_out", L"s_19_mg_4_out"},
        .outroMs = {0, 0, 2500, 2500},
        .playActions = {nullptr, nullptr, nullptr},
        .finalAction = nullptr,
        .exitAction = L"S_19_HEALER_HOUSE.mask_box.exit",
        .levels = healer::kLevels,
        .ownSprites = healer::kOwnSprites,
        .finalTarget = healer::kReward,
        .hintShiftY = 0,
        .covers = healer::kCovers,
        .clip = {159, 29, 1028, 606},
        .music = nullptr,
        .closingStopsMusic = false,
        .savedStateDefault = 4,
        .waitsBeforeStart = false,
    };
    return rules;
}

Minigame19Story::Minigame19Story(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                 const std::wstring &id)
    : MinigameStory(manager, dataFile, id, Rules())
{
}

void Minigame19Story::StartClosingPicture()
{
    QVCommon::CFxSprite *men = Piece(5, healer::kMen);
    float x = 0.0f, y = 0.0f;
    // The goal is absolute, so the step is added to the place read here: men at x 500 go to 650 in
    // half a second. The same x places the sound.
    men->GetPosition(&x, &y);
    PlaySoundAt(L"s_19_mg_5_men", static_cast<int>(x));
    men->RunAction(new QVCommon::FxSpriteActionMoveTo(x + kMenStep, y, kMenStepMs, false));
}

void Minigame19Story::ShowFinalTarget()
{
    FinalTarget()->SetAlpha(1.0f);
}

void Minigame19Story::DrawGame(QVCommon::Graphics *g, int alpha)
{
    // The men are passed as the sprite over the closing picture and not as the one over the
    // overlay, so they stay inside the clip and below the levels that have not left yet.
    DrawOverClosingPicture(g, alpha, Piece(5, healer::kMen), nullptr);
}

} // namespace Game
