#pragma once
// Where a found object's sparkles set off: random pixels of its current
// picture that have some opacity, on screen. A state whose picture has none
// (or that shows no picture) sends them all from the fallback point.
#include "framework/game/play/tasks/CItemSparkleFlight.h"

#include <vector>

namespace QVGame {

class CObjectState;

std::vector<SparklePoint> SparkleSourcesFrom(CObjectState *state, int count, SparklePoint fallback);

// Starts the flight (made idle again when it is done) from count pixels of
// the state's picture for ms; nothing without a flight.
void LaunchSparkles(CItemSparkleFlight *flight, CObjectState *state, int count, SparklePoint fallback, int ms);

} // namespace QVGame
