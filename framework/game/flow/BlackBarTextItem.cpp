/*
 * Times and draws one caption band that hangs from the line y = 0. Update walks the phases and
 * turns the time left into m_offset, the y of the band's lower edge, from which Draw places band
 * and text. Draw in turn measures the band height that Update scales, so until the first measuring
 * the offset stays 0 and the band starts wholly above the edge.
 */
#include "framework/game/flow/BlackBarTextItem.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"

#include <algorithm>

namespace QVGame {

namespace {

// The text is measured in a box this high on the first draw.
constexpr int kMeasureHeight = 200;
constexpr int kBandPadding = 30;
constexpr int kTextTop = 15;
constexpr float kTextScale = 0.5f;

} // namespace

BlackBarTextItem::BlackBarTextItem(const std::wstring &key, const std::wstring &text, QVCommon::CSpriteFont *font,
                                   int width, int margin, int textWidth)
    : m_showTime(ShowTimeFor(text.size())), m_font(font), m_text(text), m_key(key), m_bandRect(0, 0, width, 0),
      m_textRect(margin, 0, textWidth, 0)
{
}

int BlackBarTextItem::ShowTimeFor(size_t characters)
{
    // Capping the count first keeps the multiplication from overflowing on a huge text. 60
    // characters give 60 * 1000 / 15 = 4000 ms; 20 give 1333 ms, which the clamp raises to 2000.
    const size_t ms = std::min<size_t>(characters, kMaxShowMs) * 1000 / kCharactersPerSecond;
    return static_cast<int>(std::clamp<size_t>(ms, kMinShowMs, kMaxShowMs));
}

void BlackBarTextItem::SetPhase(int state, int ms)
{
    m_state = state;
    m_timeLeft = m_timeTotal = ms;
}

void BlackBarTextItem::SlideOut()
{
    if (m_state == kShown)
        SetPhase(kSlidingOut, kSlideMs);
}

void BlackBarTextItem::Update(int ms)
{
    if (m_timeLeft > 0)
        m_timeLeft = std::max(0, m_timeLeft - ms);
    // At most one phase change happens per call, and time beyond the end of a phase is dropped. A
    // waiting caption has no time left, so its first Update starts the slide.
    if (m_timeLeft == 0) {
        switch (m_state) {
        case kWaiting:
            SetPhase(kSlidingIn, kSlideMs);
            break;
        case kSlidingIn:
            SetPhase(kShown, m_showTime);
            break;
        case kShown:
            SetPhase(kSlidingOut, kSlideMs);
            break;
        case kSlidingOut:
            SetPhase(kDone, 0);
            break;
        default:
            break;
        }
    }
    const int band = m_bandRect.height;
    // With a band of 80 and 125 of 500 ms left, this is 0.25: the offset is 60 when sliding in and
    // 20 when sliding out.
    const float left = m_timeTotal > 0 ? static_cast<float>(m_timeLeft) / static_cast<float>(m_timeTotal) : 0.0f;
    if (m_state == kSlidingIn)
        m_offset = static_cast<int>(static_cast<float>(band) * (1.0f - left));
    else if (m_state == kSlidingOut)
        m_offset = static_cast<int>(static_cast<float>(band) * left);
    else if (m_state == kShown)
        m_offset = band;
}

void BlackBarTextItem::MeasureBand(QVCommon::Graphics *g)
{
    m_textRect.height = kMeasureHeight;
    int textHeight = 0;
    int ascent = 0;
    if (m_font) {
        textHeight = m_font->DrawTextInRect(g, m_textRect, m_text, -1, 0, QVCommon::CSpriteFont::AlignTop, kTextScale,
                                            false, false);
        if (m_font->IsLoaded())
            ascent = m_font->GetAscent();
    }
    // A text height of 40 and an ascent of 20 give 40 + 10 + 30 = 80. The non-zero height stored
    // in m_textRect tells Draw not to measure again.
    const int band = textHeight + ascent / 2 + kBandPadding;
    m_bandRect.height = band;
    m_textRect.height = band;
}

void BlackBarTextItem::Draw(QVCommon::Graphics *g, const QVCommon::Color &backColor,
                            const QVCommon::Color &textColor)
{
    if (!g || m_state == kWaiting || m_state == kDone)
        return;
    if (m_textRect.height == 0)
        MeasureBand(g);
    const int band = m_bandRect.height;
    g->SetColor(backColor);
    g->FillRect(0, m_offset - band, m_bandRect.width, band);
    if (!m_font)
        return;
    g->SetColor(textColor);
    // The colour tag switch belongs to the shared Graphics, so the previous setting is put back
    // after the text.
    const bool tags = g->GetColorTagsEnabled();
    g->SetColorTagsEnabled(true);
    const QVCommon::Rect box(m_textRect.x, m_offset - band + kTextTop, m_textRect.width, band);
    m_font->DrawTextInRect(g, box, m_text, -1, 0, QVCommon::CSpriteFont::AlignTop, kTextScale, false, true);
    g->SetColorTagsEnabled(tags);
}

} // namespace QVGame
