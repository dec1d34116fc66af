#pragma once
// One cell of the quest panel: a picture standing for one or more scene
// objects. Until they are found the cell shows a dark silhouette (or a
// "locked" picture); a found object pulses where it was for a second, then
// flies into the cell at 0.7 px per ms. A ready item grows under the
// pointer with its tooltip, is picked up onto the cursor, flies back when
// released and is removed once a script has used it. An item that is not
// usable fades out when its last object arrives and leaves the panel.
//
// States: 0 still to find, 1 the same under the pointer, 2 objects flying
// in, 3 ready (a positive timer: the hover glow fading), 4 ready under the
// pointer, 5 fading out, 6 flying to the cursor, 7 on the cursor, 8 flying
// back to the cell, 9 used up. Saving writes 4, 6, 7 and 8 as 3.
#include "framework/common/fx/CDirtyTransform.h"
#include "framework/common/graphics/geometry.h"
#include "framework/game/play/tasks/CTaskItemBase.h"
#include "framework/game/play/tasks/CTaskItemQuestObject.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CSpriteFont;
class UICaptionBar;
struct PixelShaderEntry;
} // namespace QVCommon

namespace QVGame {

class CFlyPath;
class CTaskQuest;

class CTaskItemQuest : public CTaskItemBase, public QVCommon::CDirtyTransform {
public:
    enum State { kHidden = 0, kHiddenHover = 1, kFlyingIn = 2, kReady = 3, kReadyHover = 4, kFading = 5,
                 kToCursor = 6, kOnCursor = 7, kToPanel = 8, kRemoved = 9 };
    static constexpr int kHoverTime = 250;
    static constexpr int kFadeTime = 500;
    static constexpr int kPulseTime = 1000;
    static constexpr float kFlightSpeed = 0.7f;
    static constexpr float kTakeSpeed = 1.4f;
    static constexpr float kReturnSpeed = 1.5f;
    static constexpr int kMaxHighlight = 180;
    static inline const std::wstring kShaderName = L"shaders/task_quest_item.bin";

    CTaskItemQuest(const std::wstring &name, CEntryBase *task, CSceneDatabase *database);
    ~CTaskItemQuest() override;

    void AddObject(const std::wstring &objectPath) override;
    bool OnObjectFound(CObject *object) override;
    bool HasObject(CObject *object) override;
    bool HasObjectName(const std::wstring &text) override;
    bool IsCompleted() override { return state == kRemoved; }

    // Only the moves of the state table; each accepted one marks the item dirty.
    virtual void SetState(int requested, int ms);
    virtual void DrawCount(QVCommon::Graphics *g);
    // Fits the first object's picture into the cell and prepares every object's pictures.
    virtual void SetCellSize(int w, int h, int cursorW, int cursorH);
    virtual void UpdateDisplayText();
    virtual void DrawOnCursor(QVCommon::Graphics *g);
    virtual void DrawFlight(QVCommon::Graphics *g);
    virtual void DrawTooltip(QVCommon::Graphics *g);
    virtual void SetDisplayName(const std::wstring &text);
    virtual void GetCellSize(int &w, int &h);
    virtual void GetCellRect(int &x, int &y, int &w, int &h);
    virtual void SetCellCenter(int x, int y);
    virtual void SetCursorPosition(int x, int y);
    virtual void SetUsable(bool value) { usable = value; }
    virtual void SetCountable(bool value) { countable = value; }
    virtual bool HasEnabledObject();
    virtual bool IsFlyingIn() { return state == kFlyingIn; }
    virtual bool IsReady() { return state == kReady || state == kReadyHover; }
    virtual bool IsHoverAnimating() { return state == kReadyHover || (state == kReady && remaining > 0); }
    virtual bool IsOnCursor() { return state == kOnCursor; }
    // Objects not found yet or still flying in.
    virtual int GetMissingCount();
    // Tells the hints the item is gone, then leaves the panel.
    virtual void Remove();
    virtual void TakeToCursor(bool animated);
    virtual void ReturnToPanel(bool animated);
    // In states 0, 1, 3 and 4: the point lies in the cell, edges included.
    virtual bool HitTest(int px, int py);

    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int px, int py) override;
    void MouseDown(int px, int py, int button, int clicks) override;
    // Moves the cursor flight towards the pointer or the cell.
    void Recompute(int ms) override;
    void Save(QVCommon::CDataContainer *node) override;
    void Load(QVCommon::CDataContainer *node) override;

    const CFlyPath *GetFlyPath() const { return flyPath.get(); }
    // The hover glow 0..180 for the current state and timer.
    int ComputeHighlight() const;

    QVCommon::PixelShaderEntry *shader = nullptr;
    int state = kHidden;
    int remaining = 0;
    int duration = 0;
    std::vector<std::unique_ptr<CTaskItemQuestObject>> objects;
    QVCommon::CSpriteFont *font = nullptr;
    QVCommon::Color tooltipColor;
    QVCommon::Color countColor;
    std::wstring name;
    std::wstring displayText;
    int cellX = 0;
    int cellY = 0;
    int cellW = 0;
    int cellH = 0;
    float cellScale = 1.0f;
    int cursorX = 0;
    int cursorY = 0;
    int cursorW = 0;
    int cursorH = 0;
    float cursorScale = 1.0f;
    int alpha = 255;
    int highlight = 0;
    bool usable = true;
    bool countable = false;
    bool generateHighlights = true;
    std::unique_ptr<CFlyPath> flyPath;
    std::unique_ptr<QVCommon::UICaptionBar> tooltipBar;

protected:
    CTaskQuest *GetQuestTask() const;
    void DrawPicture(QVCommon::Graphics *g, QVCommon::CSpriteImage *image, float x, float y, float scale);
    void DrawSilhouette(QVCommon::Graphics *g, CTaskItemQuestObject &object);
    void NotifyHints(int value);

private:
    void ReplaceFlyPath(QVCommon::Point start, QVCommon::Point target, float startScale, float endScale, float speed);
};

} // namespace QVGame
