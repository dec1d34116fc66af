#include "game/dialogs/CreditsRoll.h"

#include "engine/core/system.h"

#include <algorithm>
#include <climits>

namespace Game {

namespace {
constexpr long long kMaxDurationMs = 1000LL * 60 * 60 * 24;
// Far beyond any screen, yet far from the int range the roll interpolates in.
constexpr long long kMaxDistance = 1LL << 24;
}

int CreditsRoll::DurationFor(int totalHeight)
{
    // Bounded so that a table of absurd size still gives a clock value.
    const long long steps = totalHeight / kStepHeight;
    return static_cast<int>(std::clamp(steps * kStepMs, static_cast<long long>(kMinDurationMs), kMaxDurationMs));
}

int CreditsRoll::Now()
{
    const int now = getMilliseconds();
    return now < 0 ? static_cast<int>(static_cast<long long>(now) + INT_MAX - 1) : now;
}

void CreditsRoll::Start(int totalHeight, const QVCommon::Rect &clip, int now)
{
    start = {clip.x, clip.y + clip.height - kMargin};
    const long long endY = -(static_cast<long long>(clip.height) + kMargin + totalHeight);
    end = {clip.x, static_cast<int>(std::clamp(endY, -kMaxDistance, kMaxDistance))};
    current = start;
    // The end tick tells a started roll: it is kept above 0.
    startTick = lastTick = now;
    endTick = static_cast<int>(std::clamp(static_cast<long long>(now) + DurationFor(totalHeight), 1LL,
                                          static_cast<long long>(INT_MAX)));
    progress = 0.0f;
}

float CreditsRoll::Advance(int now, bool frozen)
{
    if (!IsStarted())
        return progress;
    if (frozen) {
        startTick += now - lastTick;
        endTick += now - lastTick;
    }
    lastTick = now;
    const int span = endTick - startTick;
    progress = span > 0 ? static_cast<float>(lastTick - startTick) / static_cast<float>(span) : 1.0f;
    // Past its end the roll is off the screen; a clock that jumped must not
    // carry the lines beyond the int range.
    const float along = std::clamp(progress, 0.0f, 1.0f);
    current = {static_cast<int>(static_cast<float>(start.x) * (1.0f - along) + static_cast<float>(end.x) * along),
               static_cast<int>(static_cast<float>(start.y) * (1.0f - along) + static_cast<float>(end.y) * along)};
    return progress;
}

} // namespace Game
