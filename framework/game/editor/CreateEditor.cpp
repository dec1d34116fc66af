/*
 * Maps an editor kind to a new CEditorLevelMask, one class serving in mask or movie mode; other
 * kinds give null.
 */
#include "framework/game/editor/CreateEditor.h"

#include "framework/game/editor/CEditorLevelMask.h"

namespace QVGame {

CEditorBase *CreateEditor(int kind, CGameContainer *container)
{
    switch (kind) {
    case kEditorMask:
        return new CEditorLevelMask(container, CEditorLevelMask::kModeMask);
    case kEditorMovie:
        return new CEditorLevelMask(container, CEditorLevelMask::kModeMovie);
    default:
        return nullptr;
    }
}

} // namespace QVGame
