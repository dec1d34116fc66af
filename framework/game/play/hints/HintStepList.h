#pragma once
// The steps the current hint of a scene turns into (take this item from the
// panel, use it there, click here, wait), with the age of the list: lists are
// kept per scene and searched again once they are old.
#include "framework/game/play/robot/CBenderPlayerStep.h"

#include <vector>

namespace QVGame {

struct HintStepList {
    std::vector<CBenderPlayerStep> steps;
    int age = 0;
};

// Flags of a step search.
enum HintStepFlags {
    kStepsSceneTargets = 1,
    kStepsHudHint = 2,
    kStepsMinigame = 4,
    kStepsNoOtherScene = 8,
    // The lists the container keeps for the HUD's travel items and the
    // glints: what the scene itself offers, no way to another scene.
    kStepsKept = kStepsSceneTargets | kStepsNoOtherScene,
};

} // namespace QVGame
