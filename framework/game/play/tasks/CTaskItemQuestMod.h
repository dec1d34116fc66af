#pragma once
// An item of the quest-mod panel: a quest cell with the options of special
// puzzles. Found objects travel one of four ways (into the cell, as a sparkle
// swarm, along a curve to a finish point, or spinning away); the item may
// wait on hold until another is used up and then fade in over 300 ms and run
// an action; it may run an action when it has finished; it may be used
// several times from the cursor; it may show its name as text with the
// count inside it ("%"); and it may complete without any flight.
//
// Held, unlocking and shown: on hold (and not unlocked) the item is neither
// drawn nor updated and takes no objects; promoted, it is neither, and
// counts its 300 ms down to unlocked.
#include "framework/game/play/tasks/CItemSparkleFlight.h"
#include "framework/game/play/tasks/CTaskItemQuest.h"

#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CEffectForStateBase;
class CTaskQuestMod;

class CTaskItemQuestMod : public CTaskItemQuest {
public:
    enum EffectType { kEffectIntoCell = 0, kEffectSparkles = 1, kEffectToFinishPoint = 2, kEffectSpinAway = 3 };
    static constexpr int kUnlockTime = 300;
    static constexpr int kSparkleCount = 40;
    // The sparkles fly this much longer than the object's own flight.
    static constexpr int kSparkleExtraTime = 1500;
    static constexpr int kObjectFade = 1000;
    static constexpr float kCurveBend = 150.0f;

    CTaskItemQuestMod(const std::wstring &name, CEntryBase *task, CSceneDatabase *database);
    ~CTaskItemQuestMod() override;

    void LoadFromXml(const QVCommon::XmlNode *element) override;
    bool OnObjectFound(CObject *object) override;
    void SetState(int requested, int ms) override;
    void DrawCount(QVCommon::Graphics *g) override;
    // The quest cell's measuring, then one sparkle flight per object.
    void SetCellSize(int w, int h, int cursorW, int cursorH) override;
    void UpdateDisplayText() override;
    void DrawFlight(QVCommon::Graphics *g) override;
    void DrawTooltip(QVCommon::Graphics *g) override;
    // With uses left the item goes back onto the cursor instead.
    void Remove() override;
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    // Written on every save.
    void Save(QVCommon::CDataContainer *node) override;
    void Load(QVCommon::CDataContainer *node) override;

    // Only a shown item that never unlocked goes on hold; its objects are disabled.
    void PutOnHold();
    // Promoted: the 300 ms fade-in starts.
    void LeaveHold();
    // Re-aims the sparkles at the cell (not when they fly to the finish area).
    void SetCellOrigin(int x, int y);

    bool IsShown() const { return !onHold && unlocked; }
    bool HasFinishRect() const;
    bool HasFinishPoint() const { return finishPoint.x != -1 && finishPoint.y != -1; }
    bool HasHelpPoint() const { return helpPoint.x != -1 || helpPoint.y != -1; }
    const std::vector<std::unique_ptr<CItemSparkleFlightRect>> &GetFlights() const { return flights; }

    int effectType = kEffectIntoCell;
    QVCommon::Rect finishRect{-1, -1, -1, -1};
    QVCommon::Point finishPoint{-1, -1};
    QVCommon::Point helpPoint{-1, -1};
    std::vector<std::unique_ptr<CItemSparkleFlightRect>> flights;
    int currentFlight = -1;
    std::vector<int> objectTimers;
    std::wstring finishAction;
    std::wstring afterEnablingAction;
    bool deleteByOne = false;
    bool visible = true;
    CTaskQuestMod *task = nullptr;
    bool onHold = false;
    bool unlocked = true;
    int unlockRemaining = kUnlockTime;
    int usesLeft = 0;
    bool completeFast = false;
    bool showTextName = false;
    QVCommon::CSpriteFont *textFont = nullptr;
    bool takeAgain = false;
    std::unique_ptr<CEffectForStateBase> foundEffect;
    QVCommon::Rect textRect{-1, -1, -1, -1};
    bool hasPlaceholder = false;
    QVCommon::Color textColor;

private:
    // Runs the finish action, then lets the next waiting item take the cell.
    void FinishStep();
    void RunAction(const std::wstring &path);
    void EnableObjects(bool enabled);
    void StartSparkles(CTaskItemQuestObject &object, size_t index, int time);
    // The item goes straight back onto the cursor for its next use.
    void ReturnForNextUse();
    void DrawText(QVCommon::Graphics *g);
    void DrawPictures(QVCommon::Graphics *g);
    void DrawCurveFlight(QVCommon::Graphics *g, CTaskItemQuestObject &object);
    void DrawSpin(QVCommon::Graphics *g, CTaskItemQuestObject &object, size_t index);
    QVCommon::Rect TextArea() const;
};

} // namespace QVGame
