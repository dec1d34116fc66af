/*
 * Shows the players as five rows of buttons with their play times beside them. The rows are plain
 * buttons without an image, and their state tells DrawRowMarkers which marker to paint. Nothing
 * here reacts to input; Draw does the work for each frame, matching Delete and New to the number
 * of players before the buttons are painted. The times and markers follow on top, placed by the
 * rows' own positions.
 */
#include "game/dialogs/ProfilesDialog.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/flow/ProfilesManager.h"
#include "framework/game/play/CGameTimer.h"
#include "game/dialogs/dialog_controls.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

constexpr int kActionsY = 348;
// Rows start at 122, 162, 202, 242 and 282, so the last ends at 322 and clears the action buttons
// at 348.
constexpr int kFirstRowY = 122;
constexpr int kRowHeight = 40;
constexpr int kRowX = 80;
constexpr int kRowWidth = 413;
// The time column starts to the right of the rows, which end at 80 + 413 = 493.
constexpr int kTimeX = 550;
constexpr int kTimeTop = 7;
// The row markers stand this far left of and above their row.
constexpr int kMarkerLeft = 30;
constexpr int kMarkerUp = 3;
constexpr int kAdditive = 1;
const QVCommon::Color kHeaderShade{163, 137, 86, 255};
const QVCommon::Color kTimeColour{151, 200, 232, 255};

} // namespace

ProfilesDialog::ProfilesDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : ProfilesDialogBase(name, listener)
{
    m_back = QVCommon::GetControlImage(L"IMAGE_UI_PROFILES_BACK");
    m_selectMarker = QVCommon::GetControlImage(L"IMAGE_UI_PROFILES_SELECT");
    m_hoverMarker = QVCommon::GetControlImage(L"IMAGE_UI_PROFILES_HOVER");
    m_timeFont = QVCommon::GetControlFont(L"FONT_TEXT");
    // Without the background the window counts as 0 by 0, and the controls are still made.
    const QVCommon::Point corner = CentredOnScreen(m_back ? m_back->GetWidth() : 0, m_back ? m_back->GetHeight() : 0);
    m_x = corner.x;
    m_y = corner.y;

    const ButtonLook action{L"IMAGE_UI_BTN", L"FONT_BTNS"};
    // Buttons are stored by index without resizing, so m_buttons must already have room up to
    // kFirstProfile + 4.
    m_buttons[kNew] = MakeButton(kNew, this, action, m_x + 266, m_y + kActionsY, L"STR_PROFILES_NEW");
    m_buttons[kClose] = MakeButton(kClose, this, action, m_x + 44, m_y + kActionsY, L"STR_PROFILES_SELECT");
    m_buttons[kDelete] = MakeButton(kDelete, this, action, m_x + 484, m_y + kActionsY, L"STR_PROFILES_DELETE");
    const ButtonLook row{L"", L"FONT_TEXT"};
    for (int i = 0; i < kRows; ++i) {
        QVCommon::UIButton *button =
            MakeButton(kFirstProfile + i, this, row, m_x + kRowX, m_y + kFirstRowY + kRowHeight * i);
        // A row has no image to take a size from, so its clickable area is set by hand.
        button->width = kRowWidth;
        button->height = kRowHeight;
        button->SetState(QVCommon::UIButton::kHidden);
        m_buttons[kFirstProfile + i] = button;
    }

    const LabelLook header{L"FONT_BTNS", kDialogGold, 0.8f, 0, -1};
    const LabelLook column{L"FONT_BTNS", kHeaderShade, 1.0f, 0, -1};
    // The fourth slot is empty on purpose of the layout, so code that walks m_labels must expect a
    // null.
    m_labels = {
        MakeLabel(L"profiles_header", header, 211, 55, L"STR_PROFILES_HEADER", m_x + 279, m_y + 30),
        MakeLabel(L"profiles_header", column, 211, 55, L"STR_PROFILES_HEADER_PLAYER", m_x + 208, m_y + 84),
        MakeLabel(L"profiles_header", column, 88, 55, L"STR_PROFILES_HEADER_TIME", m_x + 561, m_y + 85),
        nullptr,
    };
}

ProfilesDialog::~ProfilesDialog()
{
    // The list's type is spelled out because images and a font are different pointer types, from
    // which no common type could be deduced.
    for (QVCommon::ISprite *sprite :
         std::initializer_list<QVCommon::ISprite *>{m_back, m_selectMarker, m_hoverMarker, m_timeFont})
        QVCommon::UnloadControlSprite(sprite);
}

void ProfilesDialog::UpdateActionButtons()
{
    if (!m_profiles)
        return;
    const int count = m_profiles->GetProfilesCount();
    // Changes a button only between hidden and shown. One that is already visible keeps its
    // hovered, pressed or disabled state, although this runs on every draw.
    const auto showUnless = [](QVCommon::UIButton *button, bool hide) {
        if (hide)
            button->SetState(QVCommon::UIButton::kHidden);
        else if (button->state == QVCommon::UIButton::kHidden)
            button->SetState(QVCommon::UIButton::kNormal);
    };
    // The test is for exactly one player, so with none Delete is not hidden here.
    showUnless(m_buttons[kDelete], count == 1);
    showUnless(m_buttons[kNew], count == m_profiles->GetMaxProfilesCount());
}

// Paints with the colour that the caller has set on g; Draw sets it just before the call.
void ProfilesDialog::DrawPlayTimes(QVCommon::Graphics *g)
{
    if (!m_profiles || !m_timeFont)
        return;
    const std::vector<QVGame::ProfileInfo> &profiles = m_profiles->GetProfiles();
    // Player i belongs to row i, and any beyond the fifth get no time.
    const int shown = std::min(static_cast<int>(profiles.size()), kRows);
    for (int i = 0; i < shown; ++i) {
        const std::wstring text = QVGame::CGameTimer::FormatTime(profiles[static_cast<size_t>(i)].Time);
        const int textWidth = m_timeFont->GetStringWidth(text);
        if (!m_timeFont->IsLoaded())
            return;
        float scale = 1.0f;
        // Shrinks a long time to fit but never enlarges a short one: a text 85 wide gets 68 / 85 =
        // 0.8, one 50 wide stays at 1. The test for zero avoids a division by it.
        if (textWidth > 0)
            scale = std::min(scale, static_cast<float>(kTimeWidth) / static_cast<float>(textWidth));
        // Rounds the scaled line height to the nearest pixel and adds one to spare: 23 at 0.8 is
        // 18.4, which gives 18 + 1 = 19.
        const int height = static_cast<int>(std::floor(static_cast<float>(m_timeFont->GetLineHeight()) * scale + 0.5f)) + 1;
        // The y comes from the row's button, so the time moves along if the row does.
        const QVCommon::Rect rect(m_x + kTimeX, m_buttons[kFirstProfile + i]->y + kTimeTop, kTimeWidth, height);
        m_timeFont->DrawTextInRect(g, rect, text, -1, 1, -1, scale, true, true);
    }
}

void ProfilesDialog::DrawRowMarkers(QVCommon::Graphics *g)
{
    g->SetColorizeImages(true);
    // White leaves the marker's own colours alone, so just the alpha takes effect and the markers
    // fade with the dialog.
    g->SetColor(QVCommon::Color(255, 255, 255, GetAlpha()));
    g->SetDrawMode(kAdditive);
    for (int i = 0; i < kRows; ++i) {
        const QVCommon::UIButton *row = m_buttons[kFirstProfile + i];
        // A button has one state at a time, so the selected row keeps its selection marker while
        // the pointer is over it.
        QVCommon::CSpriteImage *marker = row->state == QVCommon::UIButton::kHeld    ? m_selectMarker
                                         : row->state == QVCommon::UIButton::kHover ? m_hoverMarker
                                                                                     : nullptr;
        if (marker)
            marker->DrawXY(g, row->x - kMarkerLeft, row->y - kMarkerUp);
    }
    // Puts the colouring and draw mode back, or whatever is drawn next would be additive too.
    g->SetColorizeImages(false);
    g->SetDrawMode(0);
}

void ProfilesDialog::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    DrawImageWithAlpha(g, m_back, m_x, m_y, GetAlpha());
    // Must come before DrawButtons, so that a player added or deleted changes Delete and New in
    // the same frame.
    UpdateActionButtons();
    DrawLabels(g);
    DrawButtons(g);
    // Set after the labels and buttons, since drawing them may leave another colour behind.
    g->SetColor(QVCommon::Color(kTimeColour.r, kTimeColour.g, kTimeColour.b, GetAlpha()));
    DrawPlayTimes(g);
    DrawRowMarkers(g);
}

} // namespace Game
