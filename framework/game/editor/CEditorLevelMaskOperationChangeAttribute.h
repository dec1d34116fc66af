#pragma once
// One change of an object state by the mask editor: its position (kind 1),
// size (2), hint point (3) or angle (4), from the values the state held when
// SetData ran to those values plus a delta, or (SetStep) from the values a
// gesture started with to those the state holds now. Applying or reverting sets the
// live values and, when it writes text, rewrites the matching attributes of
// the scene text through one text operation per attribute.
#include "framework/game/editor/CEditorOperationBase.h"

#include <string>
#include <vector>

namespace QVGame {

class CEditorLevelMask;
class CEditorLevelOperationChangeAttribute;
class CObjectState;

class CEditorLevelMaskOperationChangeAttribute : public CEditorOperationBase {
public:
    enum ChangeKind { kPosition = 1, kSize = 2, kHint = 3, kAngle = 4 };

    explicit CEditorLevelMaskOperationChangeAttribute(CEditorLevelMask *editor) : m_editor(editor) {}
    ~CEditorLevelMaskOperationChangeAttribute() override;

    // An old value of -9999 (unset) makes the new value the delta itself;
    // an unset hint point starts at the middle of the state.
    virtual void SetData(CObjectState *state, int kind, float deltaX, float deltaY, bool writeText);
    void SetStep(CObjectState *state, int kind, const float from[2], bool writeText);
    // The state's values of the kind (-9999 where unset); false for no such kind.
    static bool ReadValues(CObjectState *state, int kind, float values[2]);
    void Apply() override;
    void Revert() override;

    int GetKind() const { return m_kind; }
    CObjectState *GetState() const { return m_state; }
    float GetOld(int i) const { return m_old[i]; }
    float GetNew(int i) const { return m_new[i]; }
    const std::vector<CEditorLevelOperationChangeAttribute *> &GetTextOperations() const { return m_text; }

private:
    void SetLive(const float values[2]);
    void DeleteTextOperations();
    void MakeTextOperations();

    CEditorLevelMask *m_editor; // not owned
    CObjectState *m_state = nullptr; // not owned
    float m_old[2] = {0.0f, 0.0f};
    float m_new[2] = {0.0f, 0.0f};
    int m_kind = 0;
    bool m_writeText = false;
    std::vector<CEditorLevelOperationChangeAttribute *> m_text; // owned
};

} // namespace QVGame
