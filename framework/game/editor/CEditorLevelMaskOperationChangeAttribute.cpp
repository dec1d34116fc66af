/*
 * Holds one change of a state's position, size, hint or angle as a pair of old and new values, and
 * sets either on the live state. SetData derives the new values from the present ones plus a
 * movement, while SetStep takes the present ones as new and is given the old. One of them must run
 * before Apply or Revert, which only use what was stored. When text is to be written too, an owned
 * child operation for each attribute is applied and reverted along with the live change.
 */
#include "framework/game/editor/CEditorLevelMaskOperationChangeAttribute.h"

#include "framework/common/fx/fx_math.h"
#include "framework/game/editor/CEditorLevelMask.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <string>

namespace QVGame {

namespace {

// The attributes of each change kind in the scene text (the second empty
// for the angle).
struct AttributeNames {
    const wchar_t *first;
    const wchar_t *second;
};

AttributeNames NamesOf(int kind)
{
    switch (kind) {
    case CEditorLevelMaskOperationChangeAttribute::kPosition:
        return {L"X", L"Y"};
    case CEditorLevelMaskOperationChangeAttribute::kSize:
        return {L"Width", L"Height"};
    case CEditorLevelMaskOperationChangeAttribute::kHint:
        return {L"HintX", L"HintY"};
    case CEditorLevelMaskOperationChangeAttribute::kAngle:
        return {L"Angle", nullptr};
    default:
        // No names means that MakeTextOperations creates nothing for an unknown kind.
        return {nullptr, nullptr};
    }
}

std::wstring WholeNumber(float value)
{
    return std::to_wstring(QVCommon::TruncateToInt(value));
}

} // namespace

CEditorLevelMaskOperationChangeAttribute::~CEditorLevelMaskOperationChangeAttribute()
{
    DeleteTextOperations();
}

void CEditorLevelMaskOperationChangeAttribute::DeleteTextOperations()
{
    for (CEditorLevelOperationChangeAttribute *operation : m_text)
        delete operation;
    m_text.clear();
}

bool CEditorLevelMaskOperationChangeAttribute::ReadValues(CObjectState *state, int kind, float values[2])
{
    // Runs for every kind, not just the size, because SetData also uses the width and height after
    // this call to find the middle.
    state->ResolveSize();
    switch (kind) {
    case kPosition:
        values[0] = state->GetTransform().x;
        values[1] = state->GetTransform().y;
        return true;
    case kSize:
        values[0] = static_cast<float>(state->GetWidth());
        values[1] = static_cast<float>(state->GetHeight());
        return true;
    case kHint:
        values[0] = static_cast<float>(state->GetHintX());
        values[1] = static_cast<float>(state->GetHintY());
        return true;
    case kAngle:
        values[0] = state->GetAngle();
        values[1] = 0.0f;
        return true;
    default:
        return false;
    }
}

void CEditorLevelMaskOperationChangeAttribute::SetData(CObjectState *state, int kind, float deltaX, float deltaY,
                                                       bool writeText)
{
    // An operation given new data must not keep text changes made for the former state or kind.
    DeleteTextOperations();
    m_state = state;
    m_kind = kind;
    m_writeText = writeText;
    // On a null state or an unknown kind no text operations are made, and SetLive changes nothing
    // either.
    if (!state || !ReadValues(state, kind, m_old))
        return;
    const float unset = static_cast<float>(kUnsetValue);
    const float delta[2] = {deltaX, deltaY};
    const float middle[2] = {static_cast<float>(state->GetWidth() / 2), static_cast<float>(state->GetHeight() / 2)};
    for (int i = 0; i < 2; ++i) {
        // An unset hint starts from the middle, where its handle is drawn: at a width of 101, a
        // movement of 5 gives 50 + 5 = 55. Other unset values start from 0.
        const float start = m_old[i] != unset ? m_old[i] : (kind == kHint ? middle[i] : 0.0f);
        m_new[i] = start + delta[i];
    }
    MakeTextOperations();
}

void CEditorLevelMaskOperationChangeAttribute::SetStep(CObjectState *state, int kind, const float from[2],
                                                       bool writeText)
{
    DeleteTextOperations();
    m_state = state;
    m_kind = kind;
    m_writeText = writeText;
    if (!state || !ReadValues(state, kind, m_new))
        return;
    // Copied, because the editor overwrites its array when the next gesture begins.
    m_old[0] = from[0];
    m_old[1] = from[1];
    MakeTextOperations();
}

void CEditorLevelMaskOperationChangeAttribute::MakeTextOperations()
{
    if (!m_writeText)
        return;
    const AttributeNames names = NamesOf(m_kind);
    const wchar_t *list[2] = {names.first, names.second};
    // Stops at the first missing name, so the angle gets one text operation and the other known
    // kinds two.
    for (int i = 0; i < 2 && list[i]; ++i) {
        auto *operation = new CEditorLevelOperationChangeAttribute(m_editor);
        // The text receives whole numbers cut towards zero, while a live position or angle keeps
        // its fraction: an angle of 12.7 is written as 12.
        operation->SetData(m_state->GetPathText(), list[i], WholeNumber(m_old[i]), WholeNumber(m_new[i]));
        m_text.push_back(operation);
    }
}

void CEditorLevelMaskOperationChangeAttribute::SetLive(const float values[2])
{
    if (!m_state)
        return;
    switch (m_kind) {
    case kPosition:
        m_state->SetPosition(values[0], values[1]);
        break;
    case kSize:
        m_state->SetSize(QVCommon::TruncateToInt(values[0]), QVCommon::TruncateToInt(values[1]));
        break;
    case kHint: {
        const int x = QVCommon::TruncateToInt(values[0]);
        const int y = QVCommon::TruncateToInt(values[1]);
        // An unset component keeps what the state has now, so a pair with only y set changes only
        // y.
        m_state->SetHint(x != kUnsetValue ? x : m_state->GetHintX(), y != kUnsetValue ? y : m_state->GetHintY());
        break;
    }
    case kAngle:
        m_state->SetAngle(values[0]);
        break;
    default:
        break;
    }
}

// Sets stored values instead of adding a movement, so applying to a state that already has them
// changes nothing. Recording a finished drag relies on this.
void CEditorLevelMaskOperationChangeAttribute::Apply()
{
    SetLive(m_new);
    for (CEditorLevelOperationChangeAttribute *operation : m_text)
        operation->Apply();
}

void CEditorLevelMaskOperationChangeAttribute::Revert()
{
    SetLive(m_old);
    // The children change different attributes, so they need no reverse order here.
    for (CEditorLevelOperationChangeAttribute *operation : m_text)
        operation->Revert();
}

} // namespace QVGame
