/*
 * Keeps a frame picture and a close button in step with a close-up. SetTransform only stores the
 * position and zoom; Update passes them to the picture, and Draw places the button from them.
 * Mouse input goes through ActiveButton, and a press ends up as a flag that WasClosePressed hands
 * out.
 */
#include "framework/game/flow/CZoomBorderBase.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/game/flow/ServiceTrace.h"

namespace QVGame {

// A frame of 800 x 600 puts the button at (342, 581) from its origin.
CZoomBorderBase::CZoomBorderBase(int width, int height)
    : m_buttonX(width / 2 - kButtonLeftOfCentre), m_buttonY(height - kButtonAboveBottom), m_width(width),
      m_height(height)
{
}

// Defined here because the header only declares CFxSprite, and deleting the frame sprites needs
// the full class.
CZoomBorderBase::~CZoomBorderBase() = default;

int CZoomBorderBase::ParseBorderStyle(const std::wstring &text)
{
    if (text == L"button")
        return 1;
    if (text == L"none")
        return 2;
    return 0;
}

void CZoomBorderBase::OnButtonPressed(int id)
{
    // Several presses before the next poll count as one.
    if (id == 0)
        m_closePressed = true;
}

void CZoomBorderBase::SetTransform(float x, float y, float scaleX, float scaleY)
{
    m_x = x;
    m_y = y;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
}

bool CZoomBorderBase::WasClosePressed()
{
    const bool pressed = m_closePressed;
    m_closePressed = false;
    return pressed;
}

void CZoomBorderBase::SetMode(int mode)
{
    if (mode == m_mode)
        return;
    GetServiceTrace().Record(L"ZoomBorder", L"SetMode", {TraceArg(mode)});
    if (m_closeButton) {
        // Only a hidden button is set back to normal, so a disabled one stays disabled when the
        // mode changes between 0 and 1.
        if (mode == 2)
            m_closeButton->SetState(QVCommon::UIButton::kHidden);
        else if ((mode == 0 || mode == 1) && m_closeButton->state == QVCommon::UIButton::kHidden)
            m_closeButton->SetState(QVCommon::UIButton::kNormal);
    }
    m_mode = mode;
}

bool CZoomBorderBase::IsPointOnClose(int x, int y)
{
    // Does not ask for full size, unlike the mouse handlers.
    return m_closeButton && m_closeButton->HitTest(x, y);
}

void CZoomBorderBase::Update(int ms)
{
    if (m_frameSprites.empty() || !m_frameSprites.front())
        return;
    QVCommon::CFxSprite &frame = *m_frameSprites.front();
    float x = 0.0f, y = 0.0f, scaleX = 0.0f, scaleY = 0.0f;
    frame.GetPosition(&x, &y);
    frame.GetScale(&scaleX, &scaleY);
    // The picture is marked dirty only when something differs, yet its own Update runs each time.
    if (x != m_x || y != m_y || scaleX != m_scaleX || scaleY != m_scaleY) {
        frame.SetPositionF(m_x, m_y);
        frame.SetScale(m_scaleX, m_scaleY);
        frame.SetDirty(true);
    }
    frame.Update(ms);
}

void CZoomBorderBase::Draw(QVCommon::Graphics *g, float alpha)
{
    if (!m_frameSprites.empty() && m_frameSprites.front()) {
        QVCommon::CFxSprite &frame = *m_frameSprites.front();
        if (frame.GetAlpha() != alpha) {
            frame.SetAlpha(alpha);
            frame.SetDirty(true);
        }
        frame.Draw(g);
    }
    if (QVCommon::UIButton *button = ActiveButton()) {
        // The zoom is left out, as the button is drawn only near scale 1. With m_x 100.5 and an
        // offset of 342, 442.5 becomes 442.
        button->SetPosition(QVCommon::TruncateToInt(m_x + static_cast<float>(m_buttonX)),
                            QVCommon::TruncateToInt(m_y + static_cast<float>(m_buttonY)));
        button->Draw(g, alpha);
    }
}

void CZoomBorderBase::MouseMove(int x, int y)
{
    if (QVCommon::UIButton *button = ActiveButton())
        button->MouseMove(x, y);
}

void CZoomBorderBase::MouseDown(int x, int y, int, int)
{
    QVCommon::UIButton *button = ActiveButton();
    if (!button || !button->HitTest(x, y))
        return;
    const int state = button->state;
    if (state != QVCommon::UIButton::kHeld && state != QVCommon::UIButton::kDisabled &&
        state != QVCommon::UIButton::kHidden)
        button->SetState(QVCommon::UIButton::kPressed);
}

void CZoomBorderBase::MouseUp(int x, int y, int, int)
{
    // No hit test here, so the button also learns of a release outside it.
    if (QVCommon::UIButton *button = ActiveButton())
        button->MouseUp(x, y);
}

} // namespace QVGame
