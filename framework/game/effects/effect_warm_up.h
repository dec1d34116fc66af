#pragma once
// Effects that should look as if they had been running before the scene
// showed: their first drawing runs a number of updates at once.
namespace QVGame {

// Calls update(stepMs) steps times the first time (done false), then never.
template <typename Update> void WarmUpOnce(bool &done, int steps, int stepMs, Update update)
{
    if (done)
        return;
    done = true;
    for (int step = 0; step < steps; ++step)
        update(stepMs);
}

} // namespace QVGame
