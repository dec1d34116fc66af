/*
 * Holds the caller in a message loop until the window leaves the background, a quit is asked or
 * termination is requested. Each round waits for one input message, lets the translator turn it
 * into native messages for the window procedure, and resets the frame timer.
 */
#include "engine/window/focus_wait.h"

#include "engine/core/system.h"
#include "engine/window/KFrameTimer.h"
#include "engine/window/KMessageTranslator.h"
#include "engine/window/KWindowProc.h"
#include "platform/input/messages.h"
#include "platform/termination_signals.h"

namespace {

// How long the wait sleeps between looks at the message queue.
constexpr int kFocusWaitMs = 100;

} // namespace

void waitWhileInBackground(uint32_t windowId, const std::function<bool()> &inBackground,
                           KMessageTranslator &translator, KWindowProc &proc, KFrameTimer &timer)
{
    while (inBackground() && !proc.isQuit() && !platform::terminationRequested()) {
        platform::InputMessage input;
        // The timeout brings the loop back to its conditions even when no message arrives.
        if (platform::waitMessage(windowId, input, kFocusWaitMs))
            for (const KNativeMessage &message : translator.translate(input))
                proc.handle(message, getMilliseconds());
        timer.reset();
    }
}
