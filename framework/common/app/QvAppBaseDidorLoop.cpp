// The main loop of the application object. This is the first form: it pumps
// the window, runs fixed 10 ms ticks against real time (lag clamped at
// 200 ms), one variable step per update cycle, draws and presents; frame
// locking, the display-sync watchdog, the performance level's measurement and
// the debug overlays come with the full loop.
#include "framework/common/app/QvAppBaseDidor.h"

#include "engine/core/log.h"
#include "engine/core/system.h"
#include "engine/window/KWindow.h"
#include "framework/common/app/CSafeDeletable.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/CTransformManager.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/CSoundManagerBase.h"
#include "framework/common/media/FontManager.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/ui/WidgetManager.h"

#include <algorithm>

namespace QVCommon {

namespace {

constexpr double kTickMs = 10.0;
constexpr double kMaxLagMs = 200.0;
constexpr int kMaxUpdatesBetweenDraws = 10;
constexpr int kMaxClockStepMs = 250;

void accountLag(int now, LoopState &state)
{
    if (state.lastTime != 0)
        state.lag = std::clamp(state.lag + (now - state.lastTime), 0.0, kMaxLagMs);
    state.lastTime = now;
}

} // namespace

int QvAppBaseDidor::Start(bool singlePass, LoopState &state)
{
    if (m_quitting)
        return 1;
    m_loopRunning = true;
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
        ++m_updateDepth;
        m_window->processEvents();
        ProcessEvents(false);

        accountLag(GetTime(), state);
        int updates = 0;
        while (!m_quitting && state.lag >= kTickMs && updates < kMaxUpdatesBetweenDraws) {
            Update();
            ++m_updateCount;
            if (m_updateCount % 100 == 0)
                ValidateScreenMode();
            state.lag -= kTickMs;
            ++updates;
        }
        if (!m_quitting && updates > 0) {
            UpdateF(1.0f);
            state.needsDraw = true;
        }
        if (!m_quitting && m_graphics && state.needsDraw) {
            Draw(m_graphics);
            PresentFrame(state.lastTime, state.lag);
            CalculatePerformanceLevel();
            state.needsDraw = false;
        } else if (!m_quitting && updates == 0) {
            int wait = static_cast<int>(kTickMs - state.lag);
            if (wait > 0) {
                ++state.waitCount;
                busyWait(wait);
            }
        }
        --m_updateDepth;
        PerformSafeDeleteList();
        if (m_tickCount % 10 == 0) {
            if (m_fontManager)
                m_fontManager->PurgeUnused(false);
            if (m_imageManager)
                m_imageManager->PurgeUnused(false);
        }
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
        m_widgetManager->UpdateFAll(step);
    g_updateFFps.Tick();
}

void QvAppBaseDidor::Draw(Graphics *graphics)
{
    m_window->setViewTransform(0, 0, 0, 1.0f, false);
    graphics->PrepareTarget();
    if (!m_quitting && m_widgetManager && m_widgetManager->DrawScreen(graphics))
        g_dirtyFps.Tick();
}

int QvAppBaseDidor::PresentFrame(int &lastTime, double &lag)
{
    DrawOverlay();
    DrawFpsCounters();
    DrawDebugInfo();
    m_window->flipBackBuffer(false);
    g_drawFps.Tick();
    if (g_useRenderBuffer && m_graphics)
        m_graphics->PrepareTarget();
    int now = GetTime();
    LoopState accounting;
    accounting.lastTime = lastTime;
    accounting.lag = lag;
    accountLag(now, accounting);
    lastTime = accounting.lastTime;
    lag = accounting.lag;
    return now;
}

int QvAppBaseDidor::GetTime()
{
    int raw = getMilliseconds();
    if (m_lastRawTime == 0) {
        m_lastRawTime = raw;
        return m_gameTime;
    }
    int diff = raw - m_lastRawTime;
    if (diff < 0) {
        m_gameTime += static_cast<int>(std::min(m_meanStep, static_cast<unsigned>(kMaxClockStepMs)));
    } else if (diff > kMaxClockStepMs) {
        m_gameTime += kMaxClockStepMs;
    } else if (diff > 0) {
        m_meanStep = (m_meanStep * m_meanStepCount + static_cast<unsigned>(diff)) / (m_meanStepCount + 1);
        if (++m_meanStepCount > 5000)
            m_meanStepCount = 1000;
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
