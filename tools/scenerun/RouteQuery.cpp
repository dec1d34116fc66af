/*
 * Answers one route question by building a short-lived controller and container inside the data
 * folder and asking the container's scene graph for the way. The current folder is switched first
 * and put back last.
 */
#include "tools/scenerun/RouteQuery.h"

#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CSceneDatabase.h"

namespace scenerun {

using QVCommon::WStringToString;

std::string DescribeRoute(const std::filesystem::path &data, const std::wstring &from, const std::wstring &to)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(data);
    std::string line = "route " + WStringToString(from) + " -> " + WStringToString(to) + ": ";
    {
        QVGame::CController controller(std::make_unique<QVGame::CGameDescription>(), nullptr);
        QVGame::SetController(&controller);
        {
            // The inner block ends the container's life while the controller is still set; only
            // then is the global pointer cleared, before the controller itself goes.
            QVGame::CGameContainer container(L"ChapterSE", 1);
            int steps = 0;
            const std::wstring first = container.GetDatabase()->GetSceneGraph()->GetNextStep(from, L"", to, &steps);
            // A count still at 0 reads as "none"; 1 gives "1 step", 3 gives "3 steps".
            line += steps > 0 ? WStringToString(first) + ", " + std::to_string(steps) + (steps == 1 ? " step" : " steps")
                              : "none";
        }
        QVGame::SetController(nullptr);
    }
    std::filesystem::current_path(previous);
    return line;
}

} // namespace scenerun
