/*
 * Turns short look descriptions into configured buttons and labels, and gathers small helpers for
 * the screen, sound, tinted drawing and dialog lifetime. The helpers reach the application,
 * controller, stage and sound controller through globals and cope with each being absent, so
 * dialogs can call them without checks of their own. The two Make functions return objects created
 * with new, which the caller takes over.
 */
#include "game/dialogs/dialog_controls.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/UIButton.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"

namespace Game {

// Empty strings in the look or the key skip their step, so a button may lack a picture, a font or
// a caption. The colour is set for all states at once.
QVCommon::UIButton *MakeButton(int id, QVCommon::IUIButtonListener *listener, const ButtonLook &look, int x, int y,
                               const std::wstring &captionKey)
{
    auto *button = new QVCommon::UIButton(id, listener);
    if (!look.images.empty())
        button->SetImages(look.images);
    if (!look.font.empty())
        button->font = QVCommon::GetControlFont(look.font);
    if (!captionKey.empty())
        button->caption = QVGame::GetLocalText(captionKey);
    button->SetColor(look.captionColour, false, kAllButtonStates);
    button->SetHitTestMode(look.hitTestMode);
    button->SetSounds(look.clickSound, look.hoverSound);
    button->SetPosition(x, y);
    return button;
}

QVCommon::UILabel *MakeLabel(const std::wstring &cacheName, const LabelLook &look, int width, int height,
                             const std::wstring &textKey, int x, int y)
{
    auto *label = new QVCommon::UILabel(cacheName, look.font, width, height, false);
    if (!textKey.empty())
        label->SetText(QVGame::GetLocalText(textKey));
    label->SetColor(look.colour);
    label->SetScale(look.scale);
    label->SetHorizontalAlign(look.justification);
    label->SetVerticalAlign(look.alignment);
    label->x = x;
    label->y = y;
    return label;
}

QVCommon::Point ScreenSize()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    return application ? QVCommon::Point(application->GetScreenWidth(), application->GetScreenHeight())
                       : QVCommon::Point(0, 0);
}

// A picture larger than the screen gets a negative corner and sticks out equally on both sides:
// 1200 wide on a screen of 1024 gives x = -88.
QVCommon::Point CentredOnScreen(int width, int height)
{
    const QVCommon::Point screen = ScreenSize();
    return {(screen.x - width) / 2, (screen.y - height) / 2};
}

void DrawImageWithAlpha(QVCommon::Graphics *g, QVCommon::CSpriteImage *image, int x, int y, int alpha)
{
    if (!image)
        return;
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, alpha));
    image->DrawXY(g, x, y);
    // Tinting is switched off again so that later pictures are drawn plain; the colour set on the
    // graphics stays, so text drawn afterwards needs its own SetColor().
    g->SetColorizeImages(false);
}

// Without a controller the edition counts as 0, which is outside the range, so the answer is
// false.
bool IsLargerEdition()
{
    QVGame::CController *controller = QVGame::GetController();
    const int edition = controller ? controller->GetProfileSetting(0) : 0;
    return edition >= 101 && edition <= 103;
}

void PlaySoundAt(const std::wstring &eventName, int screenX)
{
    if (QVCommon::g_soundController)
        QVCommon::g_soundController->PlaySound(eventName, screenX);
}

void StopSound(const std::wstring &eventName)
{
    if (QVCommon::g_soundController)
        QVCommon::g_soundController->StopSound(eventName);
}

// The caller must drop its pointer afterwards in either case. A dialog still on the stage is only
// marked, because deleting it there would leave the stage holding a dead widget; with no stage at
// all it is deleted at once.
void ReleaseOwnedDialog(QVCommon::WidgetWrapper *dialog)
{
    if (!dialog)
        return;
    QVCommon::Stage *stage = QVGame::GetStage();
    if (stage && stage->HasActorWidget(dialog))
        dialog->deleteOnRemove = true;
    else
        delete dialog;
}

} // namespace Game
