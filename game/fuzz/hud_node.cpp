// Bytes as the "Hud" node of a save tree, with its "Goals" child: loaded
// into the game's HUD of a play screen, ten updates (the loaded goal is
// announced), saved, loaded into a second HUD and saved again. Whatever the
// bytes: no crash, and the second save holds what the first did: the
// game's keys, the mode and the goals. (A load shows a pinned panel for a
// second, so the panel's own timers may differ.)
#include "framework/common/app/framework_globals.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/scene/CGameDescription.h"
#include "game/factory/CGameStaffCreator.h"
#include "game/fuzz/scratch_app_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

const wchar_t *const kComparedKeys[] = {L"MapLocked", L"Pinned",  L"BallExist", L"PanelLocked",
                                        L"PanelWasLocked", L"Mode", L"GameMode",  L"Appear"};

// The data files beside the run's application object.
void SetUpOnce()
{
    static bool done = [] {
        gamefuzz::EnterScratchAppFolder("fuzz-hud");
        std::ofstream("game_info.xml") << "<!-- QVL_XML_DATA_V2 -->\n<Info><Global Version=\"101\"/>"
                                          "<Tasklist StartPanelScale=\"1024\"/></Info>";
        return true;
    }();
    (void)done;
}

bool SameTree(const QVCommon::CDataContainer &a, const QVCommon::CDataContainer &b)
{
    if (a.Ints() != b.Ints() || a.Strings() != b.Strings() || a.Children().size() != b.Children().size())
        return false;
    for (const auto &[name, child] : a.Children()) {
        const QVCommon::CDataContainer *other = b.GetContainer(name);
        if (!other || !SameTree(*child, *other))
            return false;
    }
    return true;
}

// The HUD node a HUD saves after loading the tree (and running ten updates).
std::unique_ptr<QVCommon::CDataContainer> SaveAfterLoad(QVCommon::CDataContainer &tree, int updates)
{
    QVGame::CGameContainer container(L"ChapterSE", 1);
    QVGame::CHudBase *hud = container.GetHud();
    hud->Load(&tree);
    for (int i = 0; i < updates; ++i)
        hud->Update(20);
    auto saved = std::make_unique<QVCommon::CDataContainer>(L"root");
    hud->Save(saved.get());
    return saved;
}

void Compare(const QVCommon::CDataContainer &first, const QVCommon::CDataContainer &second)
{
    const QVCommon::CDataContainer *a = first.GetContainer(L"Hud");
    const QVCommon::CDataContainer *b = second.GetContainer(L"Hud");
    if (!a || !b)
        abort();
    for (const wchar_t *key : kComparedKeys)
        if (a->GetInt(key, -1) != b->GetInt(key, -1))
            abort();
    const QVCommon::CDataContainer *goalsA = a->GetContainer(L"Goals");
    const QVCommon::CDataContainer *goalsB = b->GetContainer(L"Goals");
    if (!goalsA || !goalsB || !SameTree(*goalsA, *goalsB))
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SetUpOnce();
    std::unique_ptr<QVCommon::CDataContainer> parsed = QVCommon::CDataContainer::LoadFromBytes(data, size, "fuzz");
    if (!parsed)
        return 0;
    QVCommon::CDataContainer tree(L"root");
    QVCommon::CDataContainer::Copy(parsed.get(), tree.AddContainer(L"Hud"));
    QVGame::CController controller(std::make_unique<QVGame::CGameDescription>(L"", L"game_info.xml"),
                                   std::make_unique<Game::CGameStaffCreator>());
    QVGame::SetController(&controller);
    {
        std::unique_ptr<QVCommon::CDataContainer> first = SaveAfterLoad(tree, 10);
        std::unique_ptr<QVCommon::CDataContainer> second = SaveAfterLoad(*first, 0);
        Compare(*first, *second);
    }
    QVGame::SetController(nullptr);
    return 0;
}
