#pragma once
// What a task item keeps about one scene object it stands for: the object,
// looked up by path on first need, whether it was found, and the timer of
// the animation that carries it away or into its cell. It saves under the
// object's own name: "Completed", "Time", "TimeFull".
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/logic/CLogicPointer.h"

#include <memory>
#include <string>

namespace QVGame {

class CObject;
class CObjectState;

class CTaskObjectRecord : public QVCommon::CProgressKeeper {
public:
    CTaskObjectRecord(const std::wstring &objectPath, CSceneDatabase *database);
    virtual ~CTaskObjectRecord() = default;

    // The scene object; null while the path names none.
    CObject *Resolve();
    // Its current state; null when it does not resolve or has none.
    CObjectState *GetCurrentState();
    const std::wstring &GetPathText() const { return object->GetPath().text; }
    // Found now, the animation runs for ms.
    void MarkFound(int ms);
    void CountDown(int ms);
    // Not found yet, or found and still on its way.
    bool IsMissing() const { return !found || remaining > 0; }

    // Written only after a change and when the object resolves.
    void Save(QVCommon::CDataContainer *node) override;
    void Load(QVCommon::CDataContainer *node) override;

    std::unique_ptr<CLogicPointer> object;
    bool found = false;
    int remaining = 0;
    int duration = 0;
};

// The keys "State", "Time" and "TimeFull" of items and records, each written only when not 0.
void SaveTimedState(QVCommon::CDataContainer *own, int state, int remaining, int duration);
// Reads them back; values of a damaged save are brought into 0..maxState and
// a timer into 0..its whole, so that nothing runs for ever or divides by zero.
void LoadTimedState(const QVCommon::CDataContainer *own, int maxState, int &state, int &remaining, int &duration);

// Whether the object's current state shows a picture or a text.
bool IsStateShown(CObjectState *state);

} // namespace QVGame
