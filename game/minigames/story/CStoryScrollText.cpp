/*
 * Moves a text label and two background tiles through a clipped window. Open, Close and Update
 * handle only state and timers; the text moves in Draw, which measures it, asks LabelY for its new
 * place, shifts the tiles by the same distance and lets LayoutBackTiles carry a tile to the other
 * end of the strip. The label's stored offset links the frames: it is the last drawn position,
 * from which Draw derives its step and Close its starting point.
 */
#include "game/minigames/story/CStoryScrollText.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/dialog_text.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/story/MinigameStory.h"

#include <algorithm>
#include <cstdlib>

namespace Game {

namespace {

const QVCommon::Color kScrollTextColour(102, 72, 48, 255);
constexpr int kScrollCentred = 0;
constexpr int kScrollTop = -1;

float ScrollSpriteY(const QVCommon::CFxSprite &sprite)
{
    float x = 0.0f, y = 0.0f;
    sprite.GetPosition(&x, &y);
    return y;
}

// Three quarters of a state's time, whatever time a save gave it.
int ThreeQuarters(int full)
{
    // The product is formed in 64 bits, since 3 * full leaves the int range once full passes about
    // 715 million.
    return static_cast<int>(3LL * full / 4);
}

float ScrollSpriteX(const QVCommon::CFxSprite &sprite)
{
    float x = 0.0f, y = 0.0f;
    sprite.GetPosition(&x, &y);
    return x;
}

} // namespace

CStoryScrollText::CStoryScrollText(const MinigameStory &owner, const std::wstring &tileImage,
                                   const QVCommon::Rect &textWindow, const StoryScrollLayout &layout)
    : window(textWindow), m_owner(owner), m_layout(layout),
      tileA(MakeMinigameSprite(tileImage, textWindow.x + layout.tileInset, textWindow.y, 1.0f)),
      tileB(MakeMinigameSprite(tileImage, textWindow.x + layout.tileInset, textWindow.y, 1.0f)),
      label(std::make_unique<QVCommon::UILabel>(L"story_text", kFont, layout.labelWidth, kLabelHeight, false))
{
    label->SetColor(kScrollTextColour);
    label->SetHorizontalAlign(kScrollCentred);
    label->SetVerticalAlign(kScrollTop);
    label->SetScale(layout.labelScale);
    label->SetOffset(layout.firstOffsetX, layout.firstOffsetY);
    // Tile B goes directly under tile A, so that the two form one strip.
    tileB->SetPosition(textWindow.x + layout.tileInset, textWindow.y + tileA->GetHeight());
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
        application->GetScreenMargins(nullptr, nullptr, nullptr, &bottomMargin);
}

CStoryScrollText::~CStoryScrollText() = default;

void CStoryScrollText::SetText(const std::wstring &textId)
{
    text = QVGame::GetLocalText(textId);
    // textHeight still describes the former text until the next Draw measures this one.
    label->SetText(text, 0, -1);
    if (label->font && label->font->EnsureLoaded())
        label->font->ResetIdleTime();
}

void CStoryScrollText::Open(int ms)
{
    if (state != kClosed)
        return;
    state = kOpening;
    timer = duration = ms;
}

void CStoryScrollText::Close(int ms)
{
    if (state != kOpen)
        return;
    state = kClosing;
    timer = duration = ms;
    savedLabelX = label->offsetX;
    savedLabelY = label->offsetY;
}

void CStoryScrollText::Update(int ms)
{
    if (timer > 0)
        timer = std::max(0, timer - ms);
    if (timer == 0 && (state == kClosing || state == kOpening)) {
        state = state == kClosing ? kClosed : kOpen;
        duration = 0;
    }
    tileA->Update(ms);
    tileB->Update(ms);
}

bool CStoryScrollText::Rolling() const
{
    const int r = m_owner.GameTime;
    const int f = m_owner.GameTimeFull;
    // r is the time left: with f = 8000 the text rolls while r lies between 6000 and 2000, both
    // excluded.
    return state == kOpen && textHeight > window.height && r > f / 4 && r < ThreeQuarters(f);
}

int CStoryScrollText::LabelY() const
{
    const int rest = RestY();
    const int h = window.height;
    // A 0 ms opening or closing is over at once.
    const float p = duration > 0 ? 1.0f - static_cast<float>(timer) / static_cast<float>(duration) : 1.0f;
    switch (state) {
    case kOpening:
        // With a window at y = 100 that is 400 high and restBelow = 20, rest is 520 and the text
        // climbs from 520 to 120.
        return static_cast<int>(static_cast<float>(rest) - static_cast<float>(h) * p);
    case kOpen: {
        if (textHeight <= h)
            return rest - h;
        const int r = m_owner.GameTime;
        const int f = m_owner.GameTimeFull;
        const int threeQuarters = ThreeQuarters(f);
        const int quarter = f / 4;
        if (r >= threeQuarters)
            return rest - h;
        if (r <= quarter)
            return rest - textHeight;
        // l falls from 1 to 0 over the middle half. In a window at y = 100, 400 high, with rest at
        // 520, a textHeight of 600 takes y from 120 to -80; at r = 4000 of 8000, l is 0.5 and y is
        // 20.
        const float l = static_cast<float>(r - quarter) / (static_cast<float>(f) / 2.0f);
        return static_cast<int>(static_cast<float>(rest - h) * l + static_cast<float>(rest - textHeight) * (1.0f - l));
    }
    case kClosing:
        // A long text leaves from where it was last drawn, as it may be closed before its roll is
        // over; a short one stands at rest - h and needs no saved start.
        if (textHeight > h)
            return static_cast<int>((1.0f - p) * static_cast<float>(savedLabelY) +
                                    p * static_cast<float>(rest - h - textHeight));
        return static_cast<int>(static_cast<float>(rest - h) * (1.0f - p) + static_cast<float>(rest - 2 * h) * p);
    default:
        return rest;
    }
}

void CStoryScrollText::MoveTilesUp(int by)
{
    tileA->SetPositionF(ScrollSpriteX(*tileA), ScrollSpriteY(*tileA) - static_cast<float>(by));
    tileB->SetPositionF(ScrollSpriteX(*tileB), ScrollSpriteY(*tileB) - static_cast<float>(by));
}

void CStoryScrollText::Draw(QVCommon::Graphics *g, float alpha)
{
    if (!g)
        return;
    // Called at alpha 0 for its return value. It has to run before LabelY and Rolling, which
    // compare textHeight with the window.
    textHeight = label->Draw(g, 0, 0, 0.0f, false) + bottomMargin;
    g->SetClipRectR(window, true);
    tileA->DrawWithAlpha(g, true, alpha);
    tileB->DrawWithAlpha(g, true, alpha);
    const int y = LabelY();
    // Once closed, the label jumps from its last closing position back to its place below the
    // window. The tiles must not follow that jump, so they move only while the text travels.
    if (state == kOpening || state == kClosing || Rolling()) {
        step = std::abs(label->offsetY - y);
        MoveTilesUp(step);
    }
    LayoutBackTiles();
    // Stored only now, because the step above needs the previous frame's offset.
    label->SetOffset(m_layout.labelX, y);
    if (label->visible)
        label->Draw(g, m_layout.labelX, y, alpha, true);
    g->ClearClipRect();
}

void CStoryScrollText::LayoutBackTiles()
{
    const float heightA = static_cast<float>(tileA->GetHeight());
    const float heightB = static_cast<float>(tileB->GetHeight());
    const float top = static_cast<float>(window.y);
    const float bottom = static_cast<float>(window.y + window.height);
    // The first two checks put the upper tile under the lower one when the strip's end reaches the
    // window's bottom; the last two put the lower tile on top when the strip's start is at or
    // below the window's top. With tiles 450 high and a window from 100 to 500, B at 50 ends at
    // 500, so A moves from -400 to 500. The window stays covered if each tile is at least as high
    // as it is.
    if (bottom >= ScrollSpriteY(*tileB) + heightB && ScrollSpriteY(*tileB) > ScrollSpriteY(*tileA))
        tileA->SetPositionF(ScrollSpriteX(*tileB), ScrollSpriteY(*tileB) + heightB);
    if (bottom >= ScrollSpriteY(*tileA) + heightA && ScrollSpriteY(*tileA) > ScrollSpriteY(*tileB))
        tileB->SetPositionF(ScrollSpriteX(*tileA), ScrollSpriteY(*tileA) + heightA);
    if (ScrollSpriteY(*tileA) >= top && ScrollSpriteY(*tileB) > ScrollSpriteY(*tileA))
        tileB->SetPositionF(ScrollSpriteX(*tileA), ScrollSpriteY(*tileA) - heightB);
    if (ScrollSpriteY(*tileB) >= top && ScrollSpriteY(*tileA) > ScrollSpriteY(*tileB))
        tileA->SetPositionF(ScrollSpriteX(*tileB), ScrollSpriteY(*tileB) - heightA);
}

} // namespace Game
