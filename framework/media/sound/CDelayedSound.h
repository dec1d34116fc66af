#pragma once
// A sound event to be played once after a delay. The owner (a minigame)
// arms it when the sound is due to be scheduled, feeds it its own elapsed
// milliseconds and deletes it once it has played.
#include <string>

namespace QVCommon {

class CDelayedSound {
public:
    CDelayedSound(const std::wstring &eventName, int delay, int screenX);

    // Counts the delay down while armed and plays the event once it is over.
    void Update(int elapsed);

    void SetArmed(bool armed) { m_armed = armed; }
    // Due again after delay: armed, not yet played.
    void Arm(int delay)
    {
        m_remaining = delay;
        m_played = false;
        m_armed = true;
    }
    // Where the event sounds from when it plays.
    void SetScreenX(int screenX) { m_screenX = screenX; }
    bool IsArmed() const { return m_armed; }
    bool HasPlayed() const { return m_played; }

private:
    std::wstring m_eventName;
    int m_remaining;
    int m_screenX;
    bool m_played = false;
    bool m_armed = false;
};

} // namespace QVCommon
