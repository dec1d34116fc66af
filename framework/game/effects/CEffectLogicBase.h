#pragma once
// The base of every effect a scene file declares: an entry under the object
// state it belongs to, with its positional arguments (the element's
// attributes other than "Settings", in document order), a run state that
// follows its state's activation, a delay countdown and the time it has run.
// The owner state calls DrawUnder, Draw and DrawOver around its own drawing
// (and skips its own picture when an effect DrawsInsteadOfState); the
// scene's effect manager updates it while the state shows.
#include "framework/game/effects/CEffectBase.h"
#include "framework/game/scene/CEntryBase.h"

#include <string>
#include <vector>

namespace QVGame {

class CObject;
class CObjectState;
class CVariable;

class CEffectLogicBase : public CNamedEntryBase, public CEffectBase {
public:
    enum RunState { kRunning = 0, kPaused = 1 };
    enum Mode { kObjectEffect = 0, kSceneEffect = 1 };

    // The owner state is the parent when the parent is an object state.
    CEffectLogicBase(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database);
    ~CEffectLogicBase() override;

    // Reads what the effect needs, the first time it runs; each effect
    // chooses the text it passes and keeps its own flag.
    virtual void Init(const std::wstring &text) { (void)text; }
    virtual bool DrawsInsteadOfState() { return false; }
    virtual void DrawUnder(QVCommon::Graphics *g) { (void)g; }
    virtual void DrawOver(QVCommon::Graphics *g) { (void)g; }

    // The delay counts down to 0; the time run grows only while running.
    void Update(int ms) override;
    // Each only from the other run state; both clear the delay.
    void Pause() override;
    void Resume() override;
    // Rewinds the time run; the run state stays.
    void Restart() override;

    // The owner state is its object's current state and visible.
    bool IsOwnerStateCurrent() const;

    void AddArgument(CVariable *argument) { arguments.push_back(argument); }
    int ArgumentCount() const { return static_cast<int>(arguments.size()); }
    // A missing argument reads as empty text or 0; an integer argument has no
    // text and a text argument the integer 0.
    std::wstring ArgumentText(int index) const;
    int ArgumentInt(int index) const;

    int runState = kRunning;
    int delay = 0;
    CObjectState *ownerState = nullptr; // not owned
    std::wstring settings;
    int elapsed = 0;
    int kind = 1;
    int mode = kObjectEffect;
    // The scene database owns the variables.
    std::vector<CVariable *> arguments;
};

// An argument's value as a scene file gives it: an integer (with no text)
// when StringToInt accepts the whole text, hexadecimal included; otherwise
// the text (with the integer 0).
void AssignEffectArgument(CVariable &argument, const std::wstring &value);

// The first object above the entry, never the entry itself: an object
// state's object, an object's enclosing object; null at the top or for null.
CObject *FindParentObject(CEntryBase *entry);

} // namespace QVGame
