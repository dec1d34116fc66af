/*
 * Holds the list of hint targets, passes game notices and time on to them, and picks the one a
 * hint should point at. Target states can lag behind the game, so the queries and Save first
 * refresh the targets and drop the done ones. Variable notices go through an index from path to
 * target, built on first need. That index holds plain pointers into the list, so code that adds or
 * removes targets must also call ForgetNoticeListeners. List order matters too: it settles ties
 * and is kept through saving.
 */
#include "framework/game/play/hints/CHintCache.h"

#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"

#include <algorithm>

namespace QVGame {

CHintCache::~CHintCache() = default;

void CHintCache::Update(int ms)
{
    ++m_updateCount;
    // Targets tick only on every kTickEvery-th call, and the current frame's length stands in for
    // the skipped ones. With a kTickEvery of 10 and a 16 ms frame, each target would be told 160
    // ms.
    if (m_updateCount % kTickEvery != 0)
        return;
    for (const auto &target : m_targets)
        target->Tick(kTickEvery * ms);
}

namespace {

// Whether every task of the scene that holds the source reports itself completed.
bool AllTasksOfSourceSceneCompleted(CEntryBase *source, std::wstring &sceneName)
{
    // The source must not be null; the caller checks that. The scene's name is filled in even when
    // a task is still open, so it means something only on a true result. A scene without tasks
    // counts as completed, since all_of holds for an empty list.
    auto *scene = dynamic_cast<CScene *>(source->GetRoot());
    if (!scene)
        return false;
    sceneName = scene->GetName();
    const std::vector<CTaskBase *> &tasks = scene->GetTasks();
    return std::all_of(tasks.begin(), tasks.end(), [](CTaskBase *task) { return task->IsCompleted(); });
}

bool GameHasScene(const std::wstring &name)
{
    CController *controller = GetController();
    const CGameDescription *description = controller ? controller->GetGameDescription() : nullptr;
    return description && description->HasScene(name);
}

} // namespace

void CHintCache::OnGameEvent(CEntryBase *source, int kind, const std::wstring &name, int value)
{
    GetServiceTrace().Record(L"HintCache", L"OnGameEvent", {TraceArg(kind), name, TraceArg(value)});
    // Variable notices use the index, so only targets that listen to this path are called. The
    // other kinds go to the whole list.
    if (kind == CCachedHintTarget::kNoticeVariable) {
        for (CCachedHintTarget *target : NoticeListeners(name))
            target->OnGameEvent(source, kind, name, value);
    } else {
        for (const auto &target : m_targets)
            target->OnGameEvent(source, kind, name, value);
    }
    std::wstring sceneName;
    // Done after the notice has been delivered, because removing targets inside the loops above
    // would invalidate what they iterate over.
    if (kind == CCachedHintTarget::kNoticeTask && value == 0 && source &&
        AllTasksOfSourceSceneCompleted(source, sceneName))
        RemoveSceneTargets(sceneName);
    // The item's name is also a scene's name here. The returned target is dropped; the call is
    // made for the refresh it does on the way.
    if (kind == CCachedHintTarget::kNoticeItem && value == 1 && GameHasScene(name))
        GetBestTarget(name);
}

const std::vector<CCachedHintTarget *> &CHintCache::NoticeListeners(const std::wstring &path)
{
    if (!m_noticeListenersBuilt) {
        m_noticeListeners.clear();
        std::vector<std::wstring> paths;
        for (const auto &target : m_targets) {
            paths.clear();
            target->CollectNoticePaths(paths);
            for (const std::wstring &listened : paths) {
                std::vector<CCachedHintTarget *> &listeners = m_noticeListeners[listened];
                // Checking the last entry is enough to avoid duplicates, because all paths of one
                // target are handled in a row. A target that reads the same variable in two
                // conditions is still called once per notice.
                if (listeners.empty() || listeners.back() != target.get())
                    listeners.push_back(target.get());
            }
        }
        m_noticeListenersBuilt = true;
    }
    // Static, so that the reference returned for an unknown path outlives the call.
    static const std::vector<CCachedHintTarget *> kNone;
    const auto found = m_noticeListeners.find(path);
    return found == m_noticeListeners.end() ? kNone : found->second;
}

void CHintCache::OnValueChanged(CEntryBase *source, int kind, const std::wstring &name, const std::wstring &text)
{
    for (const auto &target : m_targets)
        target->OnValueChanged(source, kind, name, text);
}

void CHintCache::OfferTextValue(CEntryBase *source, const std::wstring &path, const std::wstring &text)
{
    OnValueChanged(source, CCachedHintTarget::kNoticeVariable, path, text);
}

void CHintCache::Prune()
{
    // Children go first. They need no index reset, as the index points at top-level targets only;
    // erasing one of those does.
    for (const auto &target : m_targets) {
        if (!target->children.empty())
            target->PruneChildren();
    }
    if (std::erase_if(m_targets, [](const auto &target) { return target->state == CCachedHintTarget::kDone; }) > 0)
        ForgetNoticeListeners();
}

void CHintCache::RefreshAll(CScene *scene)
{
    Prune();
    const std::wstring name = scene ? scene->GetPath().GetSceneName() : std::wstring();
    // Lives for this one pass, so targets naming the same item share a lookup, while the next
    // refresh looks again.
    ItemAvailability known;
    for (const auto &target : m_targets) {
        // Without a scene every target is refreshed; with one, only those that report its name.
        if (!scene || target->HasScene(name))
            target->Refresh(scene, &known);
    }
    // The refresh itself may have finished some targets, and callers should not meet them.
    Prune();
}

bool CHintCache::HasScene(const std::wstring &name) const
{
    return std::any_of(m_targets.begin(), m_targets.end(), [&](const auto &target) { return target->HasScene(name); });
}

void CHintCache::AddTarget(std::unique_ptr<CCachedHintTarget> target)
{
    m_targets.push_back(std::move(target));
    ForgetNoticeListeners();
}

void CHintCache::AddZoomTarget(std::vector<std::unique_ptr<CCachedHintTarget>> &list, CScene *closeUp)
{
    CScene *parent = closeUp ? closeUp->GetParentScene() : nullptr;
    if (list.empty() || !parent)
        return;
    // The mask belongs to the parent scene and carries the close-up's name as its argument. For a
    // close-up "drawer" in "kitchen", the mask is a "kitchen" target with the argument "drawer",
    // and the found targets become its children.
    auto mask = std::make_unique<CCachedHintTarget>(m_container, parent->GetName(), std::wstring(), true,
                                                    CCachedHintTarget::kNoHintValue, kHintZoomMask,
                                                    closeUp->GetName());
    for (auto &target : list)
        mask->AddChild(std::move(target));
    // The moved-from entries are null by now, so the caller gets an empty list back.
    list.clear();
    m_targets.push_back(std::move(mask));
    ForgetNoticeListeners();
}

void CHintCache::RemoveSceneTargets(const std::wstring &name)
{
    // Compares the top-level target's own scene; a mask that matches takes its children with it.
    std::erase_if(m_targets, [&](const auto &target) { return target->scene == name; });
    ForgetNoticeListeners();
}

CBenderPlayerTarget SelectBestTarget(const std::vector<std::unique_ptr<CCachedHintTarget>> &list,
                                     const std::wstring &sceneName)
{
    // The lowest kind wins; among equal kinds, the first in the list.
    const CCachedHintTarget *best = nullptr;
    for (const auto &target : list) {
        if (!target->children.empty()) {
            // A named match among the children is returned at once, without comparing its kind to
            // the best so far. Children are matched by their own scene, so asking for a close-up
            // finds targets below the mask.
            CBenderPlayerTarget inner = SelectBestTarget(target->children, sceneName);
            if (inner.kind != kHintNone && !inner.name.empty())
                return inner;
        }
        // The strict comparison keeps the earlier of two equals: kinds 5, 3, 3 give the first 3.
        if (target->state == CCachedHintTarget::kActive && (!best || target->kind < best->kind) &&
            target->scene == sceneName)
            best = target.get();
    }
    return best ? best->Describe(false) : CBenderPlayerTarget();
}

CBenderPlayerTarget CHintCache::GetBestTarget(const std::wstring &sceneName)
{
    CSceneDatabase *database = m_container ? m_container->GetDatabase() : nullptr;
    // A name the database does not know yields no scene, and then all targets are refreshed.
    RefreshAll(database ? database->FindSceneByPath(sceneName) : nullptr);
    return SelectBestTarget(m_targets, sceneName);
}

std::map<std::wstring, CBenderPlayerTarget> CHintCache::GetTargetsByScene()
{
    RefreshAll(nullptr);
    std::map<std::wstring, CBenderPlayerTarget> byScene;
    for (const auto &target : m_targets) {
        // Takes the first active target of each scene in list order, not the one of lowest kind.
        if (target->state == CCachedHintTarget::kActive && !byScene.count(target->scene))
            byScene.emplace(target->scene, target->Describe(true));
    }
    return byScene;
}

std::set<std::wstring> CHintCache::GetHintScenes()
{
    RefreshAll(nullptr);
    std::set<std::wstring> scenes;
    for (const auto &target : m_targets) {
        if (target->state == CCachedHintTarget::kActive)
            scenes.insert(target->scene);
    }
    return scenes;
}

void CHintCache::Save(QVCommon::CDataContainer *node)
{
    RefreshAll(nullptr);
    Prune();
    QVCommon::CDataContainer *list = node->AddContainer(L"Cache", true);
    // The position goes into the node's name, from which SavedOrder restores the order.
    for (size_t i = 0; i < m_targets.size(); ++i)
        m_targets[i]->SaveAsChild(list, static_cast<int>(i));
}

void CHintCache::Load(QVCommon::CDataContainer *node)
{
    QVCommon::CDataContainer *list = node ? node->GetContainer(L"Cache") : nullptr;
    if (!list)
        return;
    for (QVCommon::CDataContainer *child : CCachedHintTarget::SavedOrder(list)) {
        auto target =
            std::make_unique<CCachedHintTarget>(CCachedHintTarget::EntryPathFromNodeName(child->GetName(), nullptr));
        // Set before Load, as this constructor takes only the entry path.
        target->container = m_container;
        target->Load(child);
        m_targets.push_back(std::move(target));
    }
    ForgetNoticeListeners();
}

} // namespace QVGame
