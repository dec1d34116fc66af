#pragma once
// Turns the platform's input messages into window messages the way the
// system's message queue does before the window procedure sees them: double
// clicks from close presses, system keys while Alt is held, the two
// accelerators (Alt+Return and F10) as commands, and the character messages
// that Control with a letter, Backspace, Tab, Enter and Escape produce.
#include "engine/window/KNativeMessage.h"
#include "platform/input/messages.h"

#include <vector>

class KMessageTranslator {
public:
    static constexpr uint32_t kDoubleClickMs = 500;
    static constexpr int kDoubleClickSlop = 2; // pixels either way

    std::vector<KNativeMessage> translate(const platform::InputMessage &input);

private:
    KNativeMessage keyMessage(const platform::InputMessage &input, bool down) const;
    KNativeMessage buttonMessage(const platform::InputMessage &input, bool down);

    bool m_pressKnown = false;
    int m_pressButton = 0;
    uint32_t m_pressTime = 0;
    int m_pressX = 0;
    int m_pressY = 0;
};
