/*
 * Builds a close-up's frame from eight pictures under one root sprite and gives it a close button.
 * The constructor lays the pieces out around a rectangle that starts at the root's origin, so the
 * whole frame is drawn, faded and moved through the root. Draw shows the frame in mode 0 only, and
 * the button in full size only. SetMode swaps the button for one with a fixed place on the screen.
 */
#include "game/play/CZoomBorder.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/ui/UIButton.h"

#include <memory>

namespace Game {

namespace {

const QVCommon::Color kCaptionColour(218, 205, 127, 255);
// The framed button's place: 18 pixels left of the frame's right edge, its
// bottom 17 pixels below the top edge.
constexpr int kButtonFromRight = 18;
constexpr int kButtonBottom = 17;
// How far the corners stand out beyond the close-up's edges.
constexpr int kCornerOut = 30;
// Used for the left and lower sides, where the corners stand out by 23 pixels; the upper and right
// sides use the 30 above.
constexpr int kCornerIn = 23;

// The direction in which a piece is scaled to the close-up's size; corners keep their own size.
enum Stretch { kNone, kAcross, kDown };

struct Piece {
    const wchar_t *image;
    Stretch stretch;
};

// In drawing order: the four edges, then the four corners clockwise from the top left.
const Piece kPieces[] = {
    {L"IMAGE_UI_ZOOM_BORDER_TAIL_UP", kAcross},   {L"IMAGE_UI_ZOOM_BORDER_TAIL_RIGHT", kDown},
    {L"IMAGE_UI_ZOOM_BORDER_TAIL_DOWN", kAcross}, {L"IMAGE_UI_ZOOM_BORDER_TAIL_LEFT", kDown},
    {L"IMAGE_UI_ZOOM_BORDER_LEFT_UP", kNone},     {L"IMAGE_UI_ZOOM_BORDER_RIGHT_UP", kNone},
    {L"IMAGE_UI_ZOOM_BORDER_RIGHT_DOWN", kNone},  {L"IMAGE_UI_ZOOM_BORDER_LEFT_DOWN", kNone},
};

std::unique_ptr<QVCommon::UIButton> MakeButton(QVCommon::IUIButtonListener *listener, const wchar_t *images)
{
    auto button = std::make_unique<QVCommon::UIButton>(0, listener);
    button->SetImages(images);
    button->SetSounds(L"global_button_click", L"global_button_toggle");
    return button;
}

} // namespace

CZoomBorder::CZoomBorder(int width, int height) : CZoomBorderBase(width, height)
{
    m_closeButton = MakeButton(this, L"IMAGE_UI_ZOOM_BORDER_BTN_CLOSE");
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        m_closeButton->font = sprites->GetFontSprite(L"FONT_BTNS");
    m_closeButton->SetColor(kCaptionColour, false, 6);
    m_buttonX = width - kButtonFromRight;
    // The height is known only once the button has its pictures, which MakeButton sets. A button
    // 40 high gets y = -23 and so ends at 17.
    m_buttonY = kButtonBottom - m_closeButton->GetHeight();
    m_closeButton->SetPosition(m_buttonX, m_buttonY);
    m_scaleX = m_scaleY = 1.0f;
    auto root = std::make_unique<QVCommon::CFxSprite>(std::wstring(), false);
    AddPieces(*root);
    m_frameSprites.push_back(std::move(root));
}

// The first loop creates the pieces in the table's order and the second part places them in that
// same order, so a change to kPieces needs the matching change in the calls to place.
void CZoomBorder::AddPieces(QVCommon::CFxSprite &root)
{
    for (const Piece &piece : kPieces) {
        auto *sprite = new QVCommon::CFxSprite(piece.image, false);
        const int w = sprite->GetWidth(), h = sprite->GetHeight();
        root.AddChild(sprite);
        // An edge picture 20 wide on a close-up 600 wide is scaled by 30. The test for a width
        // above 0 keeps a picture without a size out of the division.
        if (piece.stretch == kAcross && w > 0)
            sprite->SetScale(static_cast<float>(m_width) / static_cast<float>(w), 1.0f);
        if (piece.stretch == kDown && h > 0)
            sprite->SetScale(1.0f, static_cast<float>(m_height) / static_cast<float>(h));
    }
    auto piece = root.children.begin();
    // Each call to place moves one piece and steps on to the next. Its arguments are evaluated
    // before that step, so w and h in them measure the very piece being placed.
    const auto place = [&piece](int x, int y) { (*piece++)->SetPosition(x, y); };
    const auto w = [&piece] { return (*piece)->GetWidth(); };
    const auto h = [&piece] { return (*piece)->GetHeight(); };
    place(0, -h());
    place(m_width, 0);
    place(0, m_height);
    place(-w(), 0);
    place(-kCornerIn, -kCornerOut);
    // With a close-up 600 wide and a corner 100 wide, x is 530 and the corner ends at 630, 30
    // beyond the edge.
    place(m_width - w() + kCornerOut, -kCornerOut);
    place(m_width - w() + kCornerOut, m_height - h() + kCornerIn);
    place(-kCornerIn, m_height - h() + kCornerIn);
}

void CZoomBorder::Draw(QVCommon::Graphics *g, float alpha)
{
    if (m_mode == 0) {
        QVCommon::CFxSprite *frame = GetFrame();
        // The frame is marked dirty only when its alpha really changes, not on every draw.
        if (frame->GetAlpha() != alpha) {
            frame->SetAlpha(alpha);
            frame->SetDirty(true);
        }
        frame->Draw(g);
    }
    if (!m_closeButton)
        return;
    if (!IsFullSize()) {
        // A press does not outlast full size: the button is back to normal before it is shown
        // again.
        if (m_closeButton->state == QVCommon::UIButton::kPressed)
            m_closeButton->SetState(QVCommon::UIButton::kNormal);
        return;
    }
    // The framed button follows the close-up, so its place is worked out anew on each draw. With
    // m_x at 200.7 and a width of 600 it stands at 200 + 582 = 782. In mode 1 the place given by
    // SetMode has to stay.
    if (m_mode == 0)
        m_closeButton->SetPosition(QVCommon::TruncateToInt(m_x) + m_buttonX, QVCommon::TruncateToInt(m_y) + m_buttonY);
    m_closeButton->Draw(g, alpha);
}

void CZoomBorder::SetMode(int mode)
{
    CZoomBorderBase::SetMode(mode);
    if (mode != 1)
        return;
    // Replaces the constructor's button, so the listener, pictures and sounds are set again by
    // MakeButton.
    m_closeButton = MakeButton(this, L"IMAGE_UI_ZOOM_BORDER_BTN_CLOSE_NO_BORDER");
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase()) {
        const QVCommon::Rect *visible = application->GetVisibleRect();
        // Aligned to the visible area and not to the close-up: an area from -171 with width 1366
        // and a button 60 wide gives x = 1135.
        m_closeButton->SetPosition(visible->x + visible->width - m_closeButton->GetWidth(), 0);
    }
}

} // namespace Game
