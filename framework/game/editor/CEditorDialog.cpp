/*
 * Hosts one editor inside a dialog and hands it the input, time and drawing the dialog receives,
 * as long as there is an editor. Mouse moves, presses and releases go to the dialog base first and
 * then to the editor, while keys reach the editor before the dialog looks for its own shortcuts. A
 * button press ends in OnButtonPressed, which tells the editor what was chosen and then closes.
 * Closing stops the editor but leaves it allocated until the destructor or the next SetEditor
 * deletes it.
 */
#include "framework/game/editor/CEditorDialog.h"

#include "engine/window/KEvent.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/ui/WidgetManager.h"
#include "framework/game/editor/CEditorBase.h"
#include "framework/game/editor/CreateEditor.h"

namespace QVGame {

namespace {

constexpr int kSaveX = 700;
constexpr int kCloseX = 850;
constexpr int kButtonY = 10;
const QVCommon::Color kCaptionColor{173, 255, 246, 255};
// Counts on the letter key codes being consecutive: Y lies 24 after A.
constexpr int kKeyY = K_VK_A + ('Y' - 'A');

} // namespace

CEditorDialog::CEditorDialog(const std::wstring &name, IGameDialogListener *listener)
    : CGameDialogBase(name, listener, true)
{
    QVCommon::QvAppBaseDidor *app = QVCommon::GetAppBase();
    // One pixel inside the visible area's left edge. With that edge at 0, or with no application,
    // Save lands at x 701 and Close at x 851.
    const int x0 = (app ? app->GetVisibleRect()->x : 0) + 1;
    AddButton(kSaveButton, L"Save", x0 + kSaveX);
    AddButton(kCloseButton, L"Close", x0 + kCloseX);
}

CEditorDialog::~CEditorDialog()
{
    delete m_editor;
}

void CEditorDialog::AddButton(int id, const wchar_t *caption, int x)
{
    auto *button = new QVCommon::UIButton(id, this);
    button->caption = caption;
    button->SetImages(L"IMAGE_UI_PROFILE_CREATE_BTN");
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        button->font = sprites->GetFontSprite(L"FONT_DEFAULT");
    button->SetColor(kCaptionColor, false, 6);
    button->SetPosition(x, kButtonY);
    m_buttons.push_back(button);
}

void CEditorDialog::SetEditor(int kind, CGameContainer *container)
{
    delete m_editor;
    m_editor = CreateEditor(kind, container);
    if (m_editor)
        m_editor->Start();
}

void CEditorDialog::Close(bool immediately)
{
    // The editor stops before the base closes the dialog, so a movie editor has resumed the scenes
    // and ended its blinking by then.
    if (m_editor)
        m_editor->Stop();
    CGameDialogBase::Close(immediately);
}

void CEditorDialog::Update(int ms)
{
    CGameDialogBase::Update(ms);
    if (m_editor)
        m_editor->Update(ms);
}

void CEditorDialog::Draw(QVCommon::Graphics *g)
{
    // The editor comes last so that its overlay lies on top of the labels and buttons.
    DrawLabels(g);
    DrawButtons(g);
    if (m_editor)
        m_editor->Draw(g, 1.0f);
}

void CEditorDialog::KeyDown(int key)
{
    if (m_editor)
        m_editor->KeyDown(key);
    // The keyboard's state now misses a quick Control+Z whose keys were all
    // up again before it was dispatched; the tree's table follows the keys
    // as they were dispatched.
    QVCommon::QvAppBaseDidor *app = QVCommon::GetAppBase();
    const QVCommon::WidgetManager *manager = GetManager();
    const bool control = (app && app->IsKeyDown(K_VK_R_CONTROL)) ||
                         (manager && (manager->keyDown[K_VK_L_CONTROL] || manager->keyDown[K_VK_R_CONTROL]));
    if (key == K_VK_Z && control) {
        if (m_editor)
            m_editor->Undo();
    } else if (key == kKeyY && control) {
        if (m_editor)
            m_editor->Redo();
    } else if (key == K_VK_ESCAPE) {
        // Escape does not pass through OnButtonPressed, so neither OnSaveButton nor OnCloseButton
        // runs and the editor's live changes are not put back.
        Close(true);
    }
}

void CEditorDialog::KeyUp(int key)
{
    if (m_editor)
        m_editor->KeyUp(key);
}

void CEditorDialog::KeyChar(wchar_t character)
{
    if (m_editor)
        m_editor->KeyChar(character);
}

void CEditorDialog::MouseMove(int px, int py)
{
    CGameDialogBase::MouseMove(px, py);
    if (m_editor)
        m_editor->MouseMove(px, py);
}

void CEditorDialog::MouseDown(int px, int py, int button, int clicks)
{
    CGameDialogBase::MouseDown(px, py, button, clicks);
    if (m_editor)
        m_editor->MouseDown(px, py, button, clicks);
}

void CEditorDialog::MouseUp(int px, int py, int button, int clicks)
{
    CGameDialogBase::MouseUp(px, py, button, clicks);
    if (m_editor)
        m_editor->MouseUp(px, py, button, clicks);
}

void CEditorDialog::MouseDrag(int px, int py)
{
    if (m_editor)
        m_editor->MouseDrag(px, py);
}

void CEditorDialog::OnButtonPressed(int id)
{
    if (id != kSaveButton && id != kCloseButton)
        return;
    if (m_editor) {
        if (id == kSaveButton)
            m_editor->OnSaveButton();
        else
            m_editor->OnCloseButton();
    }
    // Close comes after the editor's handler because it stops the editor, which drops the
    // selection.
    Close(true);
}

} // namespace QVGame
