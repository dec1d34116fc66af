/*
 * Turns an object's current picture into starting points on screen and sends a sparkle flight off
 * from them. LaunchSparkles readies the flight, takes its points from SparkleSourcesFrom and then
 * starts it.
 */
#include "framework/game/play/tasks/sparkle_sources.h"

#include "framework/game/scene/CObjectState.h"

namespace QVGame {

std::vector<SparklePoint> SparkleSourcesFrom(CObjectState *state, int count, SparklePoint fallback)
{
    if (state)
        state->LoadResources();
    const bool pictured = state && state->GetImage();
    std::vector<SparklePoint> sources;
    // The fallback is chosen per sparkle, so the list holds count points even when some searches
    // fail.
    for (int i = 0; i < count; ++i) {
        int x = 0, y = 0;
        // The picture's search is bounded; a picture without opacity fails every time.
        if (pictured && state->GetRandomScreenPoint(x, y))
            sources.push_back({static_cast<float>(x), static_cast<float>(y)});
        else
            sources.push_back(fallback);
    }
    return sources;
}

void LaunchSparkles(CItemSparkleFlight *flight, CObjectState *state, int count, SparklePoint fallback, int ms)
{
    if (!flight)
        return;
    // Only a finished flight is put back to idle; one in another state gets the new sources and
    // Start as it is.
    if (flight->GetState() == CItemSparkleFlight::kDone)
        flight->SetState(CItemSparkleFlight::kIdle, 0);
    flight->SetSources(SparkleSourcesFrom(state, count, fallback));
    flight->Start(ms);
}

} // namespace QVGame
