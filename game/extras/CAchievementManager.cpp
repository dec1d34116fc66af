/*
 * Turns game events into achievement progress, awards and pop-ups. HandleEvent advances or resets
 * the items concerned; an item that reaches its target goes through Award, which queues a window
 * and sends an award event back into HandleEvent, so one award can bring on another. Update and
 * Draw run the window stack, while the tile methods serve the achievement page and open the quiz,
 * the collections or the puzzle. Items, tiles, windows and the three dialogs belong to the
 * manager, and tiles point at items.
 */
#include "game/extras/CAchievementManager.h"

#include "framework/common/ui/Stage.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/scene/CScene.h"
#include "game/dialogs/dialog_controls.h"
#include "game/extras/AchievementDialog.h"
#include "game/extras/AchievementPuzzleDialog.h"
#include "game/extras/AchievementQuestionDialog.h"
#include "game/extras/CAchievementItem.h"
#include "game/extras/CAchievementItemWindow.h"
#include "game/extras/CAchievementTile.h"
#include "game/extras/extras_screen.h"

#include <array>
#include <string>

namespace Game {

namespace {

constexpr int kAwardWaitRange = 1500;
constexpr int kCountWindowWait = 2000;
constexpr int kAllAwardsId = 13001;
constexpr int kCreditsId = 10001;
// Groups index an array from 1 up, hence the one extra element in DrawTiles.
constexpr int kGroupCount = 13;

std::wstring Counter(int value, int target)
{
    return std::to_wstring(value) + L"/" + std::to_wstring(target);
}

} // namespace

CAchievementManager::CAchievementManager()
{
    m_dialog = new AchievementDialog(this, this);
    // Table order carries over to items and tiles, and TileAt relies on it to tell lower tiers
    // from higher ones. Items have to exist before the tiles that point at them.
    for (const AchievementRow &row : kAchievementTable)
        m_items.push_back(new CAchievementItem(sAchievementInfo(row), row.target, row.timeLimit));
    for (CAchievementItem *item : m_items)
        m_tiles.push_back(new CAchievementTile(item));
    m_owlCountText = QVGame::GetLocalText(L"STR_ACHIEVEMENT_ANIMAL_COUNT");
    m_figureCountText = QVGame::GetLocalText(L"STR_ACHIEVEMENT_COLLECTION_COUNT");
}

CAchievementManager::~CAchievementManager()
{
    // The page, puzzle or quiz may outlive the manager on the stage (deleted
    // once they leave it); they must not report their pops to it then.
    if (QVCommon::Stage *stage = QVGame::GetStage())
        stage->ForgetListener(this);
    for (CAchievementItemWindow *window : m_windows)
        delete window;
    for (CAchievementTile *tile : m_tiles)
        delete tile;
    for (CAchievementItem *item : m_items)
        delete item;
    ReleaseOwnedDialog(m_dialog);
    ReleaseOwnedDialog(m_quiz);
    ReleaseOwnedDialog(m_puzzle);
}

bool CAchievementManager::IsSurveyMode() const
{
    return SurveyModeOn();
}

CAchievementItem *CAchievementManager::FindItem(int id) const
{
    for (CAchievementItem *item : m_items)
        if (item->info.id == id)
            return item;
    return nullptr;
}

void CAchievementManager::Update(int ms)
{
    for (CAchievementItem *item : m_items)
        item->clock += ms;
    // Runs backwards so that erasing a window does not shift those still to be visited.
    for (size_t i = m_windows.size(); i-- > 0;) {
        CAchievementItemWindow *window = m_windows[i];
        window->Update(ms);
        if (window->state == CAchievementItemWindow::kCollapsing && window->timer == 0) {
            delete window;
            m_windows.erase(m_windows.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void CAchievementManager::Draw(QVCommon::Graphics *g)
{
    float row = 0.0f;
    for (CAchievementItemWindow *window : m_windows) {
        window->Draw(g, row);
        // Rows add up as fractions: below one full window and one that is half collapsed, the next
        // is drawn 1.5 rows down.
        row += window->RowShare();
    }
}

// Dismisses the pop-ups according to their state. Shown ones slide out, waiting ones get a
// collapse of zero length and go at the next update, and those sliding in finish that first. The
// result is false even when something was dismissed.
bool CAchievementManager::ClosePopups(int, int, int, int)
{
    for (CAchievementItemWindow *window : m_windows) {
        if (window->state == CAchievementItemWindow::kShown)
            window->SetState(CAchievementItemWindow::kSlidingOut, CAchievementItemWindow::kSlideTime);
        else if (window->state == CAchievementItemWindow::kWaiting)
            window->SetState(CAchievementItemWindow::kCollapsing, 0);
        else if (window->state == CAchievementItemWindow::kSlidingIn)
            window->slideOutNext = true;
    }
    return false;
}

void CAchievementManager::Award(CAchievementItem *item)
{
    if (!item || IsSurveyMode() || item->awarded)
        return;
    // Set before the event below, because that event can lead back here. When the achievement for
    // all awards is itself awarded, its own event advances it again, and the check above ends the
    // recursion.
    item->awarded = true;
    auto *window = new CAchievementItemWindow(item->info);
    // A random wait of 0 to 1499 ms lets awards given together slide in at different moments.
    window->SetState(CAchievementItemWindow::kWaiting, QVCommon::Random() % kAwardWaitRange);
    m_windows.push_back(window);
    HandleEvent(kEventAwarded, 0, item->info.name);
}

void CAchievementManager::AwardById(int id)
{
    if (IsSurveyMode())
        return;
    CAchievementItem *item = FindItem(id);
    if (item && !item->awarded)
        Award(item);
}

void CAchievementManager::CheckCollection()
{
    // Awards from the counter alone, without advancing it. The counter can be full without an
    // award, since survey mode blocks Award but not Advance.
    CAchievementItem *collection = FindItem(kCollectionId);
    if (collection && !collection->awarded && collection->value >= collection->target)
        Award(collection);
}

void CAchievementManager::AdvanceAll(std::initializer_list<int> ids)
{
    // Awarded items go on counting past their target; Award ignores the repeats.
    for (int id : ids)
        if (CAchievementItem *item = FindItem(id); item && item->Advance())
            Award(item);
}

void CAchievementManager::ResetStreak(std::initializer_list<int> ids)
{
    // −1, so that finishing the task or minigame that broke the streak brings
    // it back to 0 instead of counting.
    for (int id : ids)
        if (CAchievementItem *item = FindItem(id))
            item->value = -1;
}

void CAchievementManager::OnObjectFound()
{
    for (int id : {5001, 5002, 5003}) {
        CAchievementItem *item = FindItem(id);
        if (!item)
            continue;
        // The result is not used, as reaching the target is not enough here: the finds must also
        // be fast. The counter may run past the target, so a slow start can still be made good by
        // a quick series later in the same task.
        item->Advance();
        if (item->IsWithinTimeLimit() && item->value >= item->target)
            Award(item);
    }
}

void CAchievementManager::OnOwlFound()
{
    CAchievementItem *top = FindItem(kOwlTopId);
    // Read before the loop, so the find that completes the top tier still shows its counter, for
    // example 30/30 with a target of 30. Later finds show none.
    const bool topAwardedBefore = top && top->awarded;
    bool advanced = false;
    for (int id : {3001, 3002, 3003}) {
        CAchievementItem *item = FindItem(id);
        if (!item || item->awarded)
            continue;
        advanced = true;
        if (item->Advance())
            Award(item);
    }
    if (advanced && top && !topAwardedBefore)
        AddCountWindow(top, m_owlCountText);
}

void CAchievementManager::OnFigureFound()
{
    CAchievementItem *collection = FindItem(kCollectionId);
    if (!collection || collection->awarded)
        return;
    // Advancing comes before the counter window is made, so its text includes this figure.
    if (collection->Advance())
        Award(collection);
    AddCountWindow(collection, m_figureCountText);
}

void CAchievementManager::AddCountWindow(CAchievementItem *item, const std::wstring &countText)
{
    auto *window = new CAchievementItemWindow(item->info);
    // The count text comes from the string table: joined, never a format.
    window->overrideText = countText + Counter(item->value, item->target);
    if (window->state == CAchievementItemWindow::kNew)
        window->SetState(CAchievementItemWindow::kWaiting, kCountWindowWait);
    m_windows.push_back(window);
}

void CAchievementManager::HandleEvent(int code, int value, const std::wstring &text)
{
    CAchievementManagerBase::HandleEvent(code, value, text);
    switch (code) {
    case kEventHintInTask:
        ResetStreak({1001, 1002, 1003});
        break;
    case kEventTaskObjectFound:
        OnObjectFound();
        break;
    case kEventTaskCompleted:
        AdvanceAll({1001, 1002, 1003});
        break;
    case kEventTaskStarted:
        // The speed achievements are measured within one task: counter, clock and stamps start
        // again together, or old stamps would be compared with a restarted clock.
        for (int id : {5001, 5002, 5003})
            if (CAchievementItem *item = FindItem(id)) {
                item->stamps.clear();
                item->value = 0;
                item->clock = 0;
            }
        break;
    case kEventMinigameSkipped:
        // Skipping breaks both minigame streaks, whereas help breaks just the second group, so the
        // fall-through is needed.
        ResetStreak({4001, 4002, 4003});
        [[fallthrough]];
    case kEventMinigameHelp:
        ResetStreak({2001, 2002, 2003});
        break;
    case kEventMinigameCompleted:
        AdvanceAll({4001, 4002, 4003, 2001, 2002, 2003});
        break;
    case kEventAwarded:
        AdvanceAll({kAllAwardsId});
        // Every award while the picture is unfinished reveals one more piece.
        if (CAchievementItem *picture = FindItem(kPictureId); picture && !picture->awarded)
            picture->Advance();
        break;
    case kEventCreditsWatched:
        Award(FindItem(kCreditsId));
        break;
    case kEventOwl:
        OnOwlFound();
        break;
    case kEventFigure:
        OnFigureFound();
        break;
    default:
        break;
    }
}

void CAchievementManager::ShowDialog()
{
    if (QVCommon::Stage *stage = QVGame::GetStage())
        stage->PushActor(kPageName, m_dialog, this, false, 0);
}

void CAchievementManager::ShowPuzzleDialog(bool awarded, int revealed, const std::wstring &state)
{
    if (IsSurveyMode())
        return;
    // Built anew for each opening, so pieces left in the previous dialog do not carry over except
    // through the arguments. The caller passes the picture item's counter as the number of
    // revealed pieces and its tag as the state.
    ReleaseOwnedDialog(m_puzzle);
    m_puzzle = new AchievementPuzzleDialog(nullptr, this);
    if (awarded) {
        m_puzzle->GetPuzzle()->PlaceAll();
    } else {
        m_puzzle->GetPuzzle()->RevealPieces(revealed);
        m_puzzle->GetPuzzle()->RestoreState(state);
    }
    if (QVCommon::Stage *stage = QVGame::GetStage())
        stage->PushActor(kPuzzleName, m_puzzle, this, false, 0);
}

void CAchievementManager::ShowQuestionDialog(int level)
{
    if (IsSurveyMode())
        return;
    ReleaseOwnedDialog(m_quiz);
    m_quiz = new AchievementQuestionDialog(this);
    // Comes before the push, so the dialog already has its question and rows when it reaches the
    // stage.
    m_quiz->StartQuiz(level);
    if (QVCommon::Stage *stage = QVGame::GetStage())
        stage->PushActor(kQuizName, m_quiz, this, false, 0);
}

void CAchievementManager::OnPopped(const std::wstring &name, int)
{
    // Past this check it is the puzzle that has closed, and the page gets a mouse move at the
    // middle of the screen.
    if (name == kPageName || name == kQuizName)
        return;
    int width = 0, height = 0;
    QVGame::GetLogicalScreenSize(width, height);
    m_dialog->MouseMove(width / 2, height / 2);
}

void CAchievementManager::Load(QVCommon::CDataContainer *node)
{
    QVCommon::CDataContainer *achievements = node ? node->GetContainer(L"Achievements") : nullptr;
    // Without saved achievements the items keep their state and m_loaded is not set.
    if (!achievements)
        return;
    for (CAchievementItem *item : m_items)
        item->Load(achievements);
    m_loaded = true;
}

void CAchievementManager::Save(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    QVCommon::CDataContainer *achievements = node->AddContainer(L"Achievements", true);
    for (CAchievementItem *item : m_items)
        item->Save(achievements);
}

void CAchievementManager::DrawTiles(QVCommon::Graphics *g, float alpha)
{
    std::array<bool, kGroupCount + 1> shown{};
    // Tiers are tried from the top, and the first match takes the group's place. With tiers 1 and
    // 2 earned the tier 2 tile is drawn; with none earned, tier 1 stands in although it is not
    // awarded.
    for (int tier = 3; tier >= 1; --tier)
        for (CAchievementTile *tile : m_tiles) {
            const sAchievementInfo &info = tile->item->info;
            const int group = AchievementGroup(info.id);
            if (info.tier != tier || (!tile->item->awarded && tier != 1) || group > kGroupCount || shown[group])
                continue;
            shown[group] = true;
            tile->Draw(g, alpha);
        }
    // A second pass puts the marks over the tiles, and earned tiers whose tile was not drawn get
    // theirs as well.
    for (CAchievementTile *tile : m_tiles)
        if (tile->item->awarded)
            tile->DrawMark(g, alpha);
}

// Finds the tile that hover and click act on where several tiers may share a spot: the lowest one
// not yet earned, or the highest earned one if no unearned tile is hit. The backward walk
// overwrites candidate but keeps the first fallback.
CAchievementTile *CAchievementManager::TileAt(int x, int y) const
{
    CAchievementTile *candidate = nullptr; // unawarded, lowest table place
    CAchievementTile *fallback = nullptr;  // awarded, highest table place
    for (size_t i = m_tiles.size(); i-- > 0;) {
        CAchievementTile *tile = m_tiles[i];
        if (!tile->HitTest(x, y))
            continue;
        if (!tile->item->awarded)
            candidate = tile;
        else if (!fallback)
            fallback = tile;
    }
    if (!candidate)
        return fallback;
    const int id = candidate->item->info.id;
    // A tier counts only once those below it are earned: 3003 is refused while 3001 or 3002 is
    // open. Ids of other groups and ids not in the table are passed over.
    for (int below : {id - 1, id - 2}) {
        if (AchievementGroup(below) != AchievementGroup(id))
            continue;
        const CAchievementItem *lower = FindItem(below);
        if (lower && !lower->awarded)
            return nullptr;
    }
    return candidate;
}

bool CAchievementManager::HoverTiles(int x, int y)
{
    CAchievementTile *found = TileAt(x, y);
    for (CAchievementTile *tile : m_tiles) {
        if (tile == found) {
            // The delay is loaded on entering the tile, so moving about inside it does not restart
            // the wait.
            if (!tile->hovered)
                tile->hoverTimer = CAchievementTile::kHoverDelay;
            tile->hovered = true;
        } else {
            tile->hovered = false;
        }
    }
    return found != nullptr;
}

bool CAchievementManager::ClickTile(int x, int y)
{
    CAchievementTile *tile = TileAt(x, y);
    if (!tile)
        return false;
    const CAchievementItem *item = tile->item;
    const int id = item->info.id;
    // Ids 6001 to 6003 open quiz levels 0 to 2. An earned quiz does not open again, yet the click
    // still counts as handled, as it does for tiles without an action.
    if (id >= 6001 && id <= 6003 && !item->awarded) {
        ShowQuestionDialog(id - 6001);
    } else if (id == kCollectionId) {
        if (QVGame::CController *controller = QVGame::GetController())
            controller->ShowCollections(L"Figures");
    } else if (id == kPictureId) {
        ShowPuzzleDialog(item->awarded, item->value, item->tag);
    }
    return true;
}

} // namespace Game
