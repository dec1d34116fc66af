/*
 * Drives a splash item through its phases with one countdown. Update lowers the time left and
 * calls OnPhaseEnded at 0; the derived class answers with the next SetState, often through
 * AdvancePhase, and GetOpacity reads the same countdown for drawing.
 */
#include "framework/game/dialogs/LogoItemBase.h"

#include "framework/common/graphics/Graphics.h"

#include <algorithm>

namespace QVGame {

namespace {

// A fade-out taken over from a fade-in that has run longer than the fade-out lasts.
constexpr int kShortestTakenOverFade = 100;

} // namespace

void LogoItemBase::SetState(int state, int ms)
{
    if (m_state == kNotStarted && state == kFadingIn) {
        m_timeLeft = m_timeTotal = ms;
    } else if (m_state == kFadingIn && state == kShown) {
        m_timeLeft = m_timeTotal = ms;
    } else if (m_state == kFadingIn && state == kFadingOut) {
        // The fade-out continues from the opacity the fade-in reached.
        m_timeLeft = ms - m_timeLeft;
        // With 300 of 1000 ms left in the fade-in, a 1000 ms fade-out starts with 700 left, so the
        // opacity stays at 178.
        m_timeTotal = ms;
        // A 250 ms fade-out asked for with 600 ms left would start at -350 and gets 100 instead.
        if (m_timeLeft < 0)
            m_timeLeft = kShortestTakenOverFade;
    } else if (m_state == kShown && state == kFadingOut) {
        m_timeLeft = m_timeTotal = ms;
    } else if (m_state == kFadingOut && state == kFinished) {
        m_timeLeft = m_timeTotal = 0;
    } else {
        // Leaves the timers alone too, so a second Skip cannot restart a running fade-out.
        return;
    }
    m_state = state;
}

void LogoItemBase::Update(int ms)
{
    if (m_timeLeft > 0)
        m_timeLeft = std::max(0, m_timeLeft - ms);
    // This also fires on every update before the start, after the end and in a phase of 0 ms, so
    // OnPhaseEnded must ignore states it has no step for.
    if (m_timeLeft == 0)
        OnPhaseEnded();
}

void LogoItemBase::AdvancePhase(int shownMs, int fadeOutMs)
{
    if (m_state == kFadingIn)
        SetState(kShown, shownMs);
    else if (m_state == kShown)
        SetState(kFadingOut, fadeOutMs);
    else if (m_state == kFadingOut)
        SetState(kFinished, 0);
}

int LogoItemBase::GetOpacity() const
{
    const float left = m_timeTotal > 0 ? static_cast<float>(m_timeLeft) / static_cast<float>(m_timeTotal) : 0.0f;
    switch (m_state) {
    case kFadingIn:
        return std::clamp(static_cast<int>((1.0f - left) * 255.0f), 0, 255);
    case kShown:
        return 255;
    case kFadingOut:
        return std::clamp(static_cast<int>(left * 255.0f), 0, 255);
    default:
        return 0;
    }
}

int LogoItemBase::BeginDraw(QVCommon::Graphics *g, int width, int height) const
{
    if (!g || m_state == kNotStarted || m_state == kFinished)
        return -1;
    g->SetColor(QVCommon::Color(0, 0, 0, 255));
    g->FillRect(0, 0, width, height);
    return GetOpacity();
}

} // namespace QVGame
