/*
 * Builds one text line per recorded call, keeps the newest lines in a bounded deque and passes
 * each line on to an optional listener. Lookups scan the stored lines, so a line that was dropped
 * is no longer found or counted.
 */
#include "framework/game/flow/ServiceTrace.h"

#include <algorithm>

namespace QVGame {

void ServiceTrace::Record(const std::wstring &service, const std::wstring &call,
                         std::initializer_list<std::wstring> arguments)
{
    std::wstring line = service + L"." + call + L"(";
    bool first = true;
    for (const std::wstring &argument : arguments) {
        if (!first)
            line += L", ";
        line += argument;
        first = false;
    }
    line += L")";
    // One line goes out before one comes in, so the deque never outgrows kMaxLines: the 4097th
    // line pushes out the first.
    if (m_lines.size() >= kMaxLines)
        m_lines.pop_front();
    m_lines.push_back(line);
    if (m_listener)
        m_listener(line);
}

bool ServiceTrace::Contains(const std::wstring &line) const
{
    return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
}

int ServiceTrace::Count(const std::wstring &prefix) const
{
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const std::wstring &line) {
        // A line shorter than the prefix compares unequal, and an empty prefix counts every stored
        // line.
        return line.compare(0, prefix.size(), prefix) == 0;
    }));
}

ServiceTrace &GetServiceTrace()
{
    static ServiceTrace trace;
    return trace;
}

std::wstring TraceArg(int value)
{
    return std::to_wstring(value);
}

std::wstring TraceArg(bool value)
{
    return value ? L"1" : L"0";
}

std::wstring TraceArg(const std::wstring &value)
{
    return value;
}

} // namespace QVGame
