/*
 * Takes one note between the pile and the map as a small state machine. SetState accepts a request
 * that fits the current state, starts the matching turn, move or sound and arms the timer; Tick
 * runs the timer down and makes the next request, so a drop leads by itself to kFinished or back
 * home. The place has to be set before Release, which chooses between dropping and flying home by
 * it. Note and place point at each other through currentPlace and taken. The flight home is
 * computed while drawing, not by a sprite action.
 */
#include "game/minigames/mg5_map/Minigame5MapItem.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/minigame/MinigameBase.h"
#include "game/minigames/mg5_map/Minigame5MapPlace.h"
#include "game/minigames/minigame_caption.h"

#include <cmath>

namespace Game {

namespace {

constexpr float kNoteOneTilt = -17.5f;
constexpr float kNoteThreeTilt = 12.2f;
constexpr float kShakeAngle = 5.0f;

QVCommon::IFxSpriteActionBase *Minigame5MapTurn(float angle, bool clockwise, int ms)
{
    auto *parallel = new QVCommon::FxSpriteActionParallel();
    parallel->AddAction(new QVCommon::FxSpriteActionRotateTo(angle, clockwise, ms));
    return parallel;
}

std::wstring Minigame5MapItemNode(int index)
{
    return L"Minigame5MapItem_" + std::to_wstring(index);
}

} // namespace

// Home is kept as the position of the pivot: left 100 with pivotX 40 gives homeX 140. No sprite is
// made here, so it is null until one is assigned.
Minigame5MapItem::Minigame5MapItem(QVGame::MinigameBase *map, int noteIndex, Minigame5MapPlace *correct, int left,
                                   int top, int pivotX, int pivotY)
    : homeX(static_cast<float>(left + pivotX)), homeY(static_cast<float>(top + pivotY)), correctPlace(correct),
      owner(map), index(noteIndex)
{
}

Minigame5MapItem::~Minigame5MapItem() = default;

void Minigame5MapItem::PlaySound(const wchar_t *event)
{
    float x = 0.0f, y = 0.0f;
    if (sprite)
        sprite->GetPosition(&x, &y);
    if (owner)
        owner->PlaySoundAt(event, QVCommon::TruncateToInt(x));
}

void Minigame5MapItem::Straighten(int ms)
{
    // Turns back against the resting tilt: note 3 goes anticlockwise from 12.2 to 0, note 1
    // clockwise from -17.5. TiltBack uses the opposite flags, so each takes the short way.
    if (sprite && index == 3)
        sprite->RunAction(Minigame5MapTurn(0.0f, false, ms));
    else if (sprite && index == 1)
        sprite->RunAction(Minigame5MapTurn(0.0f, true, ms));
}

void Minigame5MapItem::TiltBack(int ms)
{
    if (sprite && index == 3)
        sprite->RunAction(new QVCommon::FxSpriteActionRotateTo(kNoteThreeTilt, true, ms));
    else if (sprite && index == 1)
        sprite->RunAction(new QVCommon::FxSpriteActionRotateTo(kNoteOneTilt, false, ms));
}

int Minigame5MapItem::FlightMs() const
{
    return QVCommon::TruncateToInt(std::hypot(homeX - releaseX, homeY - releaseY));
}

void Minigame5MapItem::StartFlightHome()
{
    state = kFlyingHome;
    // The length comes from the distance, so the ms given to SetState plays no part in a flight:
    // 300 pixels across and 400 down take 500 ms. It is set before TiltBack, which spreads the
    // turn over the same time.
    timer = timerLength = FlightMs();
    TiltBack(timer);
    PlaySound(L"s_5_map_cancel");
}

void Minigame5MapItem::SetState(int request, int ms)
{
    const auto accept = [&](int next) {
        state = next;
        timer = timerLength = ms;
    };
    // State and request are packed into one number, so kCarried with kDropping is 23; the keys
    // stay unique while both values are below 10.
    switch (state * 10 + request) {
    case kHome * 10 + kPickedUp:
    case kFlyingHome * 10 + kPickedUp:
        accept(kPickedUp);
        Straighten(ms);
        PlaySound(L"s_5_map_pickup");
        break;
    case kPickedUp * 10 + kCarried:
        accept(kCarried);
        break;
    case kCarried * 10 + kDropping:
        if (!currentPlace)
            break;
        // The timer and the move share the same ms, so the note arrives when Tick asks for kSet.
        accept(kDropping);
        if (sprite) {
            QVCommon::Point target = currentPlace->GetCentre();
            if (index == 2 && currentPlace == correctPlace)
                target.y -= kNoteTwoLift;
            sprite->RunAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(target.x),
                                                                static_cast<float>(target.y), ms, false));
        }
        currentPlace->hovered = false;
        PlaySound(L"s_5_map_drop");
        break;
    case kCarried * 10 + kFlyingHome:
        StartFlightHome();
        break;
    case kDropping * 10 + kSet:
        // kSet lasts only within this call. The nested request is matched against kSet, so accept
        // has to come first.
        accept(kSet);
        PlaySound(L"s_5_map_set");
        if (currentPlace == correctPlace)
            SetState(kFinished, 0);
        else
            SetState(kWrong, kShakeMs);
        break;
    case kSet * 10 + kWrong:
        accept(kWrong);
        if (sprite) {
            // The five turns add up to the timer: 1000 ms split into 125, 250, 250, 250 and 125,
            // ending upright as the flight home starts.
            auto *shake = new QVCommon::FxSpriteActionSequence();
            shake->AddAction(new QVCommon::FxSpriteActionRotateTo(-kShakeAngle, false, ms / 8));
            shake->AddAction(new QVCommon::FxSpriteActionRotateTo(kShakeAngle, true, ms / 4));
            shake->AddAction(new QVCommon::FxSpriteActionRotateTo(-kShakeAngle, false, ms / 4));
            shake->AddAction(new QVCommon::FxSpriteActionRotateTo(kShakeAngle, true, ms / 4));
            shake->AddAction(new QVCommon::FxSpriteActionRotateTo(0.0f, false, ms / 8));
            sprite->RunAction(shake);
        }
        PlaySound(L"s_5_map_wrong");
        break;
    case kSet * 10 + kFinished:
        accept(kFinished);
        // The scene's clips count against the notes: note 1 runs map4, note 3 runs map2.
        if (owner)
            owner->ExecuteAction(L"S_5_TOWER_VIDEO.back.map" + std::to_wstring(5 - index));
        break;
    case kWrong * 10 + kFlyingHome:
        SetPlace(nullptr);
        if (owner)
            ShowMinigameCaption(*owner, L"BBT_5_MG_WRONG_PLACE");
        StartFlightHome();
        break;
    case kFlyingHome * 10 + kHome:
        accept(kHome);
        PlaySound(L"s_5_map_return");
        break;
    default:
        break;
    }
}

void Minigame5MapItem::Tick(int ms)
{
    timer = timer > ms ? timer - ms : 0;
    if (timer == 0) {
        switch (state) {
        case kPickedUp:
            SetState(kCarried, 0);
            break;
        case kDropping:
            SetState(kSet, 0);
            break;
        case kWrong:
            SetState(kFlyingHome, 0);
            break;
        case kFlyingHome:
            SetState(kHome, 0);
            break;
        default:
            break;
        }
    }
    if (sprite)
        sprite->Update(ms);
}

void Minigame5MapItem::PickUp()
{
    if (state != kHome && state != kFlyingHome)
        return;
    highlighted = false;
    SetState(kPickedUp, kPickUpMs);
}

void Minigame5MapItem::DragTo(int x, int y)
{
    if ((state == kPickedUp || state == kCarried) && sprite)
        sprite->SetPosition(x, y);
}

void Minigame5MapItem::SetPlace(Minigame5MapPlace *place)
{
    // Null also clears the place's pointer to this note. A new place does not release the former
    // one, so pass null before changing places.
    if (!place && currentPlace)
        currentPlace->taken = nullptr;
    currentPlace = place;
    if (place)
        place->taken = this;
}

void Minigame5MapItem::Release()
{
    // Stored first because the flight home starts from this point. Both requests below need
    // kCarried; a release during the 300 ms of kPickedUp stores the point and leaves the state
    // alone.
    if (sprite)
        sprite->GetPosition(&releaseX, &releaseY);
    if (currentPlace)
        SetState(kDropping, kDropMs);
    else
        SetState(kFlyingHome, 0);
}

void Minigame5MapItem::SetHighlight(bool on)
{
    if (on && !highlighted)
        PlaySound(L"s_5_map_toggle");
    highlighted = on;
}

void Minigame5MapItem::FlyAlongCurve()
{
    // c is the progress along a quadratic Bezier curve. With a length of 500 and 300 ms left it is
    // 1 - 200 / 400 = 0.5. During the last 100 ms it stays at 1, which holds the note exactly at
    // home; a flight of 100 ms or less is there from its first frame.
    const float c = timer > kFlightEarlyMs && timerLength > kFlightEarlyMs
                        ? 1.0f - static_cast<float>(timer - kFlightEarlyMs) /
                                     static_cast<float>(timerLength - kFlightEarlyMs)
                        : 1.0f;
    const float dx = homeX - releaseX, dy = homeY - releaseY;
    const float length = std::hypot(dx, dy);
    // Without a distance there is no direction, and the divisions below would be by zero.
    if (length == 0.0f) {
        sprite->SetPositionF(homeX, homeY);
        return;
    }
    // The control point lies 200 pixels to the side of the middle. At c = 0.5 it weighs one half,
    // so the curve itself is 100 pixels off the line there.
    const float controlX = (releaseX + homeX) / 2.0f - dy / length * kFlightBulge;
    const float controlY = (releaseY + homeY) / 2.0f + dx / length * kFlightBulge;
    const float a = (1.0f - c) * (1.0f - c), b = 2.0f * c * (1.0f - c), d = c * c;
    sprite->SetPositionF(a * releaseX + b * controlX + d * homeX, a * releaseY + b * controlY + d * homeY);
}

void Minigame5MapItem::Draw(float alpha, QVCommon::Graphics *g)
{
    if (!sprite)
        return;
    if (state == kFlyingHome)
        FlyAlongCurve();
    sprite->DrawWithAlpha(g, false, alpha);
    if (!highlighted)
        return;
    // Draws the first child that is not null, shifted by 4 pixels. Its position is put back, or
    // the shift would grow with each frame.
    for (QVCommon::CFxSprite *child : sprite->children) {
        if (!child)
            continue;
        float x = 0.0f, y = 0.0f;
        child->GetPosition(&x, &y);
        child->SetPositionF(x + 4.0f, y + 4.0f);
        child->DrawWithAlpha(g, true, alpha);
        child->SetPositionF(x, y);
        break;
    }
}

void Minigame5MapItem::Load(QVCommon::CDataContainer *node)
{
    QVCommon::CDataContainer *own = node ? node->GetContainer(Minigame5MapItemNode(index)) : nullptr;
    if (!own || own->GetInt(L"IsFinish", 0) != 1 || !correctPlace)
        return;
    state = kFinished;
    timer = timerLength = 0;
    if (sprite) {
        sprite->StopAction();
        sprite->SetAngle(0.0f);
        const QVCommon::Point centre = correctPlace->GetCentre();
        sprite->SetPosition(centre.x, centre.y);
    }
    if (currentPlace && currentPlace != correctPlace)
        currentPlace->taken = nullptr;
    currentPlace = correctPlace;
    correctPlace->taken = this;
}

void Minigame5MapItem::Save(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    QVCommon::CDataContainer *own = node->AddContainer(Minigame5MapItemNode(index));
    // Other states are not saved; removing the key clears a mark the node may still hold.
    if (state == kFinished)
        own->SetInt(L"IsFinish", 1);
    else
        own->RemoveInt(L"IsFinish");
}

} // namespace Game
