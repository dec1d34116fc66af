/*
 * Measures a tick rate over intervals of just over a second and formats it as a label.
 */
#include "framework/common/app/FpsCounter.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"

#include <cwchar>

namespace QVCommon {

void FpsCounter::Tick()
{
    QvAppBaseDidor *application = GetAppBase();
    Tick(application ? application->GetTime() : 0);
}

void FpsCounter::Tick(int now)
{
    // A time of 0, as without an application, leaves the counter unstarted.
    if (start == 0) {
        start = now;
        count = 0;
        return;
    }
    // Unsigned subtraction stays right when the clock wraps.
    unsigned elapsed = static_cast<unsigned>(now) - static_cast<unsigned>(start);
    if (elapsed > 1000) {
        // 61 ticks in 1010 ms give 60.39, cut to 60.
        value = static_cast<int>(static_cast<float>(count) * (1000.0f / static_cast<float>(elapsed)));
        count = 0;
        start = now;
    }
    ++count;
}

std::wstring FpsCounter::GetLabel() const
{
    wchar_t number[16] = L"-";
    if (value != 0)
        std::swprintf(number, sizeof number / sizeof number[0], L"%3d", value);
    return name + L": " + number + L" Hz";
}

} // namespace QVCommon
