/*
 * Runs one message through a state machine driven by elapsed time. Update turns the time left into
 * a progress from 0 to 1 and an offset, the y of the strip's lower edge, and Draw places strip,
 * text and portrait from these two. The text height both sides depend on is measured in the first
 * Draw, because measuring needs the Graphics object; until then it is 0 and so is the offset
 * Update computes from it.
 */
#include "game/play/BlackBarCaption.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/flow/BlackBarTextItem.h"
#include "framework/game/play/scene_sound.h"

#include <algorithm>

namespace Game {

namespace {

const wchar_t *const kStripLeft = L"IMAGE_UI_BBT_BACK_TOP_LEFT";
const wchar_t *const kStripTile = L"IMAGE_UI_BBT_BACK_TOP_TILE";
const wchar_t *const kStripRight = L"IMAGE_UI_BBT_BACK_TOP_RIGHT";
const wchar_t *const kArrivalSound = L"global_bbt_message";
// Measured text heights get this much room below them.
constexpr int kTextPadding = 15;
constexpr int kTextTop = 2;
// Phones write larger and keep the text within this height, 5 pixels higher.
constexpr int kPhoneTextHeight = 70;
constexpr int kPhoneTextLift = 5;
constexpr float kResizedShare = 0.9f;

QVCommon::CSpriteImage *StripImage(const wchar_t *id)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    return sprites ? sprites->GetImageSprite(id, true, true) : nullptr;
}

} // namespace

// The text rectangle starts with height 0, which marks the text as not yet measured. The time is
// worked out here, so GetDuration is valid before the first Update.
BlackBarCaption::BlackBarCaption(const std::wstring &key, const std::wstring &text, QVCommon::CSpriteFont *font,
                                 const Layout &layout, int ms)
    : m_duration(ms > 0 ? ms : QVGame::BlackBarTextItem::ShowTimeFor(text.size())), m_font(font), m_text(text),
      m_key(key), m_screenWidth(layout.screenWidth), m_stripX(layout.stripX), m_stripWidth(layout.stripWidth),
      m_rightScreenMargin(layout.rightScreenMargin), m_textRect(layout.margin, 0, layout.textWidth, 0),
      m_left(StripImage(kStripLeft)), m_tile(StripImage(kStripTile)), m_right(StripImage(kStripRight))
{
}

// Call this at most once and before the first Draw: each call takes the picture's width off the
// text, and the text is measured only once, with the width it has then. On a screen 1024 wide with
// margin 0, a picture 100 wide rests at x 924.
void BlackBarCaption::SetPortrait(QVCommon::CSpriteImage *portrait)
{
    if (!portrait)
        return;
    m_portrait = portrait;
    const int width = portrait->GetWidth();
    m_portraitX = m_screenWidth - m_rightScreenMargin - width;
    m_textRect.width -= width;
}

// Progress and offset keep their values until the next Update, so a shown caption sent out starts
// from where it stands.
void BlackBarCaption::Start(int state, int ms)
{
    m_state = state;
    m_time = m_fullTime = ms;
}

int BlackBarCaption::ResizedOffset() const
{
    // With h = 55 the start is 49, and at progress 0.5 the offset is 49 + 3 = 52. Scaling the
    // remainder h - from, not a rounded tenth, makes progress 1 land exactly on h.
    const int h = m_textRect.height;
    const int from = QVCommon::TruncateToInt(static_cast<float>(h) * kResizedShare);
    return from + QVCommon::TruncateToInt(static_cast<float>(h - from) * m_progress);
}

void BlackBarCaption::Update(int ms)
{
    // A new caption has no time left, so its first Update starts the slide at once. Time beyond
    // the end of a state is dropped, not carried into the next one.
    m_time = std::max(0, m_time - ms);
    const int h = m_textRect.height;
    if (m_time == 0) {
        switch (m_state) {
        case kNew:
            Start(kSlidingIn, kSlideMs);
            m_progress = 0.0f;
            m_offset = 0;
            break;
        case kSlidingIn:
        case kGrowingIn:
            QVGame::PlaySceneSound(kArrivalSound, m_screenWidth / 2);
            Start(kShown, m_duration);
            m_progress = 1.0f;
            m_offset = h;
            break;
        case kShown:
            Start(kSlidingOut, kSlideMs);
            m_progress = 1.0f;
            m_offset = h;
            break;
        case kSlidingOut:
        case kShrinkingOut:
            // The offset is left as it was, so a finished caption can still be drawn where its
            // last step put it.
            Start(kFinished, 0);
            m_progress = 0.0f;
            break;
        default:
            break;
        }
        return;
    }
    // The share of the state still to run: with 125 of 500 ms left t is 0.25, so a caption sliding
    // in has progress 0.75 and, at height 100, offset 75.
    const float t = m_fullTime > 0 ? static_cast<float>(m_time) / static_cast<float>(m_fullTime) : 0.0f;
    switch (m_state) {
    case kSlidingIn:
        m_progress = 1.0f - t;
        m_offset = QVCommon::TruncateToInt(static_cast<float>(h) * m_progress);
        break;
    case kGrowingIn:
        // Progress has to be set before ResizedOffset, which reads it.
        m_progress = 1.0f - t;
        m_offset = ResizedOffset();
        break;
    case kSlidingOut:
        m_progress = t;
        m_offset = QVCommon::TruncateToInt(static_cast<float>(h) * m_progress);
        break;
    case kShrinkingOut:
        m_progress = t;
        m_offset = ResizedOffset();
        break;
    case kShown:
        // Set again on each step, since the height may have been measured only after the caption
        // reached this state.
        m_offset = h;
        break;
    default:
        break;
    }
}

void BlackBarCaption::MeasureText(QVCommon::Graphics *g, float scale)
{
    m_textRect.height = kMaxTextHeight;
    const int textHeight =
        m_font ? m_font->DrawTextInRect(g, m_textRect, m_text, -1, 0, QVCommon::CSpriteFont::AlignTop, scale, false,
                                        false)
               : 0;
    // The result lies between 15 and 100 for any text height from 0 up: 40 gives 55, 120 is cut to
    // 85 and gives 100. As it is never 0, Draw does not measure again.
    m_textRect.height = std::min(textHeight, kMaxTextHeight - kTextPadding) + kTextPadding;
}

void BlackBarCaption::DrawStrip(QVCommon::Graphics *g) const
{
    if (!m_left || !m_tile || !m_right)
        return;
    const int leftWidth = m_left->GetWidth();
    const int rightWidth = m_right->GetWidth();
    // The strip hangs from the offset by its own height, so at offset 0 it lies wholly above the
    // screen.
    const int y = m_offset - m_left->GetHeight();
    m_left->DrawXY(g, m_stripX, y);
    // The middle picture fills what the ends leave: a strip 1000 wide with ends of 50 gets a
    // middle of 900.
    m_tile->DrawStretched(g, m_stripX + leftWidth, y, m_stripWidth - leftWidth - rightWidth, m_tile->GetHeight());
    m_right->DrawXY(g, m_stripX + m_stripWidth - rightWidth, y);
}

void BlackBarCaption::Draw(QVCommon::Graphics *g, const QVCommon::Color &textColor)
{
    if (!g)
        return;
    const bool phone = QVCommon::IsPhoneDevice();
    const float scale = phone ? 1.0f : 0.5f;
    if (m_textRect.height == 0)
        MeasureText(g, scale);
    DrawStrip(g);
    // The portrait moves sideways with the same progress: from 1024 to a resting place of 924,
    // progress 0.5 puts it at 974.
    if (m_portrait)
        m_portrait->DrawXY(g,
                           QVCommon::TruncateToInt(static_cast<float>(m_screenWidth) * (1.0f - m_progress) +
                                                   static_cast<float>(m_portraitX) * m_progress),
                           0);
    if (!m_font)
        return;
    // The box ends 2 pixels below the offset and so rides with the strip: at height 55 its top is
    // at -53 for offset 0 and at 2 for offset 55.
    QVCommon::Rect box(m_textRect.x, m_offset + m_textRect.y - m_textRect.height + kTextTop, m_textRect.width,
                       m_textRect.height);
    if (phone && box.height > kPhoneTextHeight) {
        box.y -= kPhoneTextLift;
        box.height = kPhoneTextHeight;
    }
    g->SetColor(textColor);
    // The tag setting belongs to the shared Graphics object, so it is put back after the text is
    // drawn.
    const bool tags = g->GetColorTagsEnabled();
    g->SetColorTagsEnabled(true);
    m_font->DrawTextInRect(g, box, m_text, -1, 0, QVCommon::CSpriteFont::AlignTop, scale, false, true);
    g->SetColorTagsEnabled(tags);
}

} // namespace Game
