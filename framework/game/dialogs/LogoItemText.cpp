/*
 * Resolves the font and the text once at construction, then draws the text with the opacity of the
 * running phase. The phases come from the base; SetState is extended only to start the sound
 * together with the fade-in.
 */
#include "framework/game/dialogs/LogoItemText.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CTextLibrary.h"

namespace QVGame {

LogoItemText::LogoItemText(const std::wstring &fontId, const std::wstring &textKey, const QVCommon::Rect &rect)
    : m_rect(rect)
{
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        m_font = sprites->GetFontSprite(fontId);
    const QVCommon::CTextLibrary *texts = QVCommon::GetTextLibrary();
    // Without a text library the key itself is shown.
    m_text = texts ? texts->GetText(textKey) : textKey;
}

void LogoItemText::SetState(int state, int ms)
{
    const int before = m_state;
    LogoItemBase::SetState(state, ms);
    // The state before and after the base call is compared because the base may ignore the
    // request. No transition leads back to kNotStarted, so the sound starts at most once, and
    // SetSound has an effect only before Start.
    if (before == kNotStarted && m_state == kFadingIn && !m_sound.empty() && QVCommon::g_soundController) {
        QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
        const int centre = application ? application->GetScreenWidth() / 2 : 0;
        QVCommon::g_soundController->PlaySound(m_sound, centre);
    }
}

void LogoItemText::OnPhaseEnded()
{
    AdvancePhase(kShowMs, kFadeOutMs);
}

void LogoItemText::Draw(QVCommon::Graphics *g, int width, int height)
{
    const int opacity = BeginDraw(g, width, height);
    // Without a font the item still covers the area with black and keeps its timings.
    if (opacity < 0 || !m_font)
        return;
    g->SetColor(QVCommon::Color(255, 255, 255, opacity));
    g->SetColorizeImages(true);
    m_font->DrawTextInRect(g, m_rect, m_text, -1, 0, QVCommon::CSpriteFont::AlignCentre, 1.0f, false, true);
    g->SetColorizeImages(false);
}

} // namespace QVGame
