/*
 * Lays out a window with a question, a title and three buttons once, in the constructor, and turns
 * a press into one answer. The window's position is worked out first, because buttons and labels
 * are placed relative to it. OnButtonPressed translates the button id, reports the answer to the
 * listener side and then closes.
 */
#include "game/dialogs/TutorialAskDialog.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/dialog_text.h"
#include "game/dialogs/dialog_controls.h"

namespace Game {

namespace {

const QVCommon::Color kAskCaption{173, 255, 246, 255};
const QVCommon::Color kAskQuestion{81, 162, 100, 255};
const QVCommon::Color kAskTitle{90, 190, 90, 255};

QVCommon::UIButton *AskButton(int id, QVCommon::IUIButtonListener *listener, const wchar_t *images,
                              const wchar_t *captionKey)
{
    // The question plays no button sounds.
    return MakeButton(id, listener, {images, L"FONT_DEFAULT", kAskCaption, kHitAreaOrBounds, L"", L""}, 0, 0,
                      captionKey);
}

// The translated text serves both as the label's content and as the base of its name, so the name
// changes with the language.
QVCommon::UILabel *AskLabel(const wchar_t *textKey, const QVCommon::Color &colour, float scale, int width,
                            int height, int x, int y)
{
    const std::wstring text = QVGame::GetLocalText(textKey);
    QVCommon::UILabel *label =
        MakeLabel(text + L"_dlg_text", {L"FONT_DEFAULT", colour, scale, 0}, width, height, std::wstring(), x, y);
    label->SetText(text);
    return label;
}

} // namespace

TutorialAskDialog::TutorialAskDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : CGameDialogBase(name, listener, true)
{
    m_window = QVCommon::GetControlImage(L"IMAGE_UI_WINDOW_BACK_FULL");
    // The order must follow the Button enum, since PlaceButtons looks buttons up by id; the labels
    // below likewise follow the Label enum.
    m_buttons = {AskButton(kYes, this, L"IMAGE_UI_WINDOW_BTN", L"STR_YES"),
                 AskButton(kNo, this, L"IMAGE_UI_WINDOW_BTN", L"STR_NO"),
                 AskButton(kSpecial, this, L"IMAGE_UI_BTN_VERY_LONG", L"STR_TUTORIAL_SPECIAL")};
    // Without a picture the size counts as 0 by 0 and the layout still runs.
    const int w = m_window ? m_window->GetWidth() : 0;
    const int h = m_window ? m_window->GetHeight() : 0;
    const QVCommon::Point screen = ScreenSize();
    m_windowX = (screen.x - w) / 2;
    // A third of the free height goes above the window: with 300 free pixels, 100 above and 200
    // below.
    m_windowY = (screen.y - h) / 3;
    PlaceButtons(w, h);
    m_labels = {AskLabel(L"STR_TUTORIAL_ASK", kAskQuestion, 0.8f, 412, 112, m_windowX + 90, m_windowY + 90),
                AskLabel(L"STR_TUTORIAL", kAskTitle, 0.9f, 138, 30, m_windowX + 220, m_windowY + 30)};
}

TutorialAskDialog::~TutorialAskDialog()
{
    QVCommon::UnloadControlSprite(m_window);
}

void TutorialAskDialog::PlaceButtons(int windowWidth, int windowHeight)
{
    QVCommon::UIButton *yes = m_buttons[kYes];
    const int bw = yes->GetWidth(), bh = yes->GetHeight();
    const int rowY = m_windowY + windowHeight - (3 * bh) / 2 - 60;
    // Two buttons and a gap of half a button are centred as one block. For a window 600 wide and
    // buttons of 160, Yes starts at 100 and No at 340, leaving 80 between them and 100 on either
    // side.
    const int yesX = m_windowX + (windowWidth - 2 * bw - bw / 2) / 2;
    yes->SetPosition(yesX, rowY);
    m_buttons[kNo]->SetPosition(yesX + (3 * bw) / 2, rowY);
    QVCommon::UIButton *special = m_buttons[kSpecial];
    special->SetPosition(m_windowX + windowWidth / 2 - special->GetWidth() / 2, rowY + bh + 5);
}

void TutorialAskDialog::Draw(QVCommon::Graphics *g)
{
    if (!g)
        return;
    CGameDialogBase::Draw(g);
    DrawImageWithAlpha(g, m_window, m_windowX, m_windowY, m_alpha);
    DrawLabels(g);
    DrawButtons(g);
}

void TutorialAskDialog::OnButtonPressed(int id)
{
    // Indexed by button id. Yes is button 0 but answer 1, and No is button 1 but answer 0, so an
    // id must not be reported as it is; the range test keeps the index inside the table.
    static constexpr int kAnswers[] = {kAnswerAll, kAnswerNo, kAnswerSpecial};
    if (id < kYes || id > kSpecial)
        return;
    ReportResult(kAnswers[id], m_resultText);
    Close(true);
}

} // namespace Game
