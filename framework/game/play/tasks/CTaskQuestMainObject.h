#pragma once
// The task panel of the type "questmain": a strip of picture cells, one per
// piece of a main object the player collects in the scene, with the main
// object itself kept out of the strip. Once every piece is in, the main
// object may be found and its name fades in over the panel; once it is
// found the name is crossed out over 1000 ms and the task completes.
//
// States: 0 inactive, 1 collecting the pieces, 2 the strip complete (the
// main object findable), 3 finishing (the name being crossed out), 4 done.
// The panel takes no clicks: only pointer moves reach it.
//
// The strip follows the quest panel's rules (measuring, arranging,
// scrolling, following the pointer) with these differences: cells are 0.85
// of the configured size; with six or more in the spread count (items times
// the pieces of two objects) the cells are spaced to fill the area and never
// scroll; the pointer counts as outside as soon as it passes the right edge.
#include "framework/common/graphics/geometry.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/play/tasks/QuestStripFields.h"

#include <string>
#include <vector>

namespace QVCommon {
class CSpriteFont;
class CSpriteImage;
} // namespace QVCommon

namespace QVGame {

class CTaskItemQuest;
class CTaskItemQuestMainObject;

class CTaskQuestMainObject : public CTaskBase, public QuestStripFields {
public:
    enum PanelState { kPanelInactive = 0, kCollecting = 1, kStripComplete = 2, kFinishing = 3, kDone = 4 };
    static constexpr float kCellScale = 0.85f;
    static constexpr int kFinishTime = 1000;
    static constexpr int kNameFadeTime = 1000;
    static constexpr int kScrollTime = 1000;
    static constexpr int kSpreadThreshold = 6;
    static inline const std::wstring kAlmostCompleteAction = L".back.AlmostCompleteAction";

    CTaskQuestMainObject(const std::wstring &path, CEntryBase *scene, CSceneDatabase *database);
    ~CTaskQuestMainObject() override;

    void SetState(int requested) override;
    bool AreAllItemsCompleted() override;
    void LoadSettings() override { laidOut = false; }
    void DrawOverlay(QVCommon::Graphics *g) override;
    bool GetScrollState(bool &canLeft, bool &canRight) override;
    bool CanScroll() override;
    bool IsActive() override { return state >= kCollecting && state <= kFinishing; }
    bool IsCompleted() override { return state == kDone; }
    bool OnObjectFound(CObject *object) override;
    bool HasObject(CObject *object) override;
    void CompleteAll() override;
    // An item's fade-out ended: a piece leaves the strip, the main object the panel.
    void OnItemFinished(const std::wstring &name, bool fromStrip);

    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int x, int y) override;
    void Save(QVCommon::CDataContainer *node) override;
    void Load(QVCommon::CDataContainer *node) override;

    // The strip, by the quest panel's rules.
    int GetItemsWidth(int n);
    int ClampScrollOffset(int x);
    void SetScrollOffset(int x);
    void ScrollToIndex(int n);
    bool IsCellVisible(CTaskItemQuest *item);
    void EnsureUsefulItemVisible();
    void ArrangeCells();
    void LayoutCells();
    void UpdateCursorList(CTaskItemQuest *item, bool held);

    bool IsSpreadMode() const { return spreadCount >= kSpreadThreshold; }
    // The items of the strip: once laid out, the list holds no main item.
    std::vector<CTaskItemQuestMainObject *> Strip() const;
    CTaskItemQuestMainObject *GetMainItem() const { return mainItem; }

    QVCommon::CSpriteFont *nameFont = nullptr;
    int nameFade = kNameFadeTime;
    QVCommon::CSpriteImage *crossImage = nullptr;
    QVCommon::Color nameColour{0, 0, 0, 0};
    QVCommon::Color crossColour{0, 0, 0, 0};
    CTaskItemQuestMainObject *mainItem = nullptr;
    int spreadCount = 0;

private:
    void RunAlmostCompleteAction();
    void UnlockMainItem();
    std::vector<CTaskItemQuest *> StripCells() const;
    int IndexInStrip(CTaskItemQuest *item) const;
    QVCommon::Color NameColour() const;
    void DrawName(QVCommon::Graphics *g);
};

} // namespace QVGame
