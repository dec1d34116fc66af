#pragma once
// Every hint target found so far, in the order found, kept current by the
// game's notices (variables, enabled flags, panel items, tasks, minigames,
// scene changes, object states and texts) so that the hint button finds the
// best active target of a scene at once and the map can mark the scenes that
// still hold something to do. Saved with the game under "Cache".
#include "framework/common/ui/IUpdateable.h"
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/play/hints/CBenderPlayerTarget.h"
#include "framework/game/play/hints/CCachedHintTarget.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace QVGame {

class CEntryBase;
class CGameContainer;
class CScene;

class CHintCache : public QVCommon::CProgressKeeper, public QVCommon::IUpdateable {
public:
    // Ticks run on every such call, with as many steps at once.
    static constexpr int kTickEvery = 10;

    explicit CHintCache(CGameContainer *container = nullptr) : m_container(container) {}
    ~CHintCache() override;
    CHintCache(const CHintCache &) = delete;
    CHintCache &operator=(const CHintCache &) = delete;

    void Update(int ms) override;

    // Notices: see CCachedHintTarget::Notice for the kinds. A completed task
    // whose scene has no open task left takes that scene's targets with it.
    virtual void OnGameEvent(CEntryBase *source, int kind, const std::wstring &name, int value);
    void OnValueChanged(CEntryBase *source, int kind, const std::wstring &name, const std::wstring &text);
    // A variable's new text, for the targets whose conditions compare it.
    void OfferTextValue(CEntryBase *source, const std::wstring &path, const std::wstring &text);

    // Refreshes the targets that concern the scene (all without one), then drops the done ones.
    void RefreshAll(CScene *scene);
    void Prune();

    bool HasScene(const std::wstring &name) const;
    void AddTarget(std::unique_ptr<CCachedHintTarget> target);
    // The close-up's targets under one mask of its parent scene; nothing for none.
    void AddZoomTarget(std::vector<std::unique_ptr<CCachedHintTarget>> &list, CScene *closeUp);
    void RemoveSceneTargets(const std::wstring &name);

    // The scene's best active target: active close-up targets first, then
    // the lowest kind, the earliest among equals; the empty target for none.
    CBenderPlayerTarget GetBestTarget(const std::wstring &sceneName);
    // Per scene with an active target, in name order: its first active one with its active children.
    std::map<std::wstring, CBenderPlayerTarget> GetTargetsByScene();
    std::set<std::wstring> GetHintScenes();

    // Into the given node's child "Cache", made afresh.
    void Save(QVCommon::CDataContainer *node) override;
    // From the given node's child "Cache", after the targets already there.
    void Load(QVCommon::CDataContainer *node) override;

    const std::vector<std::unique_ptr<CCachedHintTarget>> &GetTargets() const { return m_targets; }
    void SetContainer(CGameContainer *container) { m_container = container; }

private:
    // The top-level targets a variable notice for the path can change, in
    // list order: a notice then reaches them only, not every target.
    const std::vector<CCachedHintTarget *> &NoticeListeners(const std::wstring &path);
    // After the list of targets changed.
    void ForgetNoticeListeners() { m_noticeListenersBuilt = false; }

    CGameContainer *m_container; // not owned
    std::vector<std::unique_ptr<CCachedHintTarget>> m_targets;
    int m_updateCount = 0;
    std::unordered_map<std::wstring, std::vector<CCachedHintTarget *>> m_noticeListeners;
    bool m_noticeListenersBuilt = false;
};

// The best of a list for the scene, looking into children first.
CBenderPlayerTarget SelectBestTarget(const std::vector<std::unique_ptr<CCachedHintTarget>> &list,
                                     const std::wstring &sceneName);

} // namespace QVGame
