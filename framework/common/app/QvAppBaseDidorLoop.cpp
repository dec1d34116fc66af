// The main loop of the application object. Every pass does one phase of an
// update cycle: drain the window's events; account the time and run either
// one fixed update or a draw (or wait for the next tick); catch up with the
// fixed updates the cycle still owes and run the variable step.
#include "framework/common/app/QvAppBaseDidor.h"

#include "engine/core/log.h"
#include "engine/core/window_input.h"
#include "engine/texture/KGraphic.h"
#include "engine/window/KWindow.h"
#include "engine/window/frame_journal.h"
#include "framework/common/app/CSafeDeletable.h"
#include "framework/common/app/LoopClock.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/CTransformManager.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/CSoundManagerBase.h"
#include "framework/common/media/FontManager.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/ui/WidgetManager.h"
#include "framework/common/util/random_and_platform.h"

#include <algorithm>

namespace QVCommon {

namespace {

enum LoopPhase { kPhaseEvents = 0, kPhaseTiming = 1, kPhaseCatchUp = 2, kPhaseDone = 3 };

constexpr double kTickMs = 10.0;
constexpr double kMaxLagMs = 200.0;
constexpr int kMaxUpdatesBetweenDraws = 10;
constexpr int kAssumedRefreshHz = 60;
// In frame-locked mode an update starts once this share of a refresh has passed ...
constexpr double kEarlyUpdateShare = 0.75;
// ... and the lag drifts towards 0 by this much per cycle (0.2 in single precision).
constexpr double kFrameLockedLagDrift = 0.20000000298023224;
constexpr unsigned kWatchdogUpdates = 100;
constexpr unsigned kWatchdogTooFastMs = 800;
constexpr int kWatchdogStrikes = 3;
constexpr int kScreenModeCheckUpdates = 100;
constexpr int kPurgeTicks = 10;
constexpr int kMaxClockStepMs = 250;
constexpr unsigned kMeanStepWindow = 5000;
constexpr unsigned kMeanStepRestart = 1000;
constexpr int kOldestResettableOS = 5100;
constexpr float kNeutralBrightness = 50.0f;
constexpr float kTouchNeutralBrightness = 70.0f;
constexpr int32_t kMirroredRepeat = 2;
constexpr int32_t kAdditiveAlpha = 0;
constexpr int32_t kBlendedAlpha = 1;

// Real time since the last accounting joins the lag, which stays within 0..200 ms.
void accountLag(int now, int &lastTime, double &lag)
{
    if (lastTime != 0)
        lag = std::clamp(lag + (now - lastTime), 0.0, kMaxLagMs);
    lastTime = now;
}

} // namespace

void QvAppBaseDidor::SetLoopClock(LoopClock &clock)
{
    m_clock = &clock;
}

int QvAppBaseDidor::Start(bool singlePass, LoopState &state)
{
    if (m_quitting) {
        LogFatalError();
        return 1;
    }
    m_loopRunning = true;
    bool renderAllowed = true;
    while (m_window) {
        if (m_window->isQuit()) {
            bool leave = false;
            if (m_handleCloseRequests) {
                leave = CanQuit();
                ++m_closeRequestCount;
            }
            m_window->setQuit(false);
            if (leave)
                break;
        }
        RunLoopPass(state, renderAllowed);
        if (singlePass)
            return 0;
        if (m_quitting)
            break;
    }

    logMessage("[AppBase::Start] End main loop.");
    logMessage("[AppBase::Start] Perform safe delete list.");
    PerformSafeDeleteList();
    m_loopRunning = false;
    logMessage("Seconds       = %g\r\n", m_gameTime / 1000.0);
    PerformSafeDeleteList();
    ShutDown();
    return 1;
}

void QvAppBaseDidor::RunLoopPass(LoopState &state, bool &renderAllowed)
{
    if (state.phase == kPhaseDone)
        state.phase = kPhaseEvents;
    int now = GetTime();
    ++m_updateDepth;

    const bool frameLocked = m_displaySync && !m_displaySyncBroken;
    int hz = m_window->getDisplayFrequency();
    if (hz == 0)
        hz = kAssumedRefreshHz;
    // Without display sync a cycle is one 10 ms tick. With it (even when the
    // watchdog broke the locking) a cycle is one refresh, worth this many ticks.
    double tick = kTickMs;
    float step = 1.0f;
    double exactStep = 1.0;
    if (m_displaySync) {
        tick = 1000.0 / hz;
        step = 1000.0f / static_cast<float>(hz * 10);
        // The carried fraction uses the exact ratio, so that three refreshes at
        // 60 Hz owe exactly five ticks; UpdateF receives the single-precision step.
        exactStep = 1000.0 / (hz * 10.0);
    }

    switch (state.phase) {
    case kPhaseEvents:
        m_window->processEvents();
        if (!ProcessEvents(false))
            state.phase = kPhaseTiming;
        break;
    case kPhaseTiming:
        if (!m_quitting)
            RunTimingPhase(state, now, tick, frameLocked, renderAllowed);
        break;
    case kPhaseCatchUp:
        state.stepFraction += exactStep - 1.0;
        state.phase = kPhaseDone;
        while (state.stepFraction >= 1.0 && !m_quitting) {
            ++state.updatesSinceDraw;
            Update();
            state.stepFraction -= 1.0;
        }
        if (!m_quitting) {
            UpdateF(step);
            state.lag -= tick;
            if (frameLocked)
                state.lag = std::max(state.lag - kFrameLockedLagDrift, 0.0);
        }
        break;
    default:
        state.phase = kPhaseEvents;
        break;
    }

    --m_updateDepth;
    PerformSafeDeleteList();
    // Holds on every pass until the next fixed update changes the tick count.
    if (m_tickCount % kPurgeTicks == 0) {
        if (GetFontManager())
            GetFontManager()->PurgeUnused(false);
        if (GetImageManager())
            GetImageManager()->PurgeUnused(false);
    }
}

void QvAppBaseDidor::RunTimingPhase(LoopState &state, int now, double tick, bool frameLocked, bool &renderAllowed)
{
    // In frame-locked mode the lag is accounted only by the frame presentation.
    if (!frameLocked)
        accountLag(GetTime(), state.lastTime, state.lag);

    ++state.updatesSinceDraw;
    bool updateDue = false;
    if (state.updatesSinceDraw < kMaxUpdatesBetweenDraws) {
        if (frameLocked)
            updateDue = !state.needsDraw || state.lag >= static_cast<int>(tick * kEarlyUpdateShare);
        else
            updateDue = state.lag >= tick;
    }
    if (updateDue) {
        CountWatchdogUpdate(state, now);
        Update();
        if (++m_updateCount % kScreenModeCheckUpdates == 0)
            ValidateScreenMode();
        state.phase = kPhaseCatchUp;
        state.needsDraw = true;
    }

    if (GetOSVersion() <= kOldestResettableOS && m_window && !m_window->isDeviceReady()) {
        logMessage("Device is not accessible. Trying to reset.");
        m_window->resetDevice();
        logMessage("Device is not accessible. Reset complete.");
    }

    if (updateDue || m_quitting || !m_graphics)
        return;
    state.phase = kPhaseDone;
    // Weak adapters in full screen draw nothing while the game is in the background.
    if (!m_windowed && m_graphicsCompatibilityLevel <= 1)
        renderAllowed = HasFocus();
    if (!renderAllowed)
        return;
    state.updatesSinceDraw = 0;
    if (state.needsDraw) {
        // The clock is read around the draw to keep its mean step current.
        GetTime();
        // The renderer keeps the frame's drawing until the present, which
        // shows it only when it differs from what the window shows.
        frameJournal().beginFrame();
        Draw(m_graphics);
        GetTime();
        PresentFrame(state.lastTime, state.lag);
        CalculatePerformanceLevel();
        state.needsDraw = false;
        return;
    }
    int wait = static_cast<int>(tick - state.lag);
    if (wait > 0) {
        ++state.waitCount;
        m_clock->Wait(wait);
    }
}

// Frame locking is given up for good when 100 updates take at most 800 ms
// three times running: then the refresh does not pace the loop.
void QvAppBaseDidor::CountWatchdogUpdate(LoopState &state, int now)
{
    if (++m_watchdogUpdates < kWatchdogUpdates)
        return;
    if (static_cast<unsigned>(now - state.watchdogTime) <= kWatchdogTooFastMs) {
        if (++state.watchdogStrikes >= kWatchdogStrikes)
            m_displaySyncBroken = true;
    } else {
        state.watchdogStrikes = 0;
    }
    state.watchdogTime = now;
    m_watchdogUpdates = 0;
}

void QvAppBaseDidor::Update()
{
    ++m_tickCount;
    if (m_tickCount % 2 == 0 && m_soundManager)
        m_soundManager->Update();
    if (m_transformManager)
        m_transformManager->Update();
    if (m_widgetManager)
        m_widgetManager->UpdateFrame();
    g_updateFps.Tick();
}

void QvAppBaseDidor::UpdateF(float step)
{
    if (m_widgetManager)
        m_widgetManager->UpdateFAll(m_widgetManager->widgetFlags, step);
    g_updateFFps.Tick();
}

void QvAppBaseDidor::Draw(Graphics *graphics)
{
    m_window->setViewTransform(0, 0, 0, 1.0f, false);
    graphics->PrepareTarget();
    if (!m_quitting && m_widgetManager && m_widgetManager->DrawScreen(graphics))
        g_dirtyFps.Tick();
}

// The render buffer's game rectangle is stretched over the window, brightened
// or darkened, the overlays and the software cursor are drawn over it, and
// the window flips.
int QvAppBaseDidor::PresentFrame(int &lastTime, double &lag)
{
    KGraphic *buffer = g_useRenderBuffer ? EngineTextureOf(g_renderBufferImage) : nullptr;
    if (buffer) {
        Graphics::EndCurrentTarget();
        buffer->endRenderToTarget();
        buffer->setSmoothFiltering(true);
        buffer->setTextureWrap(kMirroredRepeat);
        DrawRenderBuffer(*buffer, 1.0f);
        ApplyBrightness(*buffer);
    }
    DrawOverlay();
    DrawCursorImage();
    DrawFpsCounters();
    DrawDebugInfo();
    m_window->flipBackBuffer(false);
    g_drawFps.Tick();
    if (g_useRenderBuffer && m_graphics)
        m_graphics->PrepareTarget();
    int now = GetTime();
    accountLag(now, lastTime, lag);
    return now;
}

void QvAppBaseDidor::DrawRenderBuffer(KGraphic &buffer, float alpha)
{
    const Rect &r = m_gameRect;
    buffer.drawImageStretched(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.width),
                              static_cast<float>(r.y + r.height), 0.0f, 0.0f, static_cast<float>(m_windowWidth),
                              static_cast<float>(m_windowHeight), alpha, 0.0f, false, false, 0.0f, 0.0f);
}

// Below the neutral value the frame is veiled in black, above it the frame is
// added onto itself.
void QvAppBaseDidor::ApplyBrightness(KGraphic &buffer)
{
    const float neutral = IsTouchPlatform() ? kTouchNeutralBrightness : kNeutralBrightness;
    const float brightness = static_cast<float>(m_brightness);
    if (brightness < neutral) {
        buffer.fillRect(0.0f, 0.0f, static_cast<float>(m_windowWidth), static_cast<float>(m_windowHeight), 0.0f,
                        0.0f, 0.0f, (1.0f - brightness / neutral) * 0.5f);
    } else if (brightness > neutral) {
        buffer.setAlphaMode(kAdditiveAlpha);
        DrawRenderBuffer(buffer, 0.8f * (brightness - neutral) / neutral);
        buffer.setAlphaMode(kBlendedAlpha);
    }
}

// The current cursor's image, centred on the pointer, when the software
// cursor is on and the window shows it.
void QvAppBaseDidor::DrawCursorImage()
{
    if (!m_softwareCursor || m_cursorId == kNoCursor || !m_window->isSoftwareCursorVisible())
        return;
    CImageBase *image = m_cursorImages[static_cast<size_t>(m_cursorId)];
    KGraphic *texture = EngineTextureOf(image);
    if (!texture)
        return;
    const float width = static_cast<float>(image->GetWidth());
    const float height = static_cast<float>(image->GetHeight());
    const int x = static_cast<int>(static_cast<float>(getMouseX()) - 1.0f - width / 2.0f);
    const int y = static_cast<int>(static_cast<float>(getMouseY()) - 1.0f - height / 2.0f);
    texture->drawImageBlended(0.0f, 0.0f, width, height, static_cast<short>(x), static_cast<short>(y), false, false);
}

int QvAppBaseDidor::GetTime()
{
    int raw = m_clock->Now();
    if (m_lastRawTime == 0) {
        m_lastRawTime = raw;
        return m_gameTime;
    }
    int diff = raw - m_lastRawTime;
    if (diff < 0) {
        // The clock went back: count one usual step instead.
        m_gameTime += static_cast<int>(std::min(m_meanStep, static_cast<unsigned>(kMaxClockStepMs)));
    } else if (diff > kMaxClockStepMs) {
        m_gameTime += kMaxClockStepMs;
    } else if (diff > 0) {
        m_meanStep = (m_meanStep * m_meanStepCount + static_cast<unsigned>(diff)) / (m_meanStepCount + 1);
        if (++m_meanStepCount > kMeanStepWindow)
            m_meanStepCount = kMeanStepRestart;
        m_gameTime += diff;
    }
    m_lastRawTime = raw;
    return m_gameTime;
}

void QvAppBaseDidor::CalculatePerformanceLevel()
{
    int draw = g_drawFps.value;
    int dirty = g_dirtyFps.value;
    if (draw == 0 || dirty == 0)
        return;
    int mean = (draw + dirty) / 2;
    int level = mean < 15 ? 0 : mean < 30 ? 1 : 2;
    if (level >= m_performanceLevel) {
        m_performanceLowCount = 0;
        return;
    }
    // The level only ever goes down, after 500 slow frames in a row.
    if (++m_performanceLowCount % 500 == 0) {
        m_performanceLowCount = 0;
        m_performanceLevel = level;
        logMessage("[AppBase::CalculatePerformanceLevel] Changing performance level to %i.", level);
    }
}

void QvAppBaseDidor::AddToSafeDeleteList(CSafeDeletable *object)
{
    if (std::find(m_safeDeleteList.begin(), m_safeDeleteList.end(), object) == m_safeDeleteList.end())
        m_safeDeleteList.push_back(object);
}

void QvAppBaseDidor::PerformSafeDeleteList()
{
    if (m_updateDepth != 0)
        return;
    // Deleting may queue more objects; they wait for the next pass.
    std::vector<CSafeDeletable *> objects;
    objects.swap(m_safeDeleteList);
    for (CSafeDeletable *object : objects)
        delete object;
}

} // namespace QVCommon
