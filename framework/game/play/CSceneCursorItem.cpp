/*
 * Moves one scene object between its scene and the pointer as a small state machine. ChangeState
 * starts each step through PickUp, Return or Land, Update counts the time down and asks for the
 * next step when it reaches 0, and Recompute turns the remaining time into position, scale and
 * offset for Draw. The source point is the object's place in the scene and the target point is the
 * pointer, in both directions of flight. Attach must run before anything else, since it finds the
 * object and resets the flight; Load calls it itself.
 */
#include "framework/game/play/CSceneCursorItem.h"

#include "engine/core/log.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/scene_sound.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CTransformParams.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace QVGame {

using QVCommon::CDataContainer;

namespace {

// Flight speeds in pixels per second.
constexpr double kPickUpSpeed = 5000.0;
// A distance of 500 pixels takes 100 ms at the pick-up speed and 500 ms at this one.
constexpr double kReturnSpeed = 1000.0;
// How long an item picked up at once stays on the pointer before it can be returned.
constexpr int kSettleTime = 100;

// A whole number of the int range (positions of far-off states saturate).
int ToInt(double value)
{
    // Written as a negated comparison so that NaN enters this branch too and becomes 0; casting
    // NaN or an out-of-range double to int is undefined.
    if (!(value > INT_MIN))
        return value != value ? 0 : INT_MIN;
    return value >= INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Milliseconds to cover the distance between two points at the speed.
int FlightTime(int fromX, int fromY, int toX, int toY, double speed)
{
    // Converted to double before subtracting, because saturated positions could overflow an int
    // difference.
    const double distance = std::hypot(static_cast<double>(toX) - fromX, static_cast<double>(toY) - fromY);
    return ToInt(distance * 1000.0 / speed);
}

float Whole(double value)
{
    return static_cast<float>(std::trunc(value));
}

} // namespace

CSceneCursorItem::CSceneCursorItem(CGameContainer *container, const std::wstring &objectPath)
    : m_container(container), m_objectPath(objectPath)
{
}

void CSceneCursorItem::Attach(const std::wstring &stateName)
{
    m_stateName = stateName;
    m_objectName = GetLastPathPart(m_objectPath);
    m_sourceX = m_sourceY = m_targetX = m_targetY = 0;
    m_currentX = m_currentY = m_currentOffsetX = m_currentOffsetY = 0.0f;
    m_cursorOffsetX = m_cursorOffsetY = 0;
    m_width = m_height = 0.0f;
    m_sourceScale = m_targetScale = m_currentScale = 1.0f;
    m_flightState = kInScene;
    m_time = m_fullTime = m_clock = 0;
    // Stays null without a container; the other methods test for that, and such an item is not
    // drawn.
    m_object = m_container ? m_container->FindObject(m_objectPath) : nullptr;
}

CObjectState *CSceneCursorItem::FindShownState()
{
    if (!m_object)
        return nullptr;
    if (CObjectState *named = m_object->FindState(m_stateName))
        return named;
    return m_object->GetCurrentState();
}

void CSceneCursorItem::PlayObjectSound(const std::wstring &standard, const std::wstring &property, int x) const
{
    if (!m_object)
        return;
    // A property that is present wins even when it is empty, so an empty value silences the sound
    // just as kNoSoundValue does.
    const std::wstring &name = m_object->HasProperty(property) ? m_object->GetProperty(property) : standard;
    if (!name.empty() && name != kNoSoundValue)
        PlaySceneSound(name, x);
}

void CSceneCursorItem::TakePointer()
{
    if (const CursorImplBase *cursor = GetGameCursor()) {
        m_targetX = cursor->mouseX;
        m_targetY = cursor->mouseY;
    }
}

// Needs a non-null m_object; Return and Land test it before calling.
void CSceneCursorItem::RestoreObject()
{
    m_object->SetEnabled(true);
    if (CObjectState *current = m_object->GetCurrentState())
        current->SetVisible(true);
}

void CSceneCursorItem::PickUp(int time)
{
    if (m_object) {
        // Hidden before the flight starts, otherwise the object would show both in the scene and
        // on the pointer.
        m_object->SetEnabled(false);
        if (CObjectState *current = m_object->GetCurrentState())
            current->SetVisible(false);
        if (CObjectState *state = FindShownState()) {
            // Keeps the name of the state really found, so a later change of the object's current
            // state does not change the carried picture, and Save writes the name in use.
            m_stateName = state->GetName();
            float x = 0.0f, y = 0.0f;
            state->GetScreenPosition(x, y);
            m_sourceX = ToInt(x);
            m_sourceY = ToInt(y);
            state->GetScreenSize(m_width, m_height);
            state->GetCursorOffset(m_cursorOffsetX, m_cursorOffsetY);
            m_currentOffsetX = m_currentOffsetY = 0.0f;
            m_sourceScale = 1.0f;
            PlayObjectSound(L"global_hog_pickup", kPropertyDefaultPickupSound, m_sourceX);
        }
    }
    // The argument only chooses between animated and instant. A full time of 0 is what later tells
    // Update to add the settling time.
    m_time = m_fullTime = time > 0 ? FlightTime(m_sourceX, m_sourceY, m_targetX, m_targetY, kPickUpSpeed) : 0;
    m_flightState = kFlyingToPointer;
}

void CSceneCursorItem::Return(int time)
{
    if (m_time != 0) {
        // Still settling after an instant pick-up: the click that picked it up cannot drop it.
        if (time > 0)
            PlayObjectSound(L"global_item_cancel", kPropertyDefaultCancelSound, m_targetX);
        return;
    }
    // The return starts from where the pointer is now. Recompute does not read the pointer while
    // returning, so the start point stays fixed during the flight.
    TakePointer();
    // The place in the scene is read again, as it may have changed since the pick-up.
    if (CObjectState *state = FindShownState()) {
        float x = 0.0f, y = 0.0f;
        state->GetScreenPosition(x, y);
        m_sourceX = ToInt(x);
        m_sourceY = ToInt(y);
    }
    m_time = m_fullTime = time > 0 ? FlightTime(m_targetX, m_targetY, m_sourceX, m_sourceY, kReturnSpeed) : 0;
    m_flightState = kReturning;
    // An animated return whose two points are equal also gets time 0 and takes this path. The
    // state stays kReturning until the next Update lands the item.
    if (m_object && m_time == 0) {
        // An instant return puts the object back now and lands silently.
        RestoreObject();
        return;
    }
    if (time > 0)
        PlayObjectSound(L"global_item_cancel", kPropertyDefaultCancelSound, m_targetX);
}

void CSceneCursorItem::Land()
{
    // Only a flown return has a full time above 0; after an instant one Return has already
    // restored the object.
    if (m_object && m_fullTime > 0) {
        RestoreObject();
        float x = 0.0f, y = 0.0f;
        m_object->GetPosition(x, y);
        PlayObjectSound(L"global_hog_drop", kPropertyDefaultDropSound, ToInt(x));
    }
    m_flightState = kInScene;
    m_time = m_fullTime = 0;
}

// The accepted requests form one ring: in scene, flying to the pointer, on the pointer, returning,
// in scene. Anything out of turn leaves the item untouched, without even marking it dirty.
void CSceneCursorItem::ChangeState(int request, int time)
{
    if (m_flightState == kInScene && request == kPickUp) {
        PickUp(time);
    } else if (m_flightState == kFlyingToPointer && request == kArrive) {
        m_flightState = kOnPointer;
        m_time = m_fullTime = time;
    } else if (m_flightState == kOnPointer && request == kReturn) {
        Return(time);
    } else if (m_flightState == kReturning && request == kLand) {
        Land();
    } else {
        return;
    }
    SetDirty(true);
}

void CSceneCursorItem::Update(int ms)
{
    m_clock += ms;
    // The next step waits for the update after the time ran out. With a flight of 100 ms and
    // updates of 50 ms, the first shows progress 0, the second 0.5, and the third changes the
    // state.
    if (m_time == 0) {
        if (m_flightState == kReturning)
            ChangeState(kLand, 0);
        else if (m_flightState == kFlyingToPointer)
            ChangeState(kArrive, m_fullTime < 1 ? kSettleTime : 0);
    }
    // Placed before the time is reduced, so the first update of a flight shows its starting point.
    Recompute();
    if (m_time > 0)
        m_time = std::max(0, m_time - ms);
}

void CSceneCursorItem::Recompute(int level)
{
    (void)level;
    // Progress from 0 to 1: with 50 of 200 ms left it is 0.75. A full time of 0 gives 0 and avoids
    // the division.
    const double t = m_fullTime > 0 ? 1.0 - static_cast<double>(m_time) / m_fullTime : 0.0;
    double x = m_currentX, y = m_currentY, offsetX = 0.0, offsetY = 0.0;
    switch (m_flightState) {
    case kInScene:
        x = m_sourceX;
        y = m_sourceY;
        m_currentScale = m_sourceScale;
        break;
    // From target to source: at 0.75, target x 100 and source x 300 give 25 + 225 = 250. The
    // cursor offset fades out on the way, from 40 to 10 at that point, so the picture ends at the
    // object's own position.
    case kReturning:
        x = m_targetX * (1.0 - t) + m_sourceX * t;
        y = m_targetY * (1.0 - t) + m_sourceY * t;
        m_currentScale = static_cast<float>(m_targetScale * (1.0 - t) + m_sourceScale * t);
        offsetX = m_cursorOffsetX * (1.0 - t);
        offsetY = m_cursorOffsetY * (1.0 - t);
        break;
    case kFlyingToPointer:
        // Read again at every step, so the flight follows a pointer that moves meanwhile.
        TakePointer();
        x = m_sourceX * (1.0 - t) + m_targetX * t;
        y = m_sourceY * (1.0 - t) + m_targetY * t;
        m_currentScale = static_cast<float>(m_sourceScale * (1.0 - t) + m_targetScale * t);
        offsetX = m_cursorOffsetX * t;
        offsetY = m_cursorOffsetY * t;
        break;
    case kOnPointer:
        TakePointer();
        x = m_targetX;
        y = m_targetY;
        m_currentScale = m_targetScale;
        offsetX = m_cursorOffsetX;
        offsetY = m_cursorOffsetY;
        break;
    default:
        break;
    }
    m_currentX = Whole(x);
    m_currentY = Whole(y);
    m_currentOffsetX = Whole(offsetX);
    m_currentOffsetY = Whole(offsetY);
    SetDirty(false);
}

void CSceneCursorItem::Draw(QVCommon::Graphics *g)
{
    // Relies on the order of FlightState: the three carried states lie between kReturning and
    // kOnPointer, and kInScene is below them.
    if (!m_object || m_flightState < kReturning || m_flightState > kOnPointer)
        return;
    // ChangeState may have run since the last Update; the position is then brought up to date
    // here.
    if (IsDirty())
        Recompute();
    CObjectState *state = FindShownState();
    if (!state)
        return;
    // In screen coordinates at full colour: the cursor point to the origin,
    // then scaled and placed at the item's position.
    std::vector<CTransformParams> chain(2);
    chain[0].x = -m_currentOffsetX;
    chain[0].y = -m_currentOffsetY;
    chain[1].SetScale(m_currentScale, m_currentScale);
    chain[1].x = m_currentX;
    chain[1].y = m_currentY;
    state->DrawWithTransforms(g, chain, false, m_clock);
}

void CSceneCursorItem::Save(CDataContainer *node)
{
    if (!node)
        return;
    node->SetString(L"ObjectState", m_stateName);
    // Whole numbers only: sizes lose their fraction and scales are stored in thousandths, so 0.5
    // is written as 500 and Load multiplies it by 0.001.
    const std::pair<const wchar_t *, int> values[] = {
        {L"State", m_flightState},
        {L"Time", m_time},
        {L"TimeFull", m_fullTime},
        {L"SrcX", m_sourceX},
        {L"SrcY", m_sourceY},
        {L"TrgX", m_targetX},
        {L"TrgY", m_targetY},
        {L"Width", ToInt(std::trunc(m_width))},
        {L"Height", ToInt(std::trunc(m_height))},
        {L"SrcScale", ToInt(m_sourceScale * 1000.0)},
        {L"TrgScale", ToInt(m_targetScale * 1000.0)},
        {L"CursOffX", m_cursorOffsetX},
        {L"CursOffY", m_cursorOffsetY},
    };
    for (const auto &[key, value] : values) {
        // Zeros are left out; Load reads an absent key as 0, except for the scales, where it takes
        // 1000, that is 1.0.
        if (value != 0)
            node->SetInt(key, value);
    }
}

void CSceneCursorItem::Load(CDataContainer *node)
{
    if (!node)
        return;
    // Must come before the other reads, because it resets the fields they fill.
    Attach(node->GetString(L"ObjectState"));
    m_flightState = node->GetInt(L"State", 0);
    m_time = node->GetInt(L"Time", 0);
    m_fullTime = node->GetInt(L"TimeFull", 0);
    // An unknown state matches no request in ChangeState, and a negative time is neither 0 nor
    // above 0 in Update, so neither would ever move on.
    if (m_flightState < kInScene || m_flightState > kOnPointer || m_time < 0 || m_fullTime < 0) {
        // A flight that could never end would keep the item on the pointer for good.
        logMessage("[SceneCursorItem::Load] !!! %ls: flight state %d, time %d of %d cannot go on; the item lands.",
                   m_objectPath.c_str(), m_flightState, m_time, m_fullTime);
        m_flightState = kInScene;
        m_time = m_fullTime = 0;
        // The carried object was saved hidden and disabled: it is back in its scene.
        if (m_object) {
            m_object->SetEnabled(true);
            if (CObjectState *state = m_object->GetCurrentState())
                state->SetVisible(true);
        }
    }
    m_sourceX = node->GetInt(L"SrcX", 0);
    m_sourceY = node->GetInt(L"SrcY", 0);
    m_targetX = node->GetInt(L"TrgX", 0);
    m_targetY = node->GetInt(L"TrgY", 0);
    m_width = static_cast<float>(node->GetInt(L"Width", 0));
    m_height = static_cast<float>(node->GetInt(L"Height", 0));
    m_sourceScale = static_cast<float>(node->GetInt(L"SrcScale", 1000) * 0.001);
    m_targetScale = static_cast<float>(node->GetInt(L"TrgScale", 1000) * 0.001);
    m_cursorOffsetX = node->GetInt(L"CursOffX", 0);
    m_cursorOffsetY = node->GetInt(L"CursOffY", 0);
    m_changed = true;
}

} // namespace QVGame
