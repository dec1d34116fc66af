/*
 * Shows one tutorial step at a time as a window with text, arrows and a skip button. ShowTutorial
 * lets the base choose the step, then prepares the mask, the label and the button's place from it.
 * Draw reads that same currentStep and paints from back to front: mask, window picture, arrows,
 * text, buttons.
 */
#include "testsupport/flowdemo/DemoTutorialDialog.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/dialog_text.h"

#include <numbers>

namespace flowdemo {

namespace {

constexpr int kSkipMargin = 8;

// Radians for the arrow picture, which points right, to point the way of a
// step's angle (degrees against the clock on the screen, up 0). The picture
// already points the way of 270 degrees, and the graphics turn positive
// angles against the clock, as the step counts them.
float ArrowTurn(float stepAngle)
{
    // A step angle of 270 gives 0, no turn. An angle of 0 gives -270 degrees, about -4.71 radians,
    // which equals a quarter turn against the clock and takes the arrow from right to up.
    return (stepAngle - 270.0f) * std::numbers::pi_v<float> / 180.0f;
}

} // namespace

DemoTutorialDialog::DemoTutorialDialog(QVGame::IGameDialogListener *listener) : TutorialDialogBase(listener)
{
    // The first button of the base's list is taken as the skip button; with an empty list there is
    // nothing to style.
    if (QVCommon::UIButton *skip = m_buttons.empty() ? nullptr : m_buttons.front()) {
        skip->caption = QVGame::GetLocalText(L"STR_SKIP");
        skip->font = QVCommon::GetControlFont(L"FONT_BTNS");
        skip->SetColor({255, 246, 220, 255}, true, 6);
    }
}

// Defined here because the header only forward-declares UILabel, and the unique_ptr needs the
// complete type to delete it.
DemoTutorialDialog::~DemoTutorialDialog() = default;

bool DemoTutorialDialog::ShowTutorial(const std::wstring &id)
{
    // Must run first: the lines below read currentStep. When it fails, the earlier label and mask
    // are left as they were.
    if (!TutorialDialogBase::ShowTutorial(id))
        return false;
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    // A step without a mask image resets the sprite to null, so the mask of the step before does
    // not stay.
    maskSprite = currentStep->maskImage.empty() || !sprites
                     ? nullptr
                     : sprites->GetImageSprite(currentStep->maskImage, true, true);
    const QVCommon::Rect &area = currentStep->textRect;
    // The label is rebuilt for each step since font and box size go in through its constructor;
    // the assignment frees the old one.
    m_text = std::make_unique<QVCommon::UILabel>(L"tut_" + id, currentStep->textFont, area.width, area.height,
                                                 false);
    m_text->SetText(QVGame::GetLocalText(currentStep->text));
    m_text->SetColor(currentStep->textColor);
    m_text->SetHorizontalAlign(0);
    m_text->SetVerticalAlign(0);
    // The text rectangle is relative to the window: a window at x 100 and a rectangle at x 30 put
    // the text at 130.
    m_text->x = currentStep->windowLocation.x + area.x;
    m_text->y = currentStep->windowLocation.y + area.y;
    if (QVCommon::UIButton *skip = m_buttons.empty() ? nullptr : m_buttons.front()) {
        const int width = backImage ? backImage->GetWidth() : 0;
        const int height = backImage ? backImage->GetHeight() : 0;
        // Centred on the window's bottom edge: a window at x 100, 400 wide, with a button 120 wide
        // gives 100 + 280 / 2 = 240.
        skip->SetPosition(currentStep->windowLocation.x + (width - skip->GetWidth()) / 2,
                          currentStep->windowLocation.y + height - skip->GetHeight() - kSkipMargin);
    }
    return true;
}

void DemoTutorialDialog::Draw(QVCommon::Graphics *g)
{
    if (!g || !currentStep)
        return;
    const int alpha = GetAlpha();
    DrawMask(g, alpha);
    // White with the dialog's alpha fades the pictures without tinting them. The arrows rely on
    // this too, so they are drawn before colorizing is switched off.
    g->SetColorizeImages(true);
    g->SetColor({255, 255, 255, alpha});
    if (backImage)
        backImage->DrawXY(g, currentStep->windowLocation.x, currentStep->windowLocation.y);
    DrawArrows(g);
    g->SetColorizeImages(false);
    if (m_text)
        m_text->Draw(g, m_text->x, m_text->y, GetVisibility(), true);
    DrawButtons(g);
}

void DemoTutorialDialog::DrawArrows(QVCommon::Graphics *g)
{
    QVCommon::CImageBase *picture = arrowImage ? arrowImage->GetImage() : nullptr;
    if (!picture)
        return;
    const float halfWidth = static_cast<float>(arrowImage->GetWidth()) * 0.5f;
    const float halfHeight = static_cast<float>(arrowImage->GetHeight()) * 0.5f;
    // The step gives the arrow's middle, while the draw call takes the corner, hence the half
    // sizes.
    for (const QVGame::TutorialArrow &arrow : currentStep->arrows)
        g->DrawImageRotatedSrc(picture, static_cast<float>(arrow.center.x) - halfWidth,
                               static_cast<float>(arrow.center.y) - halfHeight, ArrowTurn(arrow.angle), nullptr);
}

} // namespace flowdemo
