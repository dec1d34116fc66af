// A scene file from arbitrary bytes with the game's two special task
// panels (made as the game's factory makes them): every task is
// switched on, every object found, the panels updated, items used, and the
// scene's tasks saved and loaded into a fresh copy. Whatever the file says,
// no crash, hang or leak.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/fuzz/fuzz_user_folder.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/tasks/CTaskItemQuest.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/play/tasks/quest_panel_entries.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

using namespace QVGame;

namespace {

// Sends tasks and task items to CreateQuestPanelEntry, so the panels are built from the type the
// scene file gives. Every other kind goes to the base class with its arguments unchanged.
class QuestFactory : public CGameStaffCreatorBase {
public:
    CEntryBase *CreateCustomEntry(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database, int kind,
                                  int value, const std::wstring &type) override
    {
        if (kind == kEntryTask || kind == kEntryTaskItem)
            return CreateQuestPanelEntry(name, parent, database, kind, type);
        return CGameStaffCreatorBase::CreateCustomEntry(name, parent, database, kind, value, type);
    }
};

CController &Controller()
{
    // Made once and held through a static pointer that is never deleted, so the controller and its
    // description serve every input until the process ends.
    static CController *controller = [] {
        // The folder change must come first: the two files below, and s.xml for each input, are
        // written under relative names.
        std::filesystem::current_path(fuzzfolder::NewScratchFolder("fuzz-quest-panels"));
        std::ofstream("game_desc.xml") << R"(<Game><Scene Name="S_1" File="s.xml"/></Game>)";
        std::ofstream("game_info.xml") << "<!-- QVL_XML_DATA_V2 -->\n<Info><Taskquest CellsArea=\"100,660,400,100\" "
                                          "CellSize=\"100,100\" CellSpace=\"10\"/></Info>";
        auto *made = new CController(std::make_unique<CGameDescription>(L"game_desc.xml", L"game_info.xml"),
                                     std::make_unique<QuestFactory>());
        SetController(made);
        return made;
    }();
    return *controller;
}

// Takes each task from activation through finding objects, using and removing items, and pointer
// moves to completion. It changes the tasks heavily, so anything to be saved must be saved before
// this runs.
void Play(CScene *scene)
{
    const std::vector<CTaskBase *> tasks = scene->GetTasks();
    for (CTaskBase *task : tasks) {
        task->Activate();
        task->Update(20);
        for (CObject *object : scene->GetObjects())
            task->OnObjectFound(object);
        // 300 updates of 20 add up to 6000, which gives whatever the found objects started time to
        // run on.
        for (int tick = 0; tick < 300; ++tick)
            task->Update(20);
        // The loop walks a copy of the list because RemoveItem is called on the same task inside
        // it.
        for (CTaskItemBase *item : std::vector<CTaskItemBase *>(task->items)) {
            // The file decides the item types, so an item that is not a CTaskItemQuest skips this
            // step and is still updated and removed.
            if (auto *quest = dynamic_cast<CTaskItemQuest *>(item))
                quest->TakeToCursor(false);
            task->Update(20);
            task->Update(20);
            task->RemoveItem(item->GetName());
            task->Update(20);
        }
        task->MouseMove(150, 700);
        task->MouseMove(152, 700);
        task->CompleteAll();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Controller();
    // Controller() has to run before this line, since it sets the current folder that s.xml lands
    // in.
    std::ofstream("s.xml", std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char *>(data), size);
    QVCommon::CDataContainer saved(L"Tasks");
    {
        // The block destroys this container before the second one is built, so the second scene is
        // read afresh from s.xml. The saved tree is declared outside and outlives it.
        CGameContainer container(L"ChapterSE", 1);
        CScene *scene = container.GetDatabase()->GetScene(L"S_1");
        if (!scene)
            return 0;
        // Tasks are saved after one update and before Play, so the tree holds active tasks rather
        // than completed ones.
        for (CTaskBase *task : scene->GetTasks()) {
            task->Activate();
            task->Update(20);
            task->Save(&saved);
        }
        Play(scene);
    }
    CGameContainer container(L"ChapterSE", 1);
    if (CScene *scene = container.GetDatabase()->GetScene(L"S_1")) {
        // All tasks are loaded before Play starts, so no task is played while another still lacks
        // its saved state.
        for (CTaskBase *task : scene->GetTasks())
            task->Load(&saved);
        Play(scene);
    }
    return 0;
}
