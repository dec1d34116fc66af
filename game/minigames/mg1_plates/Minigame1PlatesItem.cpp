/*
 * Moves and draws a single plate. MoveToFreeSlot gets a destination and path from the board,
 * starts the sprite's trajectory and sets a timer of the same length; Update runs the timer down
 * and calls Arrive, which makes the destination the current place. The timer, not the sprite,
 * decides when a slide is over, so the two lengths must agree.
 */
#include "game/minigames/mg1_plates/Minigame1PlatesItem.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteActionMoveByTrajectory.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg1_plates/Minigame1Plates.h"
#include "game/minigames/mg1_plates/Minigame1PlatesBoard.h"

#include <algorithm>

namespace Game {

Minigame1PlatesItem::Minigame1PlatesItem(int id, Minigame1PlatesBoard *board, const std::wstring &partImage,
                                         const std::wstring &emptyImage, const std::wstring &greenImage,
                                         const std::wstring &selectImage, int homePlace)
    : HomePlace(homePlace), CurrentPlace(homePlace), DestinationPlace(homePlace), Board(board), Id(id)
{
    PartSprite.reset(MakeCentredSprite(partImage, 0, 0, 1.0f));
    // A plate with a socket picture starts Missing, and stays so until the board's MakePresent
    // clears it.
    if (!emptyImage.empty()) {
        EmptySprite.reset(MakeCentredSprite(emptyImage, 0, 0, 1.0f));
        Missing = true;
    }
    SelectImage = MinigamePicture(selectImage);
    GreenImage = MinigamePicture(greenImage);
}

Minigame1PlatesItem::~Minigame1PlatesItem() = default;

void Minigame1PlatesItem::PlaceAt(int place)
{
    const QVCommon::Point at = Board->PlacePosition(place);
    // Stops a running slide first, or its trajectory could move the sprite off the new position.
    PartSprite->StopAction();
    PartSprite->SetPosition(at.x, at.y);
    if (EmptySprite)
        EmptySprite->SetPosition(at.x, at.y);
    CurrentPlace = DestinationPlace = place;
    Moving = 0;
    MoveTime = MoveTimeFull = 0;
}

int Minigame1PlatesItem::PartX() const
{
    float x = 0.0f, y = 0.0f;
    PartSprite->GetPosition(&x, &y);
    return QVCommon::TruncateToInt(x);
}

void Minigame1PlatesItem::PlaySound(const wchar_t *sound) const
{
    if (Board->Owner)
        Board->Owner->PlaySoundAt(sound, PartX());
}

void Minigame1PlatesItem::SetHover(bool hover)
{
    // Hover is set again on each mouse move, so the sound plays only when the pointer comes onto
    // the plate.
    if (hover && !Hover)
        PlaySound(L"s_1_mg_toggle");
    Hover = hover;
}

void Minigame1PlatesItem::MoveToFreeSlot()
{
    const int destination = Board->FirstFreeSlot();
    if (destination < 0)
        return;
    const std::vector<QVCommon::Point> path = Board->GetLinkPath(CurrentPlace, destination);
    if (path.empty())
        return;
    auto *trajectory = new QVCommon::FxSpriteActionMoveByTrajectory(false);
    // A path that is not empty has two points, so the divisor is 1 and the keys fall at 0 and 500
    // ms.
    const int step = kMoveMs / static_cast<int>(path.size() - 1);
    for (size_t i = 0; i < path.size(); ++i) {
        const int at = step * static_cast<int>(i);
        trajectory->AddKey(QVCommon::FxSpriteActionMoveByTrajectory::CurveX, at, static_cast<float>(path[i].x));
        trajectory->AddKey(QVCommon::FxSpriteActionMoveByTrajectory::CurveY, at, static_cast<float>(path[i].y));
    }
    trajectory->BuildCurves();
    PartSprite->RunAction(trajectory);
    DestinationPlace = destination;
    // A plate already sliding takes the new path but keeps its running timer and plays no second
    // sound.
    if (Moving)
        return;
    PlaySound(L"s_1_mg_out");
    Moving = 1;
    MoveTime = MoveTimeFull = kMoveMs;
    Hover = false;
}

void Minigame1PlatesItem::Arrive()
{
    Moving = 0;
    MoveTime = MoveTimeFull = 0;
    // Must precede the home test below, which would otherwise check the place just left.
    CurrentPlace = DestinationPlace;
    PlaySound(L"s_1_mg_in");
    if (CurrentPlace == HomePlace)
        PlaySound(L"s_1_mg_right");
}

void Minigame1PlatesItem::Update(int ms)
{
    // Clamped at zero, so a long frame still ends the slide: at 16 ms a frame, 4 ms remain after
    // 31 frames and the next one arrives. Testing Moving keeps a resting plate from arriving
    // again.
    MoveTime = std::max(0, MoveTime - ms);
    if (MoveTime == 0 && Moving)
        Arrive();
    PartSprite->Update(ms);
    if (EmptySprite)
        EmptySprite->Update(ms);
}

void Minigame1PlatesItem::Draw(float alpha, QVCommon::Graphics *g, bool highlights)
{
    QVCommon::CFxSprite *shown = Missing && EmptySprite ? EmptySprite.get() : PartSprite.get();
    shown->DrawWithAlpha(g, true, alpha);
    if (!highlights)
        return;
    float x = 0.0f, y = 0.0f;
    PartSprite->GetPosition(&x, &y);
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(alpha * 255.0f)));
    // CurrentPlace is still the old one during a slide, so a plate leaving home stays green until
    // it arrives, and one coming home turns green only then.
    if (CurrentPlace == HomePlace && !Missing)
        DrawPictureCentred(g, GreenImage, QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y));
    if (Hover)
        DrawPictureCentred(g, SelectImage, QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y));
    // Switched off again so that the tint does not carry over to images drawn later.
    g->SetColorizeImages(false);
}

} // namespace Game
