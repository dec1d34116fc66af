#pragma once
// The game stands still while another window is in front: the window's
// messages are handled meanwhile and the frame timer forgets the pause.
#include <cstdint>
#include <functional>

class KFrameTimer;
class KMessageTranslator;
class KWindowProc;

// Waits while `inBackground` holds. Closing the game or a termination signal
// ends the wait too, so that a game left behind another window can still stop.
void waitWhileInBackground(uint32_t windowId, const std::function<bool()> &inBackground,
                           KMessageTranslator &translator, KWindowProc &proc, KFrameTimer &timer);
