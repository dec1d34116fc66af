/*
 * Owns the minigames created so far and passes input, updates and drawing to the one that is
 * active. Everything goes through Live, which hides a minigame marked as disposed; closing sets
 * that mark and keeps the object, so ShowMinigame can bring it back with its progress. SaveNode
 * holds the saved state of minigames, including those not yet created: Load fills it,
 * GetOrCreateMinigame reads from it when a minigame is first needed, and Save writes the created
 * ones back before copying it out.
 */
#include "framework/game/minigame/MinigameManagerBase.h"

#include "engine/core/log.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/CTransformManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/CGameContainer.h"

namespace QVGame {

namespace {

// Both names are part of the save format; with another name, progress in existing saves would no
// longer be found.
const wchar_t *const kSaveNodeName = L"Minigames";
const wchar_t *const kActiveKey = L"ActiveMinigame";
// These numbers differ from MinigameBase::Result, where solved is 0 and skipped is 1, so
// OnMinigameClosed translates between them. MinigameBase::ReportClosed writes kCompleted as a
// plain 2; keep the two in step.
enum ProgressKind { kStarted = 1, kCompleted = 2, kSkippedKind = 3 };

} // namespace

MinigameManagerBase::MinigameManagerBase() : SaveNode(std::make_unique<QVCommon::CDataContainer>(kSaveNodeName))
{
    SetLoaded(true);
}

// ActiveMinigame points into Minigames without owning anything, so it is cleared before the
// objects go. Nothing is saved here.
MinigameManagerBase::~MinigameManagerBase()
{
    ActiveMinigame = nullptr;
    SaveNode.reset();
    Minigames.clear();
}

// The gate for all forwarding and queries: null when there is no active minigame or when it has
// closed. ActiveMinigame itself may still point at a closed one.
MinigameBase *MinigameManagerBase::Live() const
{
    return ActiveMinigame && !ActiveMinigame->Disposed ? ActiveMinigame : nullptr;
}

void MinigameManagerBase::MouseMove(int x, int y)
{
    if (MinigameBase *minigame = Live())
        minigame->MouseMove(x, y);
}

void MinigameManagerBase::MouseDown(int x, int y, int button, int clicks)
{
    if (MinigameBase *minigame = Live())
        minigame->MouseDown(x, y, button, clicks);
}

void MinigameManagerBase::MouseUp(int x, int y, int button, int clicks)
{
    if (MinigameBase *minigame = Live())
        minigame->MouseUp(x, y, button, clicks);
}

void MinigameManagerBase::MouseDrag(int x, int y)
{
    if (MinigameBase *minigame = Live())
        minigame->MouseDrag(x, y);
}

// The base knows no minigames. A game's override returns a new object, which GetOrCreateMinigame
// takes over and owns.
MinigameBase *MinigameManagerBase::CreateMinigame(const std::wstring &)
{
    return nullptr;
}

bool MinigameManagerBase::IsActiveHoldingItem() const
{
    const MinigameBase *minigame = Live();
    return minigame && minigame->IsHoldingItem();
}

void MinigameManagerBase::KeyDown(int key)
{
    if (MinigameBase *minigame = Live())
        minigame->KeyDown(key);
}

void MinigameManagerBase::KeyUp(int key)
{
    if (MinigameBase *minigame = Live())
        minigame->KeyUp(key);
}

void MinigameManagerBase::Update(int ms)
{
    if (MinigameBase *minigame = Live())
        minigame->Update(ms);
}

void MinigameManagerBase::Draw(QVCommon::Graphics *g)
{
    if (MinigameBase *minigame = Live())
        minigame->Draw(g);
}

// Makes a new object on every call and replaces one already stored under the id; ShowMinigame
// therefore tries FindMinigame first. An unknown id gives null and leaves restored unwritten.
MinigameBase *MinigameManagerBase::GetOrCreateMinigame(const std::wstring &id, bool *restored)
{
    MinigameBase *minigame = CreateMinigame(id);
    if (!minigame)
        return nullptr;
    // State is looked up under the minigame's own Id, the same key Save uses, while the map is
    // keyed by the id asked for.
    QVCommon::CDataContainer *saved = SaveNode->GetContainer(minigame->Id);
    if (saved)
        minigame->Load(saved);
    if (restored)
        *restored = saved != nullptr;
    std::unique_ptr<MinigameBase> &stored = Minigames[id];
    // The reset below destroys the object stored before, so ActiveMinigame must not go on pointing
    // at it.
    if (stored.get() == ActiveMinigame)
        ActiveMinigame = nullptr;
    stored.reset(minigame);
    return minigame;
}

MinigameBase *MinigameManagerBase::FindMinigame(const std::wstring &id) const
{
    const auto found = Minigames.find(id);
    return found == Minigames.end() ? nullptr : found->second.get();
}

void MinigameManagerBase::ShowMinigame(const std::wstring &id, const std::wstring &data, bool reset)
{
    GetServiceTrace().Record(L"Minigames", L"ShowMinigame", {id, data, TraceArg(reset)});
    MinigameBase *minigame = FindMinigame(id);
    bool resetting = reset;
    if (minigame) {
        // Other data means another puzzle setup: one last shown with "a" and now asked for with
        // "b" starts afresh, while the same data resumes it. A newly created one starts afresh
        // unless saved state was loaded into it.
        resetting = resetting || data != minigame->Data;
    } else {
        bool restored = false;
        minigame = GetOrCreateMinigame(id, &restored);
        resetting = resetting || !restored;
    }
    // Assigned before the null check, so an unknown id also leaves no minigame active.
    ActiveMinigame = minigame;
    if (!minigame) {
        logMessage("[MinigameManager::ShowMinigame] No minigame \"%ls\".", id.c_str());
        return;
    }
    // Clears the mark left by an earlier closing; without this Live would go on hiding the
    // minigame and it would get no updates or input.
    minigame->Disposed = false;
    minigame->Show(resetting, data, Container ? Container->GetTopSceneName() : std::wstring());
    // Sent at each showing, including when a closed minigame is resumed.
    if (Container)
        Container->PostProgressEvent(CGameContainer::kSourceMinigame, nullptr, id, kStarted);
}

void MinigameManagerBase::OnMinigameClosed(MinigameBase *minigame, int result)
{
    if (!minigame)
        return;
    // Marked, not deleted: this call comes from inside the minigame's own Update, which goes on
    // using the object after it returns.
    if (ActiveMinigame)
        ActiveMinigame->Disposed = true;
    if (!Container)
        return;
    // A solved result 0 is posted as 2 and a skipped result 1 as 3. An unsolved one posts no
    // progress and resets the zoom instead.
    if (result == MinigameBase::kSolved || result == MinigameBase::kSkippedResult) {
        Container->PostProgressEvent(CGameContainer::kSourceMinigame, nullptr, minigame->Id,
                                     result == MinigameBase::kSolved ? kCompleted : kSkippedKind);
    } else if (result == MinigameBase::kNotSolved) {
        QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
        if (QVCommon::CTransformManager *zoom = application ? application->GetTransformManager() : nullptr)
            zoom->ResetZoom();
    }
}

bool MinigameManagerBase::HasActiveMinigame() const
{
    return Live() != nullptr;
}

// Whether skipping is possible at all, leaving the skip timer aside; CanSkipActiveNow adds the
// timer.
bool MinigameManagerBase::CanSkipActive() const
{
    const MinigameBase *minigame = Live();
    return minigame && minigame->CanSkip() && !minigame->IsWaitingForItem() && !minigame->IsFinished();
}

bool MinigameManagerBase::CanSkipActiveNow() const
{
    // The pointer can be used without a test because CanSkipActive is false when nothing is live,
    // and the right side is then not evaluated.
    return CanSkipActive() && ActiveMinigame->SkipTimer <= 0;
}

bool MinigameManagerBase::IsActiveInCurrentScene() const
{
    const MinigameBase *minigame = Live();
    // Compares with the scene Show recorded. Without a container the current scene counts as an
    // empty name.
    return minigame && minigame->Scene == (Container ? Container->GetTopSceneName() : std::wstring());
}

bool MinigameManagerBase::ActiveCapturesMouse(int x, int y) const
{
    const MinigameBase *minigame = Live();
    return minigame && minigame->CapturesMouse(x, y);
}

bool MinigameManagerBase::ActiveLeavesAt(int x, int y) const
{
    const MinigameBase *minigame = Live();
    return minigame && minigame->IsOutsideOnScreen(x, y);
}

bool MinigameManagerBase::GetHintTargets(std::vector<HintTargetRect> &targets) const
{
    MinigameBase *minigame = Live();
    if (!minigame)
        return false;
    // The minigame's own target comes first; the strip at the bottom is the fallback that points
    // at the way out of a full-screen game.
    if (minigame->GetHintTargets(targets))
        return true;
    // A window shows the scene around it, where any click leaves it: the
    // hint has nothing of its own to show there, waiting or in play.
    if (minigame->Windowed)
        return false;
    const MinigameScreen screen = CurrentMinigameScreen();
    HintTargetRect band;
    // The strip spans the full width from x = 0 and ends at the visible bottom. Its height is
    // kLeaveBand, whatever BottomBand the minigame has set.
    band.y = screen.VisibleBottom() - kLeaveBand;
    band.width = screen.width;
    band.height = kLeaveBand;
    targets.push_back(band);
    return true;
}

void MinigameManagerBase::Load(QVCommon::CDataContainer *root)
{
    if (!root)
        return;
    // Old state is dropped even if the root turns out to have no node for minigames; a null root,
    // by contrast, changes nothing.
    SaveNode->Clear();
    const QVCommon::CDataContainer *node = root->GetContainer(kSaveNodeName);
    if (!node)
        return;
    QVCommon::CDataContainer::Copy(node, SaveNode.get());
    ActiveMinigame = nullptr;
    const std::wstring active = SaveNode->GetString(kActiveKey);
    if (!active.empty()) {
        ActiveMinigame = GetOrCreateMinigame(active, nullptr);
        if (!ActiveMinigame)
            logMessage("[MinigameManager::Load] The saved active minigame \"%ls\" is unknown.", active.c_str());
        else if (ActiveMinigame->State == MinigameBase::kClosed && !ActiveMinigame->Disposed)
            PutAwayClosedActive();
        else if (!IsActiveInCurrentScene())
            ActiveMinigame->Close();
    }
    SetLoaded(true);
}

void MinigameManagerBase::PutAwayClosedActive()
{
    // Closed yet live, it would take every click and draw nothing, and
    // Close() would not end it: it is put away as if it had closed, so that
    // the scene takes the clicks and shows it again from its starter.
    logMessage("[MinigameManager::Load] The saved active minigame \"%ls\" is closed; it is put away until its scene "
               "shows it again.",
               ActiveMinigame->Id.c_str());
    // The object stays in Minigames, so ShowMinigame finds it, clears the mark and opens it from
    // the closed state.
    ActiveMinigame->Disposed = true;
}

void MinigameManagerBase::Save(QVCommon::CDataContainer *root)
{
    if (!root)
        return;
    // The scene test goes through Live, so a minigame that has closed or was put away is not saved
    // as active, and neither is one from another scene.
    if (ActiveMinigame && IsActiveInCurrentScene())
        SaveNode->SetString(kActiveKey, ActiveMinigame->Id);
    else
        SaveNode->RemoveString(kActiveKey);
    // Updates the nodes of minigames that have been created; the nodes of the others stay as Load
    // left them, so their progress is carried into the next save.
    for (const auto &[id, minigame] : Minigames)
        minigame->Save(SaveNode->AddContainer(minigame->Id, true));
    QVCommon::CDataContainer::Copy(SaveNode.get(), root->AddContainer(kSaveNodeName, true));
}

} // namespace QVGame
