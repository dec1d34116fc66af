#pragma once
// The tutorial queue in the form the scene scripts need: steps are queued or
// forbidden by id. A step is refused when it is forbidden, was shown already
// or is not one of the known steps (when known steps are given; otherwise
// every id counts as known).
#include <deque>
#include <set>
#include <string>

namespace QVGame {

class TutorialDialogBase {
public:
    virtual ~TutorialDialogBase() = default;

    // A delay of 0 or less puts the step at the front of the queue.
    virtual void QueueTutorial(const std::wstring &id, int delayMs);
    virtual void ForbidTutorial(const std::wstring &id);

    // Set when the player declined tutorials.
    bool skip = false;
    std::set<std::wstring> knownSteps;
    std::set<std::wstring> shownSteps;

    struct Pending {
        std::wstring id;
        int delayMs;
    };
    const std::deque<Pending> &GetQueue() const { return m_queue; }
    bool IsForbidden(const std::wstring &id) const { return m_forbidden.count(id) != 0; }

private:
    std::deque<Pending> m_queue;
    std::set<std::wstring> m_forbidden;
};

} // namespace QVGame
