#pragma once
// The editors the editor dialog can host, by kind: 1 the mask editor, 2 the
// movie editor; any other kind names none.
namespace QVGame {

class CEditorBase;
class CGameContainer;

enum EditorKind { kEditorNone = 0, kEditorMask = 1, kEditorMovie = 2 };

// A new editor owned by the caller, or null.
CEditorBase *CreateEditor(int kind, CGameContainer *container);

} // namespace QVGame
