/*
 * Moves runes between the holes of the grid and draws both. A rune and its hole point at each
 * other, and SetRune keeps the two links in step. MoveTo breaks the link and queues three straight
 * stretches, Update runs them one after another, and the landing restores the link through the
 * target's SetRune. Until then the rune has no hole, and the target hole does not point at it.
 */
#include "game/minigames/mg4_runes/Minigame4RunesPieces.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg4_runes/Minigame4Runes.h"

#include <algorithm>
#include <cmath>

namespace Game {

Minigame4RunesHole::Minigame4RunesHole(Minigame4Runes *owner, int x, int y, int row, int column, bool lastColumn)
    : X(x), Y(y), Row(row), Column(column), LastColumn(lastColumn), Owner(owner)
{
    RightImage = MinigamePicture(L"IMAGE_4_GATE_MG_HOVER_RIGHT_ADD");
    WrongImage = MinigamePicture(L"IMAGE_4_GATE_MG_HOVER_WRONG_ADD");
}

void Minigame4RunesHole::SetHover(bool hover, bool right)
{
    // The sound marks the moment the hover begins on an empty hole; a repeated call with the hover
    // still set stays silent.
    if (hover && !Hover && !Rune && Owner)
        Owner->PlaySoundAt(right ? L"s_4_mg_toggle_right" : L"s_4_mg_toggle_wrong", X);
    Hover = hover;
    Right = right;
}

void Minigame4RunesHole::SetRune(Minigame4RunesRune *rune)
{
    // Both old partners are unlinked before the new link is made. Otherwise a displaced rune would
    // still name this hole, or the rune's former hole would still name the rune.
    if (Rune && Rune != rune && Rune->Hole == this)
        Rune->Hole = nullptr;
    Rune = rune;
    if (!rune)
        return;
    if (rune->Hole && rune->Hole != this)
        rune->Hole->Rune = nullptr;
    rune->Hole = this;
    rune->X = X;
    rune->Y = Y;
}

void Minigame4RunesHole::Draw(QVCommon::Graphics *g, int alpha)
{
    if (Hover)
        DrawGlowCentred(g, Right ? RightImage : WrongImage, X, Y, static_cast<float>(alpha) / 255.0f);
}

Minigame4RunesMoveSegment::Minigame4RunesMoveSegment(Minigame4RunesRune *rune, int fromX, int fromY, int toX, int toY)
    : FromX(fromX), FromY(fromY), ToX(toX), ToY(toY), Rune(rune)
{
    // Whole milliseconds drop the fraction: 100 pixels take 133.33 ms and count as 133.
    Duration = TimeLeft = QVCommon::TruncateToInt(ExactDuration());
}

float Minigame4RunesMoveSegment::ExactDuration() const
{
    const float dx = static_cast<float>(ToX - FromX), dy = static_cast<float>(ToY - FromY);
    return std::sqrt(dx * dx + dy * dy) / kPixelsPerMs;
}

void Minigame4RunesMoveSegment::Update(int ms)
{
    if (!Done) {
        if (TimeLeft > 0)
            TimeLeft -= ms;
        if (TimeLeft <= 0) {
            TimeLeft = 0;
            Done = true;
        }
    }
    // A stretch of no length, such as the channel part of a move within one column, has Duration
    // 0. Taking t as 1 avoids the division by zero and puts the rune at the end point.
    const float t = Duration > 0 ? 1.0f - static_cast<float>(TimeLeft) / static_cast<float>(Duration) : 1.0f;
    Rune->X = QVCommon::TruncateToInt(static_cast<float>(ToX) * t + static_cast<float>(FromX) * (1.0f - t));
    Rune->Y = QVCommon::TruncateToInt(static_cast<float>(FromY) * (1.0f - t) + static_cast<float>(ToY) * t);
}

Minigame4RunesRune::Minigame4RunesRune(Minigame4Runes *owner, int id, const std::wstring &image,
                                       const std::wstring &highlight)
    : Id(id), Owner(owner)
{
    Image = MinigamePicture(image);
    HighlightImage = MinigamePicture(highlight);
}

void Minigame4RunesRune::SetHover(bool hover)
{
    if (!Visible)
        return;
    if (hover && !Hover && !Selected && Owner)
        Owner->PlaySoundAt(L"s_4_mg_toggle", X);
    Hover = hover;
}

void Minigame4RunesRune::SetSelected(bool selected)
{
    if (selected && Owner)
        Owner->PlaySoundAt(L"s_4_mg_select", X);
    Selected = selected;
}

void Minigame4RunesRune::MoveTo(Minigame4RunesHole *hole)
{
    if (Moving || !hole || !Hole)
        return;
    Target = hole;
    const int a = Hole->X, b = Hole->Y;
    Segments.clear();
    Segments.emplace_back(this, a, b, a, kChannelY);
    Segments.emplace_back(this, a, kChannelY, hole->X, kChannelY);
    Segments.emplace_back(this, hole->X, kChannelY, hole->X, hole->Y);
    float exact = 0.0f;
    for (const Minigame4RunesMoveSegment &segment : Segments)
        exact += segment.ExactDuration();
    // Adding the exact times loses at most one fraction instead of three. For 300 pixels down, 150
    // along and 300 up this gives 400 + 200 + 400 + 50 = 1050 ms.
    MoveTime = MoveTimeFull = QVCommon::TruncateToInt(exact) + kLandingMs;
    Moving = 1;
    Minigame4RunesHole *left = Hole;
    left->Rune = nullptr;
    Hole = nullptr;
    if (Visible)
        Hover = false;
    Selected = false;
}

void Minigame4RunesRune::Update(int ms)
{
    // MoveTime decides the landing, not the end of the last stretch. Time by which a tick overruns
    // a stretch is not carried into the next one, so SetRune also closes any distance still left.
    MoveTime = std::max(0, MoveTime - ms);
    if (MoveTime == 0) {
        if (!Moving)
            return;
        Moving = 0;
        MoveTimeFull = 0;
        Segments.clear();
        if (Target)
            Target->SetRune(this);
        return;
    }
    if (!Moving || Segments.empty())
        return;
    Minigame4RunesMoveSegment &first = Segments.front();
    // TimeLeft equals Duration only before the first tick of a stretch, so the sound starts once
    // for each.
    if (first.TimeLeft >= first.Duration && Owner)
        Owner->PlaySoundAt(L"s_4_mg_move", X);
    first.Update(ms);
    if (!first.Done)
        return;
    Segments.erase(Segments.begin());
    if (Segments.empty() && Owner)
        Owner->PlaySoundAt(L"s_4_mg_stop", X);
}

void Minigame4RunesRune::Draw(QVCommon::Graphics *g, int alpha)
{
    if (!Visible)
        return;
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, alpha));
    DrawPictureCentred(g, Image, X, Y);
    if (!Hover && !Selected)
        return;
    g->SetColor(QVCommon::Color(255, 255, 255, Hover && !Selected ? alpha / 2 : alpha));
    DrawPictureCentred(g, HighlightImage, X, Y);
}

} // namespace Game
