/*
 * Runs a sliding panel that shows one icon and slots that light one after another. Show and Hide
 * start a move of the back sprite and a slide timer of the same length; Update counts that timer
 * and settles the state when it runs out. SetIcon starts a new round by resetting two separate
 * counters: targetSlot, which GetNextSlotRect advances when a destination is asked for, and
 * litSlots, which LightSlot advances. Icons and slots hang on the back sprite, so their positions
 * are relative to it.
 */
#include "game/minigames/story/CStoryCounter.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/game/minigame/MinigameBase.h"
#include "game/minigames/common/minigame_sprites.h"

#include <algorithm>

namespace Game {

namespace {

struct StoryCounterPiece {
    const wchar_t *image;
    int x;
    int y;
};

const StoryCounterPiece kCounterDefaultIcons[] = {
    {L"IMAGE_15_STREET_MG_COUNTER_PICK", 197, 57},
    {L"IMAGE_15_STREET_MG_COUNTER_HOLE", 197, 57},
    {L"IMAGE_15_STREET_MG_COUNTER_CRYSTALL", 197, 57},
    {L"IMAGE_15_STREET_MG_COUNTER_RUNE", 197, 57},
};
const StoryCounterPiece kCounterDefaultSlots[] = {
    {L"IMAGE_15_STREET_MG_COUNTER_ADD", 95, 46},
    {L"IMAGE_15_STREET_MG_COUNTER_ADD", 108, 103},
    {L"IMAGE_15_STREET_MG_COUNTER_ADD", 302, 46},
    {L"IMAGE_15_STREET_MG_COUNTER_ADD", 295, 103},
};

int CounterTrunc(float value)
{
    return static_cast<int>(value);
}

float CounterSpriteX(const QVCommon::CFxSprite *sprite)
{
    float x = 0.0f, y = 0.0f;
    sprite->GetPosition(&x, &y);
    return x;
}

} // namespace

CStoryCounter::CStoryCounter(QVGame::MinigameBase &owner, const std::wstring &backImage)
    : m_owner(owner), back(MakeMinigameSprite(backImage, kHomeX, kHomeY, 1.0f))
{
    for (const StoryCounterPiece &piece : kCounterDefaultIcons) {
        // Only the first icon starts opaque, to match currentIcon = 0; the others wait at alpha 0
        // for SetIcon.
        icons.push_back(MakeMinigameSprite(piece.image, piece.x, piece.y, icons.empty() ? 1.0f : 0.0f, true));
        back->AddChild(icons.back());
    }
    for (const StoryCounterPiece &piece : kCounterDefaultSlots) {
        slots.push_back(MakeMinigameSprite(piece.image, piece.x, piece.y, 0.0f, true));
        back->AddChild(slots.back());
    }
    // With 0 ms the state becomes kSlidingOut with its timer already at 0 and no sound; the first
    // Update turns it into kHidden.
    Hide(0);
}

CStoryCounter::~CStoryCounter() = default;

int CStoryCounter::BackX() const
{
    return CounterTrunc(CounterSpriteX(back.get()));
}

void CStoryCounter::Update(int ms)
{
    if (timer > 0)
        timer = std::max(0, timer - ms);
    if (timer == 0 && (slideState == kSlidingOut || slideState == kSlidingIn)) {
        slideState = slideState == kSlidingOut ? kHidden : kShown;
        duration = 0;
    }
    back->Update(ms);
}

void CStoryCounter::Draw(QVCommon::Graphics *g, float alpha)
{
    back->DrawWithAlpha(g, false, alpha);
    for (QVCommon::CFxSprite *slot : slots)
        if (slot)
            slot->DrawWithAlpha(g, true, alpha);
    for (QVCommon::CFxSprite *icon : icons)
        if (icon)
            icon->DrawWithAlpha(g, true, alpha);
}

void CStoryCounter::MoveBack(int y, int ms)
{
    back->RunAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(kHomeX), static_cast<float>(y), ms, false));
}

void CStoryCounter::Show(int ms)
{
    MoveBack(kHomeY, ms);
    // The move above is started in any state, but state, timer and sound change only from kHidden,
    // so a repeated Show does not replay the sound.
    if (slideState != kHidden)
        return;
    slideState = kSlidingIn;
    timer = duration = ms;
    m_owner.PlaySoundAt(L"s_15_mg_task", BackX());
}

void CStoryCounter::Hide(int ms)
{
    MoveBack(kHomeY + back->GetHeight(), ms);
    if (slideState != kShown)
        return;
    slideState = kSlidingOut;
    timer = duration = ms;
    if (ms > 0)
        m_owner.PlaySoundAt(L"s_15_mg_task_out", BackX());
}

void CStoryCounter::SetIcon(int index)
{
    const auto count = static_cast<int>(icons.size());
    if (currentIcon >= 0 && currentIcon < count && icons[static_cast<size_t>(currentIcon)]) {
        QVCommon::CFxSprite *current = icons[static_cast<size_t>(currentIcon)];
        m_owner.PlaySoundAt(L"s_17_mg_story_lamp", CounterTrunc(CounterSpriteX(current)) + BackX());
        FadeSprite(current, 0.0f, kIconFadeMs);
    }
    // An index outside the list brings no icon and leaves the slots' alpha as it is, but it is
    // still stored and both slot counters restart.
    if (index >= 0 && index < count && icons[static_cast<size_t>(index)]) {
        FadeSprite(icons[static_cast<size_t>(index)], 1.0f, kIconFadeMs);
        for (QVCommon::CFxSprite *slot : slots) {
            if (!slot)
                continue;
            slot->StopAction();
            slot->SetAlpha(0.0f);
        }
    }
    currentIcon = index;
    litSlots = 0;
    targetSlot = -1;
}

void CStoryCounter::LightSlot()
{
    if (litSlots < 0 || litSlots >= static_cast<int>(slots.size()))
        return;
    QVCommon::CFxSprite *slot = slots[static_cast<size_t>(litSlots)];
    // Counted before the null check, so an empty entry uses up its turn.
    ++litSlots;
    if (!slot)
        return;
    m_owner.PlaySoundAt(L"s_15_mg_lamp", BackX() + CounterTrunc(CounterSpriteX(slot)));
    FadeSprite(slot, 1.0f, kSlotFadeMs);
}

QVCommon::Rect CStoryCounter::GetNextSlotRect()
{
    ++targetSlot;
    if (targetSlot >= static_cast<int>(slots.size()) || !slots[static_cast<size_t>(targetSlot)])
        return {};
    QVCommon::CFxSprite *slot = slots[static_cast<size_t>(targetSlot)];
    float x = 0.0f, y = 0.0f;
    slot->GetPosition(&x, &y);
    // Built from the home position, not the back's current one, so the target does not shift while
    // the panel slides. For a slot at 95, 46 that is 40 by 40 in size, x is 429 + 95 + 20 = 544
    // and y is 612 + 46 + 20 - 10 = 668.
    return {kHomeX + CounterTrunc(x) + slot->GetWidth() / 2, kHomeY + CounterTrunc(y) + slot->GetHeight() / 2 - 10, 10, 10};
}

void CStoryCounter::SetIcons(const std::vector<QVCommon::CFxSprite *> &list)
{
    icons = list;
    for (QVCommon::CFxSprite *icon : icons)
        if (icon)
            back->AddChild(icon);
}

void CStoryCounter::SetSlots(const std::vector<QVCommon::CFxSprite *> &list)
{
    slots = list;
    for (QVCommon::CFxSprite *slot : slots)
        if (slot)
            back->AddChild(slot);
}

void CStoryCounter::DeleteChildSprites()
{
    // The icon and slot lists still hold the deleted pointers afterwards, so both must be replaced
    // before the next Draw, SetIcon or LightSlot.
    for (QVCommon::CFxSprite *child : back->children)
        delete child;
    back->children.clear();
}

} // namespace Game
