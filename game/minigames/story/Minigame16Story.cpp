/*
 * Runs the boulevard's story on the shared story machine with its own table and its own ending.
 * The closing state sends the reward along a timed flight, while a load that lands on the final
 * click puts it straight at the flight's end. Both paths must leave the reward in the same place
 * and at the same angle, since the click and the hint work from the sprite itself.
 */
#include "game/minigames/story/Minigame16Story.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/game/minigame/minigame_screen.h"
#include "game/minigames/story/boulevard_story_levels.h"

namespace Game {

const StoryGameRules &Minigame16Story::Rules()
{
    // A saved game without a GameState key counts as state 4, level 1 in play. The zero in outroMs
    // makes level 2's outro keep the time its state was entered with. With no music of its own,
    // showing and hiding leave the scene's music alone, but the closing picture still switches it
    // to "empty".
    static const StoryGameRules rules{
        .back = L"IMAGE_16_BOULEVAR_MG1_BACK",
        .overlay = L"IMAGE_16_BOULEVAR_MG1_PATCH",
        .counterBack = L"IMAGE_16_BOULEVAR_MG1_COUNTER_BACK",
        .counterSlots = boulevard::kCounterSlots,
        .counterIcons = boulevard::kCounterIcons,
        .scrollTile = L"IMAGE_16_BOULEVAR_MG1_TEXT_BACK_TEXT",
        .window = {280, 626, 770, 145},
        .scroll = {.labelWidth = 600, .tileInset = 0, .restBelow = 40},
        .arrowImages = L"IMAGE_16_BOULEVAR_MG1_BTN",
        .arrowX = 575,
        .arrowY = 570,
        .helpHeader = L"STR_MG_16_STORY_HEADER",
        .helpDescription = L"STR_MG_16_STORY_DESC",
        .texts = {L"TXT_MG_16_TXT_1", L"TXT_MG_16_TXT_2", L"TXT_MG_16_TXT_3", L"TXT_MG_16_TXT_4", L"TXT_MG_16_TXT_5"},
        .voices = {L"s_16_mg_txt_1", L"s_16_mg_txt_2", L"s_16_mg_txt_3", L"s_16_mg_txt_4", L"s_16_mg_txt_5"},
        .textMs = {13500, 7700, 16100, 18700, 17500},
        .outSounds = {L"s_16_mg1_1_out", L"s_16_mg1_2_out", L"s_16_mg1_3_out", L"s_16_mg1_4_out"},
        .outroMs = {3000, 0, 3000, 3000},
        .playActions = {L"S_16_BOULEVAR.mg.change1", L"S_16_BOULEVAR.mg.change2", L"S_16_BOULEVAR.mg.change3"},
        .finalAction = L"S_16_BOULEVAR.mg.change4",
        .exitAction = L"S_16_BOULEVAR.mask_mg1.exit",
        .levels = boulevard::kLevels,
        .ownSprites = boulevard::kOwnSprites,
        .finalTarget = boulevard::kReward,
        .hintShiftY = -100,
        .covers = boulevard::kCovers,
        // Open to the right: it clips at the top, the bottom and the left.
        .clip = {148, 48, 7034, 579},
        .music = nullptr,
        .closingStopsMusic = true,
        .savedStateDefault = 4,
        .waitsBeforeStart = true,
    };
    return rules;
}

Minigame16Story::Minigame16Story(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                 const std::wstring &id)
    : MinigameStory(manager, dataFile, id, Rules())
{
}

void Minigame16Story::StartClosingPicture()
{
    PlaySoundAt(L"s_16_mg1_4_end", QVGame::CurrentMinigameScreen().width / 2);
    // The steps follow each other: 700 ms of flight, then 300 ms of turning to angle 0, 1000 ms in
    // all. FinalTarget is used unchecked, so the table's finalTarget must name a row of
    // ownSprites.
    auto *flight = new QVCommon::FxSpriteActionSequence;
    flight->AddAction(new QVCommon::FxSpriteActionMoveTo(boulevard::kRewardX, boulevard::kRewardY, 700, false));
    flight->AddAction(new QVCommon::FxSpriteActionRotateTo(0.0f, false, 300));
    FinalTarget()->RunAction(flight);
}

void Minigame16Story::ShowFinalTarget()
{
    QVCommon::CFxSprite *reward = FinalTarget();
    // These are the end values of the flight in StartClosingPicture; a change to its goal or angle
    // belongs here too.
    reward->SetPosition(boulevard::kRewardX, boulevard::kRewardY);
    reward->SetAngle(0.0f);
    reward->SetAlpha(1.0f);
}

void Minigame16Story::DrawGame(QVCommon::Graphics *g, int alpha)
{
    // The reward goes in as the sprite drawn over the overlay, outside the clip, so that neither
    // the frame nor the clip hides part of it on its way in.
    DrawOverClosingPicture(g, alpha, nullptr, FinalTarget());
}

} // namespace Game
