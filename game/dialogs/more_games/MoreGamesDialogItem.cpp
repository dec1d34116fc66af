/*
 * Moves one carousel card and turns its angle into a picture on screen. StartTurn sets up a timed
 * turn, Update advances it and asks the path for a new placement while the card is dirty, and Draw
 * builds the mesh from that placement. Angles are in degrees and are not wrapped, so they may run
 * past 360 or below 0. The path is borrowed and must outlive the card, while the two pictures are
 * fetched in the constructor and given back in the destructor.
 */
#include "game/dialogs/more_games/MoreGamesDialogItem.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"

#include <cmath>

namespace Game {

namespace {

constexpr float kPi = 3.1415927f;
// The share of the size a card loses at the path's full turn of 30 degrees.
constexpr float kShrinkAt30 = 0.3f;
// How far a turned card's near edge grows and its far edge shrinks.
constexpr float kDepthStretch = 0.2f;

} // namespace

MoreGamesDialogItem::MoreGamesDialogItem(CarouselPath *carouselPath, int rowIndex, const std::wstring &imageId,
                                         const std::wstring &hoverImageId, const std::wstring &captionText,
                                         const std::wstring &addressText)
    : image(QVCommon::GetControlImage(imageId)), hoverImage(QVCommon::GetControlImage(hoverImageId)), row(rowIndex),
      caption(captionText), address(addressText), path(carouselPath)
{
}

MoreGamesDialogItem::~MoreGamesDialogItem()
{
    QVCommon::UnloadControlSprite(image);
    QVCommon::UnloadControlSprite(hoverImage);
}

// The size comes from the plain picture even while the hover picture is drawn, so both fill the
// same mesh.
int MoreGamesDialogItem::GetImageWidth() const
{
    return image ? image->GetWidth() : 0;
}

int MoreGamesDialogItem::GetImageHeight() const
{
    return image ? image->GetHeight() : 0;
}

void MoreGamesDialogItem::SetAngle(float value)
{
    angle = startAngle = targetAngle = value;
    SetDirty(true);
}

// The turn is relative to the present angle, so a call in mid-turn starts afresh from where the
// card stands. A duration of 0 makes the next Update jump to the target.
void MoreGamesDialogItem::StartTurn(float turn, int durationMs)
{
    startAngle = angle;
    targetAngle = angle + turn;
    turnDuration = turnTimer = durationMs;
    turnState = kTurning;
}

// The card stays at the angle it has reached; the old target is not applied.
void MoreGamesDialogItem::Stop()
{
    if (turnState != kTurning)
        return;
    turnState = kResting;
    turnTimer = turnDuration = 0;
}

void MoreGamesDialogItem::Update(int ms)
{
    if (turnTimer > 0) {
        turnTimer -= ms;
        if (turnTimer < 0)
            turnTimer = 0;
    }
    if (turnTimer == 0 && turnState == kTurning) {
        // The target is assigned outright, so rounding in the blend below cannot leave the card
        // slightly off.
        angle = targetAngle;
        turnState = kResting;
        turnDuration = 0;
        SetDirty(true);
    }
    if (turnState == kTurning && turnDuration > 0) {
        // With 750 of 1000 ms left, p is 0.25, and a turn from 0 to 36 stands at 9.
        const float p = 1.0f - static_cast<float>(turnTimer) / static_cast<float>(turnDuration);
        angle = startAngle * (1.0f - p) + targetAngle * p;
        SetDirty(true);
    }
    if (IsDirty())
        Recompute(10);
}

void MoreGamesDialogItem::Recompute(int)
{
    placement = path->Evaluate(angle);
}

float MoreGamesDialogItem::GetFrontTurn() const
{
    // The fraction is dropped only for choosing the target and stays in the result. At 350 the
    // rest is 350, so the target becomes 360 and the turn is 10; at -350 it is -10.
    const long long whole = static_cast<long long>(angle);
    long long target = (whole / 360) * 360;
    long long rest = whole - target;
    // The nearest multiple of 360; of two at the same distance, the one nearer 0.
    if (rest > 180)
        target += 360;
    else if (rest < -180)
        target -= 360;
    return static_cast<float>(target) - angle;
}

void MoreGamesDialogItem::BuildMesh()
{
    const float rotation = placement.rotation;
    const float t = rotation * kPi / 180.0f;
    const float turnShare = std::fabs(rotation) / 30.0f;
    // This works out as 1 - 0.3 * turnShare: 0.85 at 15 degrees and 0.7 at 30.
    const float s = 1.0f - turnShare + (1.0f - kShrinkAt30) * turnShare;
    const float w = static_cast<float>(GetImageWidth()), h = static_cast<float>(GetImageHeight());
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kColumns; ++j) {
            const float across = static_cast<float>(j) * w / 2.0f - w / 2.0f;
            const float down = static_cast<float>(i) * h / 3.0f - h / 2.0f;
            const float x = s * std::cos(t) * across;
            const float y = s * down;
            const float z = -s * std::sin(t) * across;
            QVCommon::TexturedVertex &vertex = mesh[i * kColumns + j];
            vertex.x = static_cast<float>(placement.x) + w / 2.0f + x;
            // There is no true perspective; depth only shifts y. At rotation 30 a picture 200 wide
            // has z = 35 on its left edge, so the top and bottom there move 7 pixels outwards, and
            // on the right edge 7 inwards.
            vertex.y = static_cast<float>(placement.y) + h / 2.0f + y + (down < 0.0f ? -kDepthStretch : kDepthStretch) * z;
            vertex.u = static_cast<float>(j) / 2.0f;
            vertex.v = static_cast<float>(i) / 3.0f;
            vertex.color = 0xFFFFFFFFu;
        }
    }
}

void MoreGamesDialogItem::Draw(QVCommon::Graphics *g, float visibility)
{
    if (IsDirty())
        Recompute(10);
    BuildMesh();
    g->SetColorizeImages(true);
    g->SetColor({255, 255, 255, static_cast<int>(placement.alpha * 255.0f * visibility)});
    if (QVCommon::CSpriteImage *picture = hovered ? hoverImage : image)
        picture->DrawMesh(g, mesh.data(), kColumns, kRows, false);
    g->SetColorizeImages(false);
}

} // namespace Game
