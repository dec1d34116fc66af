/*
 * Shows one picture between two equal fades, leaving the phases to the base and adding only the
 * image and its placement.
 */
#include "framework/game/dialogs/LogoItemImage.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/SpriteManager.h"

namespace QVGame {

LogoItemImage::LogoItemImage(const std::wstring &name, bool isResourceId, int showTime) : m_showTime(showTime)
{
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        m_image = sprites->GetImageSprite(name, false, isResourceId);
}

LogoItemImage::~LogoItemImage()
{
    if (m_image && QVCommon::GetSpriteManager())
        m_image->Unload();
}

void LogoItemImage::OnPhaseEnded()
{
    AdvancePhase(m_showTime, kFadeMs);
}

void LogoItemImage::Draw(QVCommon::Graphics *g, int width, int height)
{
    const int opacity = BeginDraw(g, width, height);
    // The black backdrop is already drawn here, so a missing image leaves a black screen.
    if (opacity < 0 || !m_image)
        return;
    g->SetColor(QVCommon::Color(255, 255, 255, opacity));
    g->SetColorizeImages(true);
    // An 800 wide image on a 1024 wide area starts at x 112; a larger one gets a negative offset
    // and overhangs evenly.
    m_image->DrawXY(g, (width - m_image->GetWidth()) / 2, (height - m_image->GetHeight()) / 2);
    g->SetColorizeImages(false);
}

} // namespace QVGame
