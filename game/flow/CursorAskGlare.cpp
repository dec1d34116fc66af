/*
 * Passes the cursor's position, time and colour on to one framework glare effect, whose fixed look
 * is set once in the constructor.
 */
#include "game/flow/CursorAskGlare.h"

namespace Game {

CursorAskGlare::CursorAskGlare()
{
    m_glare.bandWidth = 10;
    m_glare.angle = 0.0f;
    m_glare.period = 3000;
    m_glare.speed = 0.1f;
    m_glare.alpha = 255;
    m_glare.duration = 3000;
    m_glare.imageId = L"IMAGE_CURSOR_ASK_GLARE";
    m_glare.running = true;
}

void CursorAskGlare::SetPosition(float x, float y)
{
    m_glare.positionX = x;
    m_glare.positionY = y;
}

void CursorAskGlare::Draw(QVCommon::Graphics *g, const QVCommon::Color &colour)
{
    // Set before each draw because the alpha can differ from frame to frame.
    m_glare.colour = colour;
    m_glare.Draw(g);
}

} // namespace Game
