/*
 * Turns a chapter name into a question or a started game; without a controller nothing happens.
 */
#include "game/menus/chapter_start.h"

#include "framework/game/flow/CController.h"

namespace Game {

void StartOrAskForChapter(const std::wstring &chapter)
{
    QVGame::CController *controller = QVGame::GetController();
    if (!controller)
        return;
    // Completion is tested first, so a finished chapter gets the restart question without a call
    // to EnsureProfile.
    if (controller->IsChapterCompleted(chapter)) {
        controller->ShowRestartChapterConfirmation(chapter);
    } else if (controller->EnsureProfile()) {
        controller->ShowGameModeMenu(controller, chapter, -1);
    } else {
        controller->StartChapter(chapter, false, -1);
        controller->ShowGame(true, true);
    }
}

} // namespace Game
