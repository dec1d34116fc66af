#pragma once
// The panels' layout settings: sections of the game information tree held by
// the game description. A missing description, section or key reads as 0,
// zeros or an empty text.
#include "framework/common/graphics/geometry.h"

#include <string>

namespace QVGame {

class CGameDescription;

class PanelSettings {
public:
    // The running controller's description (none without a controller).
    explicit PanelSettings(const std::wstring &section);
    PanelSettings(const CGameDescription *description, const std::wstring &section);

    int Int(const std::wstring &key) const;
    std::wstring Text(const std::wstring &key) const;
    QVCommon::Point Point(const std::wstring &key) const;
    QVCommon::Rect Rect(const std::wstring &key) const;
    // A place or an area on the bottom panel. The data lays the panel out on
    // the whole logical screen; a scene that shows fewer of its bottom rows
    // takes the panel and what it holds up by as many, so that they stay in
    // view (as the HUD's corners follow the scene's bottom edge).
    QVCommon::Point PanelPoint(const std::wstring &key) const;
    QVCommon::Rect PanelRect(const std::wstring &key) const;
    QVCommon::Color Color(const std::wstring &key) const;

private:
    const CGameDescription *m_description;
    std::wstring m_section;
};

// An origin plus an offset read from the layout, held within a million
// pixels either way: far-off numbers from data stay far off instead of
// overflowing. A place held back is logged.
int LayoutPlace(int origin, int offset);

// The logical screen's rows below the scene shown now: how far the bottom
// panel's layout moves up.
int PanelLift();

// Whether the application reports a wide screen; false without one.
bool IsWideScreenNow();

} // namespace QVGame
