// Drawing of a hidden-object name: the objects spinning away while they are
// taken, the name in its colour, and the cross line growing over it.
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/effects/CEffectForStateBase.h"
#include "framework/game/play/tasks/CTaskItemClue.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CTransformParams.h"

#include <algorithm>

namespace QVGame {

namespace {

// Mixes each channel linearly: c = 0 gives from, c = 1 gives to. The cast cuts the fraction off,
// so 0 and 255 at c = 0.5 give 127.
QVCommon::Color Blend(const QVCommon::Color &from, const QVCommon::Color &to, float c)
{
    const auto mix = [c](int a, int b) {
        return static_cast<int>(static_cast<float>(a) * (1.0f - c) + static_cast<float>(b) * c);
    };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

// Share of a countdown already spent: 250 ms left of 1000 gives 0.75. A zero duration counts as
// finished, which also avoids dividing by zero.
float Progress(int remaining, int duration)
{
    return duration > 0 ? 1.0f - static_cast<float>(remaining) / static_cast<float>(duration) : 1.0f;
}

} // namespace

void CTaskItemClue::DrawTakeAnimations(QVCommon::Graphics *g)
{
    if (state != kJustFound || !normalCompletion)
        return;
    for (const auto &record : objects) {
        if (!record->found || record->remaining <= 0)
            continue;
        CObject *object = record->Resolve();
        CObjectState *current = object ? object->GetCurrentState() : nullptr;
        if (!current)
            continue;
        const float p = Progress(record->remaining, record->duration);
        // A configured effect replaces the built-in spin and is given the same progress.
        if (takeEffect) {
            takeEffect->SetObjectState(current);
            takeEffect->ApplyToState(g, p);
            continue;
        }
        CTransformParams spin;
        // The picture shrinks, turns and fades together. At p = 0.25 the scale is 0.75, the angle
        // 180 and the alpha 191.
        spin.scaleX = spin.scaleY = 1.0f - p;
        spin.angle = p * 720.0f;
        spin.a = static_cast<int>((1.0f - p) * 255.0f);
        object->DrawState(g, spin, false, false, std::wstring(), 0);
    }
}

void CTaskItemClue::DrawCrossLine(QVCommon::Graphics *g, float amount, int lineHeight)
{
    if (!crossImage || amount <= 0.0f)
        return;
    const int imageW = crossImage->GetWidth();
    const int imageH = crossImage->GetHeight();
    const int textW = font ? font->GetStringWidth(displayText) : 0;
    // The line is 20 longer than the scaled name, at least as long as its picture and at most as
    // wide as the item. A scaled name of 100 asks for 120, but an item 110 wide holds it to 110.
    const int length = std::min(width, std::max(imageW, 20 + static_cast<int>(kTextScale * static_cast<float>(textW))));
    // Source and target are cut by the same share, so the line is uncovered from the left instead
    // of being stretched as it grows.
    const QVCommon::Rect src(0, 0, static_cast<int>(static_cast<float>(imageW) * amount), imageH);
    // Centred by the full length, not the visible part, so the left end stays still while the line
    // grows.
    const QVCommon::Rect dest(x + width / 2 - length / 2,
                              y + static_cast<int>(0.24f * static_cast<float>(lineHeight)) - imageH / 2 + 3,
                              static_cast<int>(static_cast<float>(length) * amount), imageH);
    crossImage->DrawRectScaled(g, dest, src);
}

void CTaskItemClue::Draw(QVCommon::Graphics *g)
{
    if (!g)
        return;
    // States without a branch below keep the normal colour and a cross of 0, for which
    // DrawCrossLine draws nothing.
    QVCommon::Color colour = normalColor;
    float cross = 0.0f;
    if (state == kSearching && blocked) {
        colour = complexColor;
    } else if (state == kCrossing) {
        cross = Progress(remaining, duration);
        colour = Blend(normalColor, crossColor, cross);
    } else if (state == kCrossed) {
        cross = 1.0f;
        colour = crossColor;
    }
    DrawTakeAnimations(g);
    const int lineHeight = font ? font->GetLineHeight() : 0;
    g->SetColor(colour);
    if (font && !displayText.empty())
        font->DrawTextInRect(g, QVCommon::Rect(x, y, width, lineHeight), displayText, -1, 0, 0, kTextScale, true, true);
    g->SetColor(colour);
    DrawCrossLine(g, cross, lineHeight);
}

} // namespace QVGame
