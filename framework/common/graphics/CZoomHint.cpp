/*
 * Runs a four-state timer that slides an offset from (0, 0) to a platform-dependent position,
 * holds it there and slides it back. SetVisible only starts a phase or prolongs the hold. Update
 * counts the time down, changes state when it runs out and then works out the offset, so the
 * offset moves only with the ticks.
 */
#include "framework/common/graphics/CZoomHint.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/util/random_and_platform.h"

#include <algorithm>

namespace QVCommon {

namespace {

constexpr int kZoomHintTickMs = 10;
constexpr int kSlideMs = 250;
constexpr int kShowMs = 1000;

// Phones have less room above the play area than tablets.
Point shownOffsetForPlatform()
{
    bool phone = IsPhoneDevice();
    switch (GetPlatformCode()) {
    case kPlatformIOS:
        return phone ? Point(0, -128) : Point(0, -72);
    case kPlatformAndroid:
        return phone ? Point(-32, -150) : Point(-32, -120);
    default:
        return Point(0, 0);
    }
}

Point scaled(const Point &offset, float fraction)
{
    return Point(TruncateToInt(offset.x * fraction), TruncateToInt(offset.y * fraction));
}

} // namespace

CZoomHint::CZoomHint() : m_shownOffset(shownOffsetForPlatform()) {}

void CZoomHint::Enter(State state, int durationMs)
{
    m_state = state;
    m_timer = m_duration = durationMs;
}

// Requests made during either slide are dropped, so a hint that is sliding out must reach kHidden
// before it can appear again.
void CZoomHint::SetVisible(bool visible)
{
    if (visible && m_state == kHidden)
        Enter(kAppearing, kSlideMs);
    else if (visible && m_state == kShown)
        m_timer = kShowMs;
    else if (!visible && m_state == kShown)
        Enter(kHiding, kSlideMs);
}

void CZoomHint::Update()
{
    m_timer = std::max(m_timer - kZoomHintTickMs, 0);
    // State changes come before the offset is computed, so the tick that ends a slide already
    // yields the next state's offset.
    if (m_timer == 0) {
        if (m_state == kAppearing)
            Enter(kShown, kShowMs);
        else if (m_state == kHiding)
            m_state = kHidden;
        else if (m_state == kShown)
            Enter(kHiding, kSlideMs);
    }
    float remaining = m_duration != 0 ? static_cast<float>(m_timer) / m_duration : 0.0f;
    switch (m_state) {
    case kAppearing:
        // After five ticks 200 of 250 ms remain, so the fraction is 1 - 0.8, a fifth of the way
        // out.
        m_offset = scaled(m_shownOffset, m_duration != 0 ? 1.0f - remaining : 1.0f);
        break;
    case kShown:
        m_offset = m_shownOffset;
        break;
    case kHiding:
        m_offset = scaled(m_shownOffset, m_duration != 0 ? remaining : 1.0f);
        break;
    default:
        m_offset = Point(0, 0);
        break;
    }
}

} // namespace QVCommon
