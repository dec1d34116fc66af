#include "framework/game/flow/CZoomBorderBase.h"

#include "framework/game/flow/ServiceTrace.h"

namespace QVGame {

int CZoomBorderBase::ParseBorderStyle(const std::wstring &text)
{
    if (text == L"button")
        return 1;
    if (text == L"none")
        return 2;
    return 0;
}

void CZoomBorderBase::SetMode(int mode)
{
    if (mode == m_mode)
        return;
    GetServiceTrace().Record(L"ZoomBorder", L"SetMode", {TraceArg(mode)});
    m_mode = mode;
}

void CZoomBorderBase::SetTransform(float x, float y, float scaleX, float scaleY)
{
    m_x = x;
    m_y = y;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
}

void CZoomBorderBase::Draw(QVCommon::Graphics *graphics, float alpha)
{
    (void)graphics;
    (void)alpha;
}

bool CZoomBorderBase::WasClosePressed()
{
    const bool pressed = m_closePressed;
    m_closePressed = false;
    return pressed;
}

bool CZoomBorderBase::IsPointOnClose(int x, int y)
{
    (void)x;
    (void)y;
    return false;
}

void CZoomBorderBase::MouseMove(int x, int y)
{
    (void)x;
    (void)y;
}

void CZoomBorderBase::MouseDown(int x, int y, int button, int clicks)
{
    (void)x, (void)y, (void)button, (void)clicks;
}

void CZoomBorderBase::MouseUp(int x, int y, int button, int clicks)
{
    (void)button, (void)clicks;
    if (IsFullSize() && IsCloseButtonShown() && IsPointOnClose(x, y))
        m_closePressed = true;
}

} // namespace QVGame
