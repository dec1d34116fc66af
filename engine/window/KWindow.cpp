/*
 * Keeps two process-wide values, the current window and the cursor flag; setting them neither
 * takes ownership nor changes the system cursor.
 */
#include "engine/window/KWindow.h"

namespace {
KWindow *g_currentWindow = nullptr;
bool g_systemCursorHidden = false;
} // namespace

KWindow *getCurrentKWindow()
{
    return g_currentWindow;
}

void setCurrentKWindow(KWindow *window)
{
    g_currentWindow = window;
}

bool isSystemCursorHidden()
{
    return g_systemCursorHidden;
}

void setSystemCursorHidden(bool hidden)
{
    g_systemCursorHidden = hidden;
}
