/*
 * Reads one section of the game description and fits panel places to the visible part of the
 * screen. The plain getters pass the key on to the description, while PanelPoint and PanelRect
 * also raise the result by PanelLift. LayoutPlace does that addition and keeps the result within a
 * fixed range. Without a description the getters give zeros or default values.
 */
#include "framework/game/play/hud/panel_settings.h"

#include "engine/core/log.h"
#include "framework/common/app/CAppBase.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/game/flow/CController.h"
#include "framework/game/scene/CGameDescription.h"

#include <algorithm>

namespace QVGame {

namespace {

constexpr long long kFarOff = 1000000;

const CGameDescription *RunningDescription()
{
    const CController *controller = GetController();
    return controller ? controller->GetGameDescription() : nullptr;
}

} // namespace

PanelSettings::PanelSettings(const std::wstring &section) : PanelSettings(RunningDescription(), section) {}

// The description is kept as a plain pointer and not owned, so it must outlive this object. It may
// be null.
PanelSettings::PanelSettings(const CGameDescription *description, const std::wstring &section)
    : m_description(description), m_section(section)
{
}

int PanelSettings::Int(const std::wstring &key) const
{
    return m_description ? m_description->GetInfoInt(m_section, key) : 0;
}

std::wstring PanelSettings::Text(const std::wstring &key) const
{
    return m_description ? m_description->GetInfoString(m_section, key) : std::wstring();
}

QVCommon::Point PanelSettings::Point(const std::wstring &key) const
{
    return m_description ? m_description->GetInfoPoint(m_section, key) : QVCommon::Point();
}

QVCommon::Rect PanelSettings::Rect(const std::wstring &key) const
{
    return m_description ? m_description->GetInfoRect(m_section, key) : QVCommon::Rect();
}

// Only y is moved, upwards: 700 with a lift of 50 becomes 650.
QVCommon::Point PanelSettings::PanelPoint(const std::wstring &key) const
{
    QVCommon::Point place = Point(key);
    place.y = LayoutPlace(place.y, -PanelLift());
    return place;
}

// The area is moved and keeps its height, so its lower edge rises by the same amount.
QVCommon::Rect PanelSettings::PanelRect(const std::wstring &key) const
{
    QVCommon::Rect area = Rect(key);
    area.y = LayoutPlace(area.y, -PanelLift());
    return area;
}

QVCommon::Color PanelSettings::Color(const std::wstring &key) const
{
    return m_description ? m_description->GetInfoColor(m_section, key) : QVCommon::Color();
}

// The sum is made in long long, so two large ints cannot overflow: 2000000000 twice gives
// 4000000000, which is logged and held at 1000000. The limits themselves still pass without a
// message.
int LayoutPlace(int origin, int offset)
{
    const long long place = static_cast<long long>(origin) + offset;
    if (place >= -kFarOff && place <= kFarOff)
        return static_cast<int>(place);
    logMessage("[PanelSettings] !!! A place %d + %d lies far off the screen; it is held at %lld.", origin, offset,
               std::clamp(place, -kFarOff, kFarOff));
    return static_cast<int>(std::clamp(place, -kFarOff, kFarOff));
}

// The height of the screen below the visible part: a screen of 768 with a visible area from 0 to
// 700 gives 68. It is 0 when the visible area is unknown or empty, or reaches past the bottom.
int PanelLift()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    const QVCommon::Rect *visible = application ? application->GetVisibleRect() : nullptr;
    if (!visible || visible->height <= 0)
        return 0;
    return std::max(0, application->GetScreenHeight() - (visible->y + visible->height));
}

// Without an application the screen counts as narrow.
bool IsWideScreenNow()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    return application && application->IsWideScreen();
}

} // namespace QVGame
