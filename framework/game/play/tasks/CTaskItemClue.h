#pragma once
// One name of the hidden-object list: the objects it stands for, its line
// on the list, and how it shows what happens. A found object spins away
// from the scene; when the last one is gone the name is crossed out.
//
// States: 0 to search, 1 an object was just found (each find extends the
// state, to 3000 ms at most), 2 the cross line grows, 3 crossed out.
#include "framework/common/graphics/geometry.h"
#include "framework/game/play/tasks/CTaskItemBase.h"
#include "framework/game/play/tasks/CTaskItemClueObject.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CSpriteFont;
class CSpriteImage;
} // namespace QVCommon

namespace QVGame {

class CEffectForStateBase;

class CTaskItemClue : public CTaskItemBase {
public:
    enum State { kSearching = 0, kJustFound = 1, kCrossing = 2, kCrossed = 3 };
    static constexpr int kFoundTime = 1500;
    static constexpr int kMaxFoundTime = 3000;
    static constexpr int kCrossTime = 1000;
    static constexpr float kTextScale = 0.48f;

    CTaskItemClue(const std::wstring &name, CEntryBase *task, CSceneDatabase *database);
    ~CTaskItemClue() override;

    void AddObject(const std::wstring &objectPath) override;
    bool OnObjectFound(CObject *object) override;
    // False while no record can be reached.
    bool HasObject(CObject *object) override;
    bool IsCompleted() override { return state == kCrossed; }

    virtual void SetState(int requested);
    virtual const std::wstring &GetDisplayText() { return displayText; }
    // A shorter text than before (the count went down) is heard.
    virtual void UpdateDisplayText();
    virtual void SetDisplayName(const std::wstring &text);
    virtual void SetRect(int newX, int newY, int newWidth);
    virtual void GetRect(int *outX, int *outY, int *outWidth);
    // Each of the font and the cross picture is used when it loads, else the default.
    virtual void SetStyle(const QVCommon::Color &normal, const QVCommon::Color &cross, const QVCommon::Color &complex,
                          const std::wstring &fontName, const std::wstring &crossImageName);
    virtual void AddLinkedObject(const std::wstring &objectPath, const std::wstring &linkedPath);
    // The record's own object when the candidate is one of its links that can be clicked now.
    virtual bool FindLinkedTarget(CObject *candidate, CObject **target);
    // True when no record's object can be reached by a click now.
    virtual bool IsBlocked();
    virtual int GetMissingCount();

    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void Save(QVCommon::CDataContainer *node) override;
    void Load(QVCommon::CDataContainer *node) override;

    int state = kSearching;
    int remaining = 0;
    int duration = 0;
    std::wstring name;
    std::wstring displayText;
    int x = 0;
    int y = 0;
    int width = 0;
    QVCommon::CSpriteFont *font = nullptr;
    QVCommon::CSpriteImage *crossImage = nullptr;
    QVCommon::Color normalColor;
    QVCommon::Color complexColor;
    QVCommon::Color crossColor;
    std::vector<std::unique_ptr<CTaskItemClueObject>> objects;
    std::unique_ptr<CEffectForStateBase> takeEffect;
    bool normalCompletion = true;
    bool blocked = false;

private:
    void DrawTakeAnimations(QVCommon::Graphics *g);
    void DrawCrossLine(QVCommon::Graphics *g, float amount, int lineHeight);
};

} // namespace QVGame
