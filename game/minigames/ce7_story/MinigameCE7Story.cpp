/*
 * Runs the bonus chapter's picture story on the shared story frame, adding a first step in which
 * the player puts the missing picture part in. While GameState is 0, clicks, pointer and hints are
 * handled here; later states go to the base class, which works from the table in Rules.
 * EnteredState adds this story's own effects and scene actions to single states. At the end the
 * patch, the closing picture and the scroll slide up together, and Load puts back the looks that
 * belong to a saved state.
 */
#include "game/minigames/ce7_story/MinigameCE7Story.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/CGameContainer.h"
#include "game/minigames/ce7_story/CStoryScrollTextCE7.h"
#include "game/minigames/ce7_story/ce7_story_levels.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/minigame_services.h"

namespace Game {

namespace {

constexpr int kSecretariatPatchX = 28;
constexpr int kSecretariatPatchY = 0;
// Levels count from 1, so this is the last row of secretariat::kLevels, with its single sprite as
// piece 0.
constexpr int kClosingPictureLevel = 5;
// Where the closing picture stands once it has slid away.
constexpr float kClosingPictureAwayX = 217.0f;
// The picture's table row has y 18, and the slide takes it up 500: 18 - 500 = -482.
constexpr float kClosingPictureAwayY = -482.0f;
// The scroll restored past its slide reaches its end at once.
constexpr int kScrollAwayAtOnceMs = 20;

int SecretariatCentreX()
{
    return QVGame::CurrentMinigameScreen().width / 2;
}

// Runs first to its end and then second, so the two durations add up.
QVCommon::FxSpriteActionSequence *PartSequence(QVCommon::IFxSpriteActionBase *first,
                                               QVCommon::IFxSpriteActionBase *second)
{
    auto *sequence = new QVCommon::FxSpriteActionSequence;
    sequence->AddAction(first);
    sequence->AddAction(second);
    return sequence;
}

// The target is reckoned from where the sprite stands now, so a second call would lift it by
// another kSlideUp.
void SlideUp(QVCommon::CFxSprite &sprite, int ms)
{
    float x = 0.0f, y = 0.0f;
    sprite.GetPosition(&x, &y);
    sprite.RunAction(new QVCommon::FxSpriteActionMoveTo(x, y - MinigameCE7Story::kSlideUp, ms, false));
}

} // namespace

// Built on the first call and kept for the rest of the run, so the reference handed to the base
// class stays valid. The tables it points to are constants in ce7_story_levels.h.
const StoryGameRules &MinigameCE7Story::Rules()
{
    static const StoryGameRules rules{
        .back = L"IMAGE_CE_7_SECRETARIAT_MG_BACK",
        .overlay = nullptr,
        .counterBack = L"IMAGE_CE_7_SECRETARIAT_MG_COUNTER_BACK",
        .counterSlots = secretariat::kCounterSlots,
        .counterIcons = secretariat::kCounterIcons,
        .scrollTile = L"IMAGE_CE_7_SECRETARIAT_MG_TEXT_BACK_TEXT",
        .window = {297, 615, 772, 150},
        .scroll = CStoryScrollTextCE7::kLayout,
        .arrowImages = L"IMAGE_CE_7_SECRETARIAT_MG_BTN",
        .arrowX = 595,
        .arrowY = 550,
        .helpHeader = L"STR_MG_CE_7_STORY_HEADER",
        .helpDescription = L"STR_MG_CE_7_STORY_DESC",
        .texts = {L"TXT_MG_CE_7_TXT_1", L"TXT_MG_CE_7_TXT_2", L"TXT_MG_CE_7_TXT_3", L"TXT_MG_CE_7_TXT_4",
                  L"TXT_MG_CE_7_TXT_5"},
        .voices = {L"ce_7_mg_txt_1", L"ce_7_mg_txt_2", L"ce_7_mg_txt_3", L"ce_7_mg_txt_4", L"ce_7_mg_txt_5"},
        .textMs = {16800, 18500, 17600, 16800, 18400},
        .outSounds = {L"ce_7_mg_1_out", L"ce_7_mg_2_out", L"ce_7_mg_3_out", L"ce_7_mg_4_out"},
        .outroMs = {2500, 2500, 2500, 0},
        .playActions = {L"CE_7_SECRETARIAT.picture.change1", L"CE_7_SECRETARIAT.picture.change2",
                        L"CE_7_SECRETARIAT.picture.change3"},
        .finalAction = L"CE_7_SECRETARIAT.picture.completion",
        .exitAction = L"CE_7_SECRETARIAT.picture.complete",
        .levels = secretariat::kLevels,
        .ownSprites = secretariat::kOwnSprites,
        .finalTarget = secretariat::kReward,
        .hintShiftY = 0,
        .covers = secretariat::kCovers,
        .clip = {199, 3, 972, 597},
        .music = nullptr,
        .closingStopsMusic = false,
        .savedStateDefault = 5,
        .waitsBeforeStart = true,
        .leadStates = 1,
        .closingReloadMs = 2000,
    };
    return rules;
}

MinigameCE7Story::MinigameCE7Story(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                   const std::wstring &id)
    : MinigameStory(manager, dataFile, id, Rules()),
      m_patch(MakeMinigameSprite(L"IMAGE_CE_7_SECRETARIAT_MG_PATCH", kSecretariatPatchX, kSecretariatPatchY, 1.0f))
{
    back->SetPosition(0, 0);
    auto scroll = std::make_unique<CStoryScrollTextCE7>(*this, Rules().scrollTile, Rules().window);
    // The plain pointer is taken before the move, which leaves the local one empty. It owns
    // nothing and is good only as long as the base keeps this scroll.
    m_scroll = scroll.get();
    UseScroll(std::move(scroll));
    // The glow under the pointer leads to the picture until the part is in.
    HoverGlowEnabled = true;
}

// Defined here, where CFxSprite's header is included, because destroying m_patch needs the
// complete type.
MinigameCE7Story::~MinigameCE7Story() = default;

void MinigameCE7Story::EnteredState(int state)
{
    switch (state) {
    case 1: {
        // With a GameTime of 600 the part fades in for 300 ms, then the part and the empty picture
        // fade out together for the other 300 and uncover the first level.
        const int half = GameTime / 2;
        Sprites[secretariat::kEmptyPicture]->RunAction(
            PartSequence(new QVCommon::FxSpriteActionWait(half), new QVCommon::FxSpriteActionFadeTo(0.0f, half)));
        Sprites[secretariat::kPicturePart]->RunAction(PartSequence(new QVCommon::FxSpriteActionFadeTo(1.0f, half),
                                                                   new QVCommon::FxSpriteActionFadeTo(0.0f, half)));
        PlaySoundAt(L"ce_7_mg_start", SecretariatCentreX());
        break;
    }
    case 2:
        ExecuteAction(L"CE_7_SECRETARIAT.picture.activate");
        HoverGlowEnabled = false;
        break;
    case 26:
        ExecuteAction(L"CE_7_SECRETARIAT.picture.change4");
        break;
    case kRewardState:
        // Set outright to the ends of the slide, the patch at 0 - 500 = -500, so this state looks
        // the same whether or not the slide has run.
        m_patch->SetPosition(kSecretariatPatchX, kSecretariatPatchY - static_cast<int>(kSlideUp));
        Piece(kClosingPictureLevel, 0)->SetPositionF(kClosingPictureAwayX, kClosingPictureAwayY);
        break;
    default:
        break;
    }
}

// All three share GameTime and a distance of 500 px, so they move as one piece.
void MinigameCE7Story::StartClosingPicture()
{
    PlaySoundAt(L"ce_7_mg_end", SecretariatCentreX());
    SlideUp(*m_patch, GameTime);
    SlideUp(*Piece(kClosingPictureLevel, 0), GameTime);
    m_scroll->SlideAway(GameTime);
}

void MinigameCE7Story::ShowFinalTarget()
{
    FinalTarget()->SetAlpha(1.0f);
}

// Before the part is in, the hint is the part itself, to be used anywhere on the screen. It is
// given only if the panel holds the part; otherwise, or with a null pointer, the result is false
// and the outputs stay untouched.
bool MinigameCE7Story::GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName)
{
    if (GameState != 0)
        return MinigameStory::GetHintTarget(x, y, width, height, itemName);
    if (!x || !y || !width || !height || !itemName || HasPanelItem(kPicturePartItem) != 1)
        return false;
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    *x = 0;
    *y = 0;
    *width = screen.width;
    *height = screen.height;
    *itemName = kPicturePartItem;
    return true;
}

void MinigameCE7Story::UpdateGame(int ms)
{
    MinigameStory::UpdateGame(ms);
    // The patch is this class's own sprite; without this call its slide would not advance.
    m_patch->Update(ms);
}

// The right item is used up and starts state 1, an empty hand gets a caption and a sound, and a
// wrong item gets a caption and goes back. The click's x only places the sound.
void MinigameCE7Story::UsePicturePart(int x)
{
    const std::wstring held = HeldItemName(*this);
    if (held == kPicturePartItem) {
        RemoveInventoryCell(*this, kPicturePartItem);
        SetState(1, kPartMs);
    } else if (held == QVGame::kNothingHeld) {
        ShowMinigameCaption(*this, L"BBT_CE_7_GAME_PART");
        PlaySoundAt(L"ce_7_mg_try", x);
    } else {
        ShowMinigameCaption(*this, L"BBT_CLICK_WRONG");
        ReturnHeldItem(*this);
    }
}

int MinigameCE7Story::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState != 0)
        return MinigameStory::GameMouseMove(x, y);
    // In state 0 the whole area takes the part, so the cursor is the same all over it.
    SetMinigameCursor(QVGame::CursorImplBase::kGears);
    return 1;
}

int MinigameCE7Story::GameMouseUp(int x, int y, int button, int clicks)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState != 0)
        return MinigameStory::GameMouseUp(x, y, button, clicks);
    UsePicturePart(x);
    return 0;
}

void MinigameCE7Story::Load(QVCommon::CDataContainer *node)
{
    MinigameStory::Load(node);
    if (!node)
        return;
    // Past state 1 the fades are over and will not run again, so their end is set here; otherwise
    // the empty picture would cover the restored level.
    if (GameState > 1) {
        Sprites[secretariat::kEmptyPicture]->SetAlpha(0.0f);
        Sprites[secretariat::kPicturePart]->SetAlpha(0.0f);
        HoverGlowEnabled = false;
    }
    if (GameState >= kRewardState)
        m_scroll->SlideAway(kScrollAwayAtOnceMs);
}

// Draws from back to front: the reward lies under the closing picture, and that under the levels.
// Higher levels come first, so a level falling apart uncovers the next one. The start pictures go
// over them all.
void MinigameCE7Story::DrawGame(QVCommon::Graphics *g, int alpha)
{
    if (!g)
        return;
    const float a = static_cast<float>(alpha) / 255.0f;
    back->DrawWithAlpha(g, true, a);
    Sprites[secretariat::kReward]->DrawWithAlpha(g, true, a);
    // Drawn before the clip is set, since its top edge at y 3 would cut the picture as it slides
    // up.
    DrawLevel(g, kClosingPictureLevel, a);
    g->SetClipRectR(GetRules().clip, true);
    for (int level = kLevels; level >= 1; --level)
        if (LevelShown(level))
            DrawLevel(g, level, a);
    Sprites[secretariat::kEmptyPicture]->DrawWithAlpha(g, true, a);
    Sprites[secretariat::kPicturePart]->DrawWithAlpha(g, true, a);
    // The scroll, the patch and the counter lie outside the pictures' clip.
    g->ClearClipRect();
    m_scroll->Draw(g, a);
    m_patch->DrawWithAlpha(g, true, a);
    DrawCounterAndArrow(g, a);
}

} // namespace Game
