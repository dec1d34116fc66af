#include "testsupport/minigames/ScriptedMinigameManager.h"

#include "engine/core/log.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "game/minigames/MinigameBaseEwk3.h"
#include "game/minigames/minigame_handovers.h"

#include <cwctype>

namespace testsupport {

namespace {

// A minigame shown before its items: it waits over the scene, undrawn,
// until its items are there or a click closes it.
class WaitingStandIn : public Game::MinigameBaseEwk3 {
public:
    WaitingStandIn(QVGame::MinigameManagerBase *manager, const std::wstring &id)
        : MinigameBaseEwk3(manager, std::wstring(), id)
    {
        Windowed = true;
        UseRenderTarget = false;
        OpenTime = CloseTime = 0;
    }
    bool IsWaitingForItem() const override { return true; }
    // Closed at once: a stand-in has no fade.
    void MouseUp(int, int, int, int) override
    {
        Close();
        SetOpenState(kClosed, 0);
    }
    void Draw(QVCommon::Graphics *) override {}
};

// How many items a cell holds when it is complete: N for "N_...", else one.
int NeededCount(const std::wstring &cell)
{
    // "3_GEAR" needs 3, while "GEAR", "3GEAR" and a bare "3" need 1, because the number counts
    // only when an underscore follows it.
    size_t digits = 0;
    while (digits < cell.size() && std::iswdigit(cell[digits]))
        ++digits;
    if (digits == 0 || digits >= cell.size() || cell[digits] != L'_')
        return 1;
    return std::stoi(cell.substr(0, digits));
}

} // namespace

QVGame::MinigameBase *ScriptedMinigameManager::CreateMinigame(const std::wstring &id)
{
    for (const Game::MinigameHandOver &row : m_rows)
        if (id == row.id && !IsBuilt(id))
            return new WaitingStandIn(this, id);
    return MinigameManager::CreateMinigame(id);
}

void ScriptedMinigameManager::UseHandOvers(std::vector<Game::MinigameHandOver> rows)
{
    // Replaces the whole list, so a pointer that FindHandOver returned into the old rows must not
    // be kept across this call.
    m_rows = std::move(rows);
}

const Game::MinigameHandOver *ScriptedMinigameManager::FindHandOver(const std::wstring &id) const
{
    // The rows given to UseHandOvers win over the game's own table for the same id.
    for (const Game::MinigameHandOver &row : m_rows)
        if (id == row.id)
            return &row;
    return Game::FindMinigameHandOver(id);
}

bool ScriptedMinigameManager::HoldsStartCells(const Game::MinigameHandOver &handOver) const
{
    // Container must be set, which ShowMinigame checks before coming here. One incomplete cell is
    // enough to fail, and a row without start cells passes at once.
    QVGame::CInventoryBase *inventory = Container->GetInventory();
    for (const std::wstring &cell : Game::StartCells(handOver))
        if (inventory->GetItemCount(cell) < NeededCount(cell))
            return false;
    return true;
}

void ScriptedMinigameManager::ShowMinigame(const std::wstring &id, const std::wstring &data, bool reset)
{
    const Game::MinigameHandOver *handOver = FindHandOver(id);
    if (!handOver || !Container || IsBuilt(id)) {
        MinigameManager::ShowMinigame(id, data, reset);
        return;
    }
    // A minigame that is already active is not replaced; the request is dropped.
    if (HasActiveMinigame())
        return;
    if (HoldsStartCells(*handOver)) {
        Play(*handOver);
        return;
    }
    logMessage("[ScriptedMinigames] %ls waits for its items.", id.c_str());
    // Waiting is no start: the play screen hears of the minigame when it plays.
    QVGame::MinigameBase *standIn = FindMinigame(id);
    if (!standIn)
        standIn = GetOrCreateMinigame(id, nullptr);
    ActiveMinigame = standIn;
    standIn->Disposed = false;
    standIn->Show(true, data, Container->GetTopSceneName());
}

void ScriptedMinigameManager::Update(int ms)
{
    MinigameManager::Update(ms);
    auto *waiting = HasActiveMinigame() ? dynamic_cast<WaitingStandIn *>(ActiveMinigame) : nullptr;
    const Game::MinigameHandOver *handOver = waiting ? FindHandOver(waiting->Id) : nullptr;
    if (!handOver || !HoldsStartCells(*handOver))
        return;
    waiting->Disposed = true;
    Play(*handOver);
}

void ScriptedMinigameManager::Play(const Game::MinigameHandOver &handOver)
{
    QVGame::CGameContainer *container = Container;
    m_scripted.push_back(handOver.id);
    // The progress event with 1 goes out before the row's actions and the one with 2 after them,
    // so listeners see start and end in order around the actions.
    container->PostProgressEvent(QVGame::CGameContainer::kSourceMinigame, nullptr, handOver.id, 1);
    Game::PlayHandOver(handOver, *container, [container](const std::wstring &path) {
        return container->ExecuteAction(path);
    });
    container->PostProgressEvent(QVGame::CGameContainer::kSourceMinigame, nullptr, handOver.id, 2);
}

} // namespace testsupport
