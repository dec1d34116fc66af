#include "framework/game/flow/CursorImplBase.h"

#include "framework/game/flow/ServiceTrace.h"

namespace QVGame {

namespace {

CursorImplBase *g_gameCursor = nullptr;

} // namespace

int CursorImplBase::ParseCursorKind(const std::wstring &name)
{
    static const wchar_t *const names[] = {L"Pointer", L"Hand", L"Zoom", L"Gears", L"Ask", L"GoAway"};
    for (int kind = 0; kind < 6; ++kind) {
        if (name == names[kind])
            return kind;
    }
    return kPointer;
}

void CursorImplBase::SetCursorKind(int kind)
{
    m_kind = kind;
}

void CursorImplBase::Show(bool visible)
{
    GetServiceTrace().Record(L"Cursor", L"Show", {TraceArg(visible)});
    m_shown = visible;
}

CursorImplBase *GetGameCursor()
{
    return g_gameCursor;
}

void SetGameCursor(CursorImplBase *cursor)
{
    g_gameCursor = cursor;
}

} // namespace QVGame
