/*
 * Shows the active goals as a title and a body over a darkened screen. SetGoals turns the goals
 * into two texts once, and Draw paints them each time with the dialog's current visibility, so
 * shade and text fade together.
 */
#include "game/play/hud/HudGoalsDialog.h"

#include "framework/common/fx/CFxSprite.h"
#include "game/app/CGameApp.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/game/dialogs/dialog_text.h"

namespace Game {

CHudGoalsDialog::CHudGoalsDialog(QVGame::IGameDialogListener *listener)
    : CGameDialogBase(kStageName, listener, true)
{
    m_fadeTime = kFadeMs;
    // The sprite list draws the picture; this pointer is kept so that Draw can place the text
    // relative to it.
    back = new QVCommon::CFxSprite(L"IMAGE_UI_GOAL_BACK", false);
    back->SetPosition((CGameApp::kLogicalWidth - back->GetWidth()) / 2, kBackY);
    m_sprites.push_back(back);
    titleFont = QVCommon::GetControlFont(L"FONT_TRAJAN_STROKE");
    bodyFont = QVCommon::GetControlFont(L"FONT_OUTLINE");
}

// Goals "A"/"x", "A"/"y" and "B" alone give the title A and the body x, y on two lines; B adds
// nothing. The break goes before each line but the first, so none trails.
void CHudGoalsDialog::SetGoals(const std::vector<sGoal> &goals)
{
    title.clear();
    body.clear();
    if (goals.empty()) {
        title = QVGame::GetLocalText(L"TXT_NO_GOALS");
        return;
    }
    title = QVGame::GetLocalText(goals.front().Main);
    for (const sGoal &goal : goals) {
        if (goal.Sub.empty())
            continue;
        if (!body.empty())
            body += L"\n";
        body += QVGame::GetLocalText(goal.Sub);
    }
}

QVCommon::Color CHudGoalsDialog::GetShadeColor()
{
    // Fades up to 130, not 255. At half visibility 127 * 130 / 255 gives 64; multiplying before
    // dividing keeps the whole-number result from dropping to 0.
    return {0, 0, 0, static_cast<int>(GetVisibility() * 255.0f) * kShadeAlpha / 255};
}

void CHudGoalsDialog::Draw(QVCommon::Graphics *g)
{
    g->SetColor(GetShadeColor());
    g->FillRect(0, 0, CGameApp::kLogicalWidth, CGameApp::kLogicalHeight);
    DrawSprites(g);
    const int alpha = static_cast<int>(GetVisibility() * 255.0f);
    float x = 0.0f, y = 0.0f;
    back->GetPosition(&x, &y);
    const int left = static_cast<int>(x) + kTextX;
    const int top = static_cast<int>(y) + kTextY;
    if (!titleFont)
        return;
    g->SetColor({kTitleColour.r, kTitleColour.g, kTitleColour.b, alpha});
    // Without a body the title may use all 120 rows.
    if (body.empty()) {
        titleFont->DrawTextInRect(g, {left, top, kTextWidth, kTextHeight}, title, 0, 0, 0, kTextScale, false, true);
        return;
    }
    // The height the title took moves the body down and shortens it: with 30 used, the body starts
    // 30 lower and has 90 left.
    const int used =
        titleFont->DrawTextInRect(g, {left, top, kTextWidth, kTitleHeight}, title, 0, 0, 0, kTextScale, false, true);
    if (!bodyFont)
        return;
    g->SetColor({kBodyColour.r, kBodyColour.g, kBodyColour.b, alpha});
    bodyFont->DrawTextInRect(g, {left, top + used, kTextWidth, kTextHeight - used}, body, 0, 0, 0, kTextScale, false,
                             true);
}

void CHudGoalsDialog::MouseUp(int x, int y, int button, int clicks)
{
    CGameDialogBase::MouseUp(x, y, button, clicks);
    Close(false);
}

} // namespace Game
