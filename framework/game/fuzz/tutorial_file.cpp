// Bytes as the tutorial file, then every request on every step read: no
// crash, and the save node gives the same shown and forbidden steps back.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/TutorialDialogBase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QVGame::TutorialDialogBase tutorial(nullptr, QVGame::ReadTutorialBytes(data, size));
    tutorial.SetScope(static_cast<int>(size % 3));
    const std::vector<QVGame::TutorialStep> steps = tutorial.GetSteps();
    int delay = -1;
    // Each step goes into the queue twice. The delays run on from step to step: -1 and 6 for the
    // first, 6 and 13 for the second, so the queue sees a negative delay, repeated ids and equal
    // delays.
    for (const QVGame::TutorialStep &step : steps) {
        tutorial.QueueTutorial(step.id, delay);
        tutorial.QueueTutorial(step.id, delay += 7);
    }
    for (size_t i = 0; i < steps.size() * 2 + 1; ++i) {
        tutorial.UpdateQueue(5);
        if (!steps.empty())
            tutorial.ShowTutorial(steps[i % steps.size()].id);
        // The remainders keep x within 0 to 1365 and y within 0 to 799, while 37 and 11 spread the
        // points over that area from one round to the next.
        tutorial.MouseMove(static_cast<int>(i) * 37 % 1366, static_cast<int>(i) * 11 % 800);
        tutorial.MouseUp(static_cast<int>(i) * 37 % 1366, static_cast<int>(i) * 11 % 800, 0, 1);
        tutorial.PlaceArrows(tutorial.currentStep);
        if (!steps.empty())
            tutorial.ForbidTutorial(steps[(i * 3) % steps.size()].id);
        tutorial.Close(true);
    }
    // Steps are copied because ComputeGeometry changes the arrows and the list is const.
    for (QVGame::TutorialStep step : steps)
        for (QVGame::TutorialArrow &arrow : step.arrows) {
            arrow.ComputeGeometry();
            // The negated test also catches NaN, since every comparison with NaN is false.
            if (!(arrow.angle >= 0.0f && arrow.angle <= 360.0f))
                abort();
        }
    QVCommon::CDataContainer root(L"Root");
    tutorial.Save(&root);
    QVGame::TutorialDialogBase restored(nullptr, std::nullopt);
    restored.Load(&root);
    if (restored.shown != tutorial.shown || restored.forbidden != tutorial.forbidden)
        abort();
    return 0;
}
