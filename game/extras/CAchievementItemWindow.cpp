/*
 * Moves one pop-up through its life with a single countdown: when the timer reaches zero, Update
 * enters the next state and loads that state's time. Draw turns the same countdown into a position
 * between the hidden and shown points. The owner stacks the windows by adding up RowShare and
 * passing the sum to Draw, and it deletes a window whose collapse has run out.
 */
#include "game/extras/CAchievementItemWindow.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "game/play/picture_sprites.h"
#include "game/play/screen_area.h"

namespace Game {

namespace {

constexpr int kWindowTop = 50;
constexpr int kTextWidth = 410;
const QVCommon::Color kWindowTextColor(235, 246, 138, 255);

int WidthOf(QVCommon::CSpriteImage *image)
{
    return image ? image->GetWidth() : 0;
}

void DrawAt(QVCommon::CSpriteImage *image, QVCommon::Graphics *g, int x, int y)
{
    if (image)
        image->DrawXY(g, x, y);
}

} // namespace

CAchievementItemWindow::CAchievementItemWindow(const sAchievementInfo &info)
    : info(info), m_back(LoadedPicture(L"IMAGE_ACHIEVEMENTS_ICON_FRAME_BACK")),
      m_add(LoadedPicture(L"IMAGE_ACHIEVEMENTS_ICON_FRAME_ADD")),
      m_separator(LoadedPicture(L"IMAGE_ACHIEVEMENTS_ICON_FRAME_SEPARATOR")), m_icon(LoadedPicture(info.iconKey)),
      m_addIcon(LoadedPicture(info.addIconKey)), m_font(QVCommon::GetControlFont(L"FONT_DEFAULT"))
{
    const QVCommon::Rect visible = VisibleArea();
    shownX = visible.x;
    // Hidden means shifted left by the width of the add picture; both heights are equal, so the
    // slide is purely horizontal.
    hiddenX = visible.x - WidthOf(m_add);
    hiddenY = shownY = kWindowTop;
    rowHeight = (m_add ? m_add->GetHeight() : 0) + 2;
}

void CAchievementItemWindow::SetState(int newState, int ms)
{
    state = newState;
    timer = duration = ms;
}

void CAchievementItemWindow::Update(int ms)
{
    if (timer > 0) {
        timer -= ms;
        if (timer < 0)
            timer = 0;
    }
    // One step at most is taken per update, and time left over from the old state is dropped. A
    // new window stays put until SetState is called, and a collapsing one waits here for removal.
    if (timer != 0)
        return;
    switch (state) {
    case kWaiting:
        SetState(kSlidingIn, kSlideTime);
        break;
    case kSlidingIn:
        // A dismissal during the slide in takes effect here: the window skips its stay but does
        // not jump back midway.
        if (slideOutNext)
            SetState(kSlidingOut, kSlideTime);
        else
            SetState(kShown, kShowTime);
        break;
    case kShown:
        SetState(kSlidingOut, kSlideTime);
        break;
    case kSlidingOut:
        SetState(kCollapsing, kSlideTime);
        break;
    default:
        break;
    }
}

float CAchievementItemWindow::RowShare() const
{
    if (state != kCollapsing)
        return 1.0f;
    // With 400 of 1000 ms left the row counts as 0.4, so the windows below move up gradually. A
    // duration of 0, used for pop-ups dismissed while waiting, frees the row at once.
    return duration != 0 ? static_cast<float>(timer) / static_cast<float>(duration) : 0.0f;
}

void CAchievementItemWindow::Draw(QVCommon::Graphics *g, float row)
{
    // A waiting window is not drawn but still takes a full row, as RowShare shrinks in the
    // collapsing state alone.
    if (state == kNew || state == kWaiting || state == kCollapsing)
        return;
    const int rowOffset = static_cast<int>(static_cast<float>(rowHeight) * row);
    int x = shownX;
    int y = shownY + rowOffset;
    if (state == kSlidingIn || state == kSlidingOut) {
        const float part = duration != 0 ? static_cast<float>(timer) / static_cast<float>(duration) : 0.0f;
        // Share of the way to the shown place. With 250 of 1000 ms left it is 0.75 sliding in and
        // 0.25 sliding out; between -200 and 0 that puts x at -50 and -150.
        const float c = state == kSlidingIn ? 1.0f - part : part;
        x = static_cast<int>(static_cast<float>(hiddenX) * (1.0f - c) + static_cast<float>(shownX) * c);
        y = static_cast<int>(static_cast<float>(hiddenY) * (1.0f - c) + static_cast<float>(shownY) * c) + rowOffset;
    }
    currentX = x;
    currentY = y;

    g->SetDrawMode(1);
    DrawAt(m_add, g, x - 7, y + 4);
    g->SetDrawMode(0);
    DrawAt(m_back, g, x + 8, y + 21);
    g->SetDrawMode(1);
    DrawAt(m_addIcon, g, x + info.addIcon.x, y + info.addIcon.y + 21);
    g->SetDrawMode(0);
    DrawAt(m_icon, g, x + info.icon.x, y + info.icon.y + 21);

    // Text starts behind the icon and loses that width: an icon at 20 that is 80 wide gives 110,
    // leaving 300 of the 410.
    const int textLeft = info.icon.x + 10 + WidthOf(m_icon);
    DrawAt(m_separator, g, x + textLeft - 10, y + 27);
    if (!m_font)
        return;
    g->SetColor(kWindowTextColor);
    // A counter text wins over the achievement's done text, and the description is the last
    // resort.
    const std::wstring &second = !overrideText.empty() ? overrideText : !info.done.empty() ? info.done : info.description;
    m_font->DrawTextInRect(g, QVCommon::Rect(x + textLeft, y + 34, kTextWidth - textLeft, 33), info.name, -1, 0,
                           QVCommon::CSpriteFont::AlignTop, 0.7f, false, true);
    m_font->DrawTextInRect(g, QVCommon::Rect(x + textLeft, y + 66, kTextWidth - textLeft, 75), second, -1, 0,
                           QVCommon::CSpriteFont::AlignTop, 0.5f, false, true);
}

} // namespace Game
