/*
 * Builds the map's fixed parts in the constructor and adds the background and caption bar to what
 * the dialog base already does. Button presses come back through OnButtonPressed, which reports a
 * result and starts the closing. The caption bar is updated and gets mouse releases here, but is
 * not drawn here.
 */
#include "framework/game/dialogs/MapDialogBase.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"

namespace QVGame {

namespace {

// The caller takes over the new button. Here both go into the dialog's button list.
QVCommon::UIButton *MapButton(int id, QVCommon::IUIButtonListener *listener, const wchar_t *images, int x, int y)
{
    auto *button = new QVCommon::UIButton(id, listener);
    button->SetImages(images);
    button->SetPosition(x, y);
    button->SetHitTestMode(1);
    button->SetSounds(L"global_exitbutton_click", L"global_exitbutton_toggle");
    return button;
}

} // namespace

MapDialogBase::MapDialogBase(IGameDialogListener *listener) : CGameDialogBase(L"Map", listener, false)
{
    // The game's staff creator may supply its own caption bar; when it returns null, the plain
    // base one is used.
    m_captionBar.reset(CurrentStaffCreator().CreateBlackBarText());
    if (!m_captionBar)
        m_captionBar = std::make_unique<BlackBarTextBase>();
    m_background = QVCommon::GetControlImage(L"IMAGE_MAP_BACK");

    // Pushed in the order of the Button enum, so that each button's index equals its id.
    m_buttons.push_back(MapButton(kClose, this, L"IMAGE_MAP_BTN_CLOSE", 973, 28));
    QVCommon::UIButton *zoomOut = MapButton(kZoomOut, this, L"IMAGE_MAP_BTN_ZOOM_CLOSE", 441, 632);
    zoomOut->caption = GetLocalText(L"STR_MAP_ZOOM_OUT");
    zoomOut->font = QVCommon::GetControlFont(L"FONT_DEFAULT");
    zoomOut->captionScale = 0.65f;
    zoomOut->SetColor(QVCommon::Color(239, 223, 189, 255), true, 6);
    m_buttons.push_back(zoomOut);
}

MapDialogBase::~MapDialogBase()
{
    QVCommon::UnloadControlSprite(m_background);
}

void MapDialogBase::Update(int ms)
{
    CGameDialogBase::Update(ms);
    // The bar's time stands still while the dialog is in any other state, such as closing.
    if (m_state == kShown && m_captionBar)
        m_captionBar->Update(ms);
}

void MapDialogBase::ReleaseAnimations()
{
    if (m_background)
        m_background->MarkIdle();
    CGameDialogBase::ReleaseAnimations();
}

void MapDialogBase::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    if (m_background) {
        g->SetColorizeImages(true);
        // Visibility becomes the alpha, with the fraction cut off: 0.5 gives 127. Colorizing is
        // switched off again after the image, so that the tint does not reach the buttons.
        g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(GetVisibility() * 255.0f)));
        m_background->DrawXY(g, 0, 0);
        g->SetColorizeImages(false);
    }
    DrawButtons(g);
}

void MapDialogBase::MouseUp(int px, int py, int button, int clicks)
{
    if (m_captionBar)
        m_captionBar->MouseUp(px, py, button, clicks);
    CGameDialogBase::MouseUp(px, py, button, clicks);
}

void MapDialogBase::OnButtonPressed(int id)
{
    // The result goes out before the closing starts. Zoom-out closes without any report, so the
    // listener hears nothing from it.
    if (id == kClose)
        ReportResult(1, std::wstring());
    Close(false);
}

} // namespace QVGame
