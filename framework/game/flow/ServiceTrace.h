#pragma once
// One record of what the stand-in services of the game flow, the play screen
// and the scene effects were asked, so that tests and the scene runner can
// see every call a scene made outside the scene model. A line reads
// "Service.Call(argument, argument)".
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>

namespace QVGame {

class ServiceTrace {
public:
    using Listener = std::function<void(const std::wstring &line)>;

    // The oldest lines are dropped beyond this many.
    static constexpr size_t kMaxLines = 4096;

    void Record(const std::wstring &service, const std::wstring &call, std::initializer_list<std::wstring> arguments);
    const std::deque<std::wstring> &Lines() const { return m_lines; }
    bool Contains(const std::wstring &line) const;
    // Lines starting with the prefix.
    int Count(const std::wstring &prefix) const;
    void Clear() { m_lines.clear(); }
    // Called with every new line (the scene runner prints them).
    void SetListener(Listener listener) { m_listener = std::move(listener); }

private:
    std::deque<std::wstring> m_lines;
    Listener m_listener;
};

ServiceTrace &GetServiceTrace();

// Argument texts for trace lines.
std::wstring TraceArg(int value);
std::wstring TraceArg(bool value);
std::wstring TraceArg(const std::wstring &value);

} // namespace QVGame
