/*
 * Runs a number puzzle through a chain of stages: two sheets of moss slide away, a missing item is
 * awaited, then numbers are laid into a programme row and a figure carries them out. RunProgramme
 * reads the row from left to right and hands the values to Figure. CheckGame then looks at how the
 * figure ended, either resetting it for another try or entering the solving stage, which leads to
 * the end by its timer. The cap and play button are worked out afresh from the slots, the stage
 * and the figure in UpdatePlayButton.
 */
#include "game/minigames/mg6_turns/Minigame6Turns.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/minigame/minigame_screen.h"
#include "game/minigames/mg6_turns/Minigame6TurnsFigure.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg6_turns/Minigame6TurnsParts.h"

#include <algorithm>

namespace Game {

namespace {

struct Turns6SpriteRow {
    const wchar_t *image;
    int x;
    int y;
    bool hidden;
    bool additive;
};

// Row order matters: sprites are later fetched by index, and DrawGame draws the first rows as one
// run. Hidden rows start at alpha 0 and are faded in by EnterState.
const Turns6SpriteRow kTurns6Sprites[Minigame6Turns::kSpriteCount] = {
    {L"IMAGE_6_SEWER_MG_BACK", 0, 0, false, false},
    {L"IMAGE_6_SEWER_MG_COVER_1", 158, 384, false, false},
    {L"IMAGE_6_SEWER_MG_COVER_2", 1018, 20, false, false},
    {L"IMAGE_6_SEWER_MG_PATH", 292, 31, false, false},
    {L"IMAGE_6_SEWER_MG_FIRE", 448, 289, true, false},
    {L"IMAGE_6_SEWER_MG_FIRE", 776, 289, true, false},
    {L"IMAGE_6_SEWER_MG_TRAIL_1", 913, 443, false, false},
    {L"IMAGE_6_SEWER_MG_TRAIL_2", 1007, 375, false, false},
    {L"IMAGE_6_SEWER_MG_TRAIL_3", 1085, 384, false, false},
    {L"IMAGE_6_SEWER_MG_BTN_A_ADD", 626, 37, true, false},
    {L"IMAGE_6_SEWER_MG_SHINE_ADD", 201, 0, true, true},
    {L"IMAGE_6_SEWER_MG_MOSS_1", 501, -27, false, false},
    {L"IMAGE_6_SEWER_MG_MOSS_2", 147, 41, false, false},
};

// The position gives the id, so the first three, -2, 3 and -4, are the ones that stay hidden at
// first. Values must differ, because ArrangeSolution finds a number by its value.
const int kTurns6Values[Minigame6Turns::kNumbers] = {-2, 3, -4, 5, -6, 7, 8};
// Numbers with ids 1 to 3 come with the digit.
constexpr int kTurns6HiddenUntilDigit = 3;
// Number i starts on place i, so -2 begins at 956, 491.
const QVCommon::Point kTurns6Storage[Minigame6Turns::kSlots - Minigame6Turns::kProgrammeSlots] = {
    {956, 491}, {1046, 419}, {1136, 443}, {849, 507}, {926, 399}, {1087, 303}, {1084, 546},
};
constexpr int kTurns6ProgrammeY = 643;
const int kTurns6ProgrammeX[Minigame6Turns::kProgrammeSlots] = {433, 514, 594, 674, 754, 834, 914};
const QVCommon::Point kTurns6CapAt(604, 37);
const QVCommon::Point kTurns6PlayAt(643, 57);
// Written as right minus left and bottom minus top: the row spans x 373 to 972 and y 577 to 712.
const QVCommon::Rect kTurns6ProgrammeRow(373, 577, 972 - 373, 712 - 577);
constexpr int kTurns6MossMove1 = 1000;
constexpr int kTurns6MossMove2 = -768;
constexpr int kTurns6FadeMs = 500;
const wchar_t *const kTurns6Digit = L"digit";

MinigameWithStates::Rules Turns6Rules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = 6;
    rules.playState = Minigame6Turns::kPlay;
    rules.finalState = Minigame6Turns::kDone;
    // Links each stage to the next one and stops before kDone, which gets no way out.
    for (int state = Minigame6Turns::kMoss1; state < Minigame6Turns::kDone; ++state)
        rules.transitions.emplace_back(state, state + 1);
    rules.startItems = {kTurns6Digit};
    rules.trySound = L"s_6_mg_try";
    return rules;
}

std::array<QVCommon::Point, Minigame6TurnsFigure::kProgrammeLength> Turns6ProgrammeCentres()
{
    std::array<QVCommon::Point, Minigame6TurnsFigure::kProgrammeLength> centres;
    // Same order as the programme slots, so the figure's entry i belongs to slot i.
    for (size_t i = 0; i < centres.size(); ++i)
        centres[i] = QVCommon::Point(kTurns6ProgrammeX[i], kTurns6ProgrammeY);
    return centres;
}

} // namespace

// The solution's values in programme order: it visits 8, 6, 11, 7, 10, 4, 12.
const int Minigame6Turns::kSolution[kNumbers] = {7, -2, 5, -4, 3, -6, 8};

Minigame6Turns::Minigame6Turns(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                               const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, Turns6Rules()), Cap(std::make_unique<Minigame6TurnsCap>(kTurns6CapAt))
{
    HelpHeader = L"STR_MG_6_HEADER";
    HelpDescription = L"STR_MG_6_DESC";
    for (const Turns6SpriteRow &row : kTurns6Sprites)
        Sprites.push_back(MakeMinigameSprite(row.image, row.x, row.y, row.hidden ? 0.0f : 1.0f, row.additive));
    auto *play = new QVCommon::UIButton(kPlayButton, this);
    play->SetImages(L"IMAGE_6_SEWER_MG_BTN");
    play->SetSounds(L"s_6_mg_play", L"s_6_mg_toggle");
    play->SetPosition(kTurns6PlayAt.x, kTurns6PlayAt.y);
    // Stays hidden until UpdatePlayButton finds the cap open.
    play->SetState(QVCommon::UIButton::kHidden);
    GameButtons.push_back(play);
    Reset();
}

Minigame6Turns::~Minigame6Turns() = default;

bool Minigame6Turns::IsOutside(int x, int y) const
{
    // From play on, the programme row counts as inside, borders included, whatever the base class
    // says of those points.
    if (GameState >= kPlay && kTurns6ProgrammeRow.x <= x && x <= kTurns6ProgrammeRow.x + kTurns6ProgrammeRow.width &&
        kTurns6ProgrammeRow.y <= y && y <= kTurns6ProgrammeRow.y + kTurns6ProgrammeRow.height)
        return false;
    return MinigameBaseEwk3::IsOutside(x, y);
}

void Minigame6Turns::SolveAtOnce()
{
    // The skip takes the ordinary road: the solution is laid out and the figure walks it, and the
    // stage changes once CheckGame sees it arrive.
    ArrangeSolution();
    RunProgramme();
}

void Minigame6Turns::RestartPuzzle()
{
    // Puts back the figure and the numbers but leaves the stage alone.
    Figure->Reset();
    ArrangeStart();
}

void Minigame6Turns::PlaceStartItem(const std::wstring &)
{
    SetState(kPlay, 0);
}

void Minigame6Turns::SendPanelMessage(int value)
{
    const std::wstring empty;
    SendMessage(kPanelLockSender, kPanelLockTarget, kPanelLockMessage, value, &empty, nullptr);
}

// The panel stays away from play to the end, not only in play.
void Minigame6Turns::OnShow()
{
    MinigameBaseEwk3::OnShow();
    if (GameState >= kPlay)
        SendPanelMessage(kPanelLock);
}

void Minigame6Turns::OnHide()
{
    // Uses the same stage test as OnShow, so the panel is released while the window is away.
    MinigameBaseEwk3::OnHide();
    if (GameState >= kPlay)
        SendPanelMessage(kPanelUnlock);
}

void Minigame6Turns::Reset()
{
    GameState = kMoss1;
    GameTime = 0;
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    GlintSystem->Clear();
    const int centre[2] = {screen.width / 2, screen.height / 2};
    AddGlint(centre);
    // Both pointers refer to objects destroyed just below, so they are dropped first. The slots go
    // before the numbers they point to.
    Held = nullptr;
    TargetSlot = nullptr;
    Slots.clear();
    Numbers.clear();
    Figure = std::make_unique<Minigame6TurnsFigure>(Turns6ProgrammeCentres());
    for (int i = 0; i < kNumbers; ++i) {
        Numbers.push_back(std::make_unique<Minigame6TurnsNumber>(i + 1, kTurns6Values[i]));
        Numbers.back()->visible = i >= kTurns6HiddenUntilDigit;
    }
    // Programme slots must come first and storage after them: ArrangeStart, RunProgramme and
    // UpdatePlayButton find the two groups by index alone.
    for (int i = 0; i < kProgrammeSlots; ++i)
        Slots.push_back(std::make_unique<Minigame6TurnsSlot>(kTurns6ProgrammeX[i], kTurns6ProgrammeY,
                                                             Minigame6TurnsSlot::kProgramme));
    for (const QVCommon::Point &place : kTurns6Storage)
        Slots.push_back(std::make_unique<Minigame6TurnsSlot>(place.x, place.y, Minigame6TurnsSlot::kStorage));
    ArrangeStart();
}

bool Minigame6Turns::GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName)
{
    if (!x || !y || !width || !height || !itemName)
        return false;
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    // While the digit is awaited there is a hint only if the panel already holds it.
    const bool panelDigit = GameState == kWaitDigit && HasPanelItem(kTurns6Digit) == 1;
    // On failure the outputs are left untouched. On success the target is the whole screen, with
    // an item name only for the digit.
    if (GameState != kMoss1 && GameState != kMoss2 && !panelDigit)
        return false;
    *x = 0;
    *y = 0;
    *width = screen.width;
    *height = screen.height;
    *itemName = panelDigit ? kTurns6Digit : L"";
    return true;
}

void Minigame6Turns::Fade(int index, float alpha, int ms)
{
    FadeSprite(Sprites[static_cast<size_t>(index)], alpha, ms);
}

void Minigame6Turns::SetAlphas(std::initializer_list<int> indices, float alpha)
{
    for (int index : indices)
        Sprites[static_cast<size_t>(index)]->SetAlpha(alpha);
}

// Plays the way into a stage. AfterLoad sets the matching end values without animation, so a
// sprite added to the fades here needs a place there too.
void Minigame6Turns::EnterState(int, int state)
{
    const int half = ScreenCentreX();
    switch (state) {
    case kMoss2:
        Sprites[kMoss1Sprite]->RunAction(new QVCommon::FxSpriteActionMoveTo(kTurns6MossMove1, 0, kMossMs, true));
        PlaySoundAt(L"s_6_mg_open_1", half);
        break;
    case kWaitDigit:
        Sprites[kMoss2Sprite]->RunAction(new QVCommon::FxSpriteActionMoveTo(kTurns6MossMove2, 0, kMossMs, true));
        ExecuteAction(L"S_6_SEWER.moss.hide");
        PlaySoundAt(L"s_6_mg_open_2", half);
        break;
    case kPlay:
        for (int index : {kCover1, kCover2, kTrail1, kTrail2, kTrail3})
            Fade(index, 0.0f, kTurns6FadeMs);
        Fade(kFire3, 1.0f, kTurns6FadeMs);
        Fade(kFire9, 1.0f, kTurns6FadeMs);
        // The three numbers held back by Reset appear now, already lying in their storage slots.
        for (auto &number : Numbers)
            number->visible = true;
        GlintSystem->Clear();
        SendPanelMessage(kPanelLock);
        ExecuteAction(L"S_6_SEWER.mask_door.activate");
        PlaySoundAt(L"s_6_mg_start", half);
        break;
    case kSolving:
        ClearHighlights();
        Sprites[kGlow]->SetAlpha(0.0f);
        Fade(kShine, 1.0f, kTurns6FadeMs);
        Cap->Close();
        break;
    case kDone:
        SendPanelMessage(kPanelUnlock);
        ExecuteAction(L"S_6_SEWER.mask_door.open");
        break;
    default:
        break;
    }
}

bool Minigame6Turns::IsFigureIdle() const
{
    // A burnt figure or one at its goal is not idle, so no new run can start until it has been
    // reset. With no figure the answer is yes.
    return !Figure || Figure->state == Minigame6TurnsFigure::kIdle;
}

void Minigame6Turns::EmptySlots()
{
    for (auto &slot : Slots)
        slot->Clear();
    // The held number is let go too, otherwise it would still count as carried after being placed
    // again.
    Held = nullptr;
}

void Minigame6Turns::ArrangeStart()
{
    EmptySlots();
    // The storage slots begin right after the programme slots, hence the offset.
    for (size_t i = 0; i < Numbers.size(); ++i)
        Slots[kProgrammeSlots + i]->Place(Numbers[i].get());
}

void Minigame6Turns::ArrangeSolution()
{
    EmptySlots();
    // Matches by value, not by id: slot 0 wants 7, which is the sixth number.
    for (int slot = 0; slot < kProgrammeSlots; ++slot)
        for (auto &number : Numbers)
            if (number->value == kSolution[slot])
                Slots[static_cast<size_t>(slot)]->Place(number.get());
}

void Minigame6Turns::RunProgramme()
{
    if (!IsFigureIdle())
        return;
    std::vector<int> programme;
    // Empty slots are passed over, so a gap shortens the programme instead of adding a zero step.
    for (int slot = 0; slot < kProgrammeSlots; ++slot)
        if (Minigame6TurnsNumber *number = Slots[static_cast<size_t>(slot)]->number)
            programme.push_back(number->value);
    Figure->Run(programme);
    ClearHighlights();
}

void Minigame6Turns::ClearHighlights()
{
    for (auto &slot : Slots)
        slot->ghost = false;
    for (auto &number : Numbers)
        if (number->visible)
            number->highlighted = false;
}

// Follows the slots, so it can be called as often as needed: sounds play only when the button
// changes between enabled and disabled.
void Minigame6Turns::UpdatePlayButton()
{
    QVCommon::UIButton *play = PlayButton();
    const bool full = std::all_of(Slots.begin(), Slots.begin() + kProgrammeSlots,
                                  [](const std::unique_ptr<Minigame6TurnsSlot> &slot) { return slot->number; });
    // Repeated on each call until the cap reports kOpen. Taking a number out later does not close
    // it again, it only disables the button.
    if (full && GameState == kPlay && Cap->state != Minigame6TurnsCap::kOpen)
        Cap->Open();
    if (Cap->state != Minigame6TurnsCap::kOpen) {
        play->SetState(QVCommon::UIButton::kHidden);
        return;
    }
    // A walking figure also disables the button, which keeps a second run from starting on top of
    // the first.
    const bool enabled = full && GameState < kSolving && IsFigureIdle();
    const int half = ScreenCentreX();
    // Coming out of hiding the button takes its state silently. The last branch covers its
    // remaining states, which are left alone while it stays enabled.
    if (play->state == QVCommon::UIButton::kHidden) {
        play->SetState(enabled ? QVCommon::UIButton::kNormal : QVCommon::UIButton::kDisabled);
    } else if (play->state == QVCommon::UIButton::kDisabled) {
        if (enabled) {
            play->SetState(QVCommon::UIButton::kNormal);
            PlaySoundAt(L"s_6_mg_play_on", half);
        }
    } else if (!enabled) {
        play->SetState(QVCommon::UIButton::kDisabled);
        PlaySoundAt(L"s_6_mg_play_off", half);
    }
}

void Minigame6Turns::OnStateExpired()
{
    // Solving is the one stage that moves on here when its time runs out.
    if (GameState == kSolving)
        SetState(kDone, 0);
}

void Minigame6Turns::UpdatePieces(int ms)
{
    MsSincePress += ms;
    Figure->Update(ms);
    Cap->Update(ms);
}

void Minigame6Turns::CheckGame()
{
    // After a failed run only the figure goes back. The numbers stay in the row, so the player can
    // change the order instead of starting over.
    if (GameState == kPlay && Figure->state == Minigame6TurnsFigure::kBurnt)
        Figure->Reset();
    else if (GameState == kPlay && Figure->state == Minigame6TurnsFigure::kReached)
        SetState(kSolving, kSolvedMs);
    // Comes last so that the button reflects a reset or a new stage from the lines above.
    UpdatePlayButton();
}

void Minigame6Turns::DrawGame(QVCommon::Graphics *g, int alpha)
{
    const float factor = static_cast<float>(alpha) / 255.0f;
    for (int i = kBack; i <= kTrail3; ++i)
        Sprites[static_cast<size_t>(i)]->DrawWithAlpha(g, true, factor);
    Cap->Draw(g, factor);
    for (QVCommon::UIButton *button : GameButtons)
        if (button)
            button->Draw(g, Progress);
    // The glow is drawn only while the player can act: in play, with no run going on.
    if (GameState == kPlay && IsFigureIdle())
        Sprites[kGlow]->DrawWithAlpha(g, true, factor);
    Sprites[kShine]->DrawWithAlpha(g, true, factor);
    const QVCommon::Color white(255, 255, 255, alpha);
    g->SetColorizeImages(true);
    g->SetColor(white);
    if (Held) {
        // A fainter copy of the held number marks the slot it would go to, centred on that slot.
        // It fades along with the window.
        g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(factor * kGhostAlpha)));
        if (Held->visible && TargetSlot && Held->image)
            Held->image->DrawXY(g, TargetSlot->x - Held->image->GetWidth() / 2,
                                TargetSlot->y - Held->image->GetHeight() / 2);
        g->SetColor(white);
    }
    // The held number is skipped here and drawn after the figure, so it passes over everything but
    // the moss.
    for (auto &number : Numbers)
        if (number.get() != Held)
            number->Draw(g);
    Figure->Draw(g, factor);
    if (Held) {
        // Set again because the figure has been drawn in between and may have changed both
        // settings.
        g->SetColorizeImages(true);
        g->SetColor(white);
        Held->Draw(g);
    }
    g->SetColorizeImages(false);
    Sprites[kMoss1Sprite]->DrawWithAlpha(g, true, factor);
    Sprites[kMoss2Sprite]->DrawWithAlpha(g, true, factor);
}

void Minigame6Turns::OnButtonPressed(int id)
{
    MinigameWithStates::OnButtonPressed(id);
    if (id == kPlayButton)
        RunProgramme();
}

// The tests build on one another: a game loaded in play passes all three, so the moss, the covers
// and the trails vanish and the fires burn. The moss is made transparent instead of being slid
// away.
void Minigame6Turns::AfterLoad(int state)
{
    if (state >= kMoss2)
        SetAlphas({kMoss1Sprite}, 0.0f);
    if (state >= kWaitDigit)
        SetAlphas({kMoss2Sprite}, 0.0f);
    if (state >= kPlay) {
        for (auto &number : Numbers)
            number->visible = true;
        SetAlphas({kTrail1, kTrail2, kTrail3, kCover1, kCover2}, 0.0f);
        SetAlphas({kFire3, kFire9}, 1.0f);
    }
}

} // namespace Game
