#pragma once
// Touch mode: mouse input turned into pointer events (type 100 down, move and
// up, type 106 for a second press), with the button events that follow them.
// Only the left button takes part.
#include "engine/window/KEvent.h"

#include <cstdint>

// Rewrites a mouse record into its pointer form (type 0 drops it); may send
// cancelled releases and a second-press record at once. nowMs: millisecond clock.
void translatePointerEvent(KEvent &event, KEventCallback callback, int32_t nowMs);
// After a pointer record was delivered: the button and move events that follow it.
void translateTouchEvent(const KEvent &event, KEventCallback callback);
// At each present: runs down the release timer and sends the pending release when it runs out.
void tickPointerEvents(int32_t elapsedMs, KEventCallback callback);
// Forgets every pointer, press and pending release.
void resetPointerEvents();
