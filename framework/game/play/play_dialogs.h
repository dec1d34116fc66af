#pragma once
// The book and the achievements as the scene scripts reach them; calls are
// recorded in the service trace.
#include <string>

namespace QVGame {

class BookDialogBase {
public:
    virtual ~BookDialogBase() = default;
    virtual void OpenRecord(const std::wstring &first, const std::wstring &second);
    virtual bool IsActive() const { return active; }

    bool active = false;
};

class CAchievementManagerBase {
public:
    virtual ~CAchievementManagerBase() = default;
    virtual void HandleEvent(int code, int value, const std::wstring &text);
};

} // namespace QVGame
