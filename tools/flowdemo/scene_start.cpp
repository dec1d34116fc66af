#include "tools/flowdemo/scene_start.h"

#include "engine/core/log.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/editor/CEditorDialog.h"
#include "framework/game/editor/CreateEditor.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CGameDescription.h"
#include "game/minigames/minigame_handovers.h"
#include "game/minigames/minigame_start.h"
#include "testsupport/flowdemo/DemoScreens.h"

namespace flowdemo {

namespace {

const wchar_t *const kBonusChapter = L"ChapterCE";

// A scene's family: its name up to and with the first '_' ("CE_", "S_").
std::wstring SceneFamily(const std::wstring &scene)
{
    const size_t cut = scene.find(L'_');
    return cut == std::wstring::npos ? scene : scene.substr(0, cut + 1);
}

// The bonus chapter for a scene of its start scene's family, so that its
// map, inventory and save are the bonus chapter's; the demo's otherwise.
std::wstring ChapterOfScene(const QVGame::CGameDescription &description, const std::wstring &scene)
{
    const std::wstring bonusStart = description.GetStartScene(kBonusChapter);
    if (!bonusStart.empty() && SceneFamily(bonusStart) == SceneFamily(scene))
        return kBonusChapter;
    return kDemoChapter;
}

} // namespace

bool OpenSceneAtStart(const std::wstring &scene)
{
    QVGame::CController *controller = QVGame::GetController();
    const QVGame::CGameDescription *description = controller ? controller->GetGameDescription() : nullptr;
    if (!description || !description->HasScene(scene)) {
        logMessage("[FlowDemo] The game has no scene named %ls; the demo starts as usual.", scene.c_str());
        return false;
    }
    // A player exists before the main menu shows, so that it asks for no name.
    const bool fresh = controller->EnsureProfile();
    if (QVCommon::Stage *stage = QVGame::GetStage(); stage && stage->HasActor(L"Logo"))
        stage->PopActor(L"Logo", 0, 0); // the main menu takes its place
    // A new player plays in the demo's preselected difficulty; a known one in
    // that of the saved game. A scene of the bonus chapter is played in it.
    controller->StartChapter(ChapterOfScene(*description, scene), false, fresh ? 1 : -1);
    controller->ShowGame(false, true);
    QVGame::CGameContainer *container = controller->GetGameContainer();
    if (!container || !container->ChangeScene(scene, nullptr, nullptr, nullptr)) {
        logMessage("[FlowDemo] The scene %ls could not be opened.", scene.c_str());
        return false;
    }
    logMessage("[FlowDemo] Opened the scene %ls.", scene.c_str());
    return true;
}

bool OpenMinigameAtStart(const std::wstring &id)
{
    const Game::MinigameHandOver *handOver = Game::FindMinigameHandOver(id);
    if (!handOver) {
        logMessage("[FlowDemo] The game has no minigame %ls; the demo starts as usual.", id.c_str());
        return false;
    }
    QVGame::CController *controller = QVGame::GetController();
    // A close-up host is entered from its main scene, as the story enters it.
    const QVGame::CGameDescription *description = controller ? controller->GetGameDescription() : nullptr;
    const std::wstring parent = description ? description->GetSceneParent(handOver->hostScene) : std::wstring();
    if (!OpenSceneAtStart(parent.empty() ? std::wstring(handOver->hostScene) : parent) ||
        !controller->GetGameContainer())
        return false;
    return Game::ShowMinigameInHostScene(*controller->GetGameContainer(), id);
}

bool OpenEditor(int kind)
{
    QVGame::CController *controller = QVGame::GetController();
    QVGame::CGameContainer *container = controller ? controller->GetGameContainer() : nullptr;
    QVCommon::Stage *stage = QVGame::GetStage();
    if (!container || !stage || stage->GetTopName() != L"Game" || !container->GetActiveScenes().GetTop())
        return false;
    container->ShowDialog(L"Editor", L"");
    auto *dialog = dynamic_cast<QVGame::CEditorDialog *>(stage->FindActorWidget(L"Editor"));
    if (!dialog)
        return false;
    if (kind != QVGame::kEditorNone)
        dialog->SetEditor(kind, container);
    logMessage("[FlowDemo] Opened the level editor (kind %d).", kind);
    return true;
}

int EditorKindOf(const std::wstring &word)
{
    if (word == L"none")
        return QVGame::kEditorNone;
    if (word == L"mask")
        return QVGame::kEditorMask;
    if (word == L"movie")
        return QVGame::kEditorMovie;
    return -1;
}

} // namespace flowdemo
