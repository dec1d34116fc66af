/*
 * Sets up three pictures of the in-game editor: its buttons alone, the mask editor with a handle
 * held, and the movie editor on a picked object. Each set-up enters a scene and lays the editor
 * dialog over it; the last two then pick an object with simulated mouse input. A null from either
 * helper becomes -1, which fails the shot.
 */
#include "tools/screengallery/shots.h"

#include "framework/common/ui/Stage.h"
#include "framework/game/editor/CEditorDialog.h"
#include "framework/game/editor/CEditorLevelMask.h"
#include "framework/game/editor/CreateEditor.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CSceneDatabase.h"

namespace gallery {

namespace {

// Half a blink: the picked movie shows at its own alpha.
constexpr int kBlinkShownMs = 250;

// The play screen's "Editor" over the scene, with the editor of the kind.
QVGame::CEditorDialog *EditorOver(GalleryApp &app, const wchar_t *scene, int kind)
{
    QVGame::CGameContainer *container = InScene(app, scene);
    if (!container)
        return nullptr;
    container->ShowDialog(L"Editor", L"");
    // The dialog is fetched from the stage by its name; if it is not there or has another type,
    // the cast gives null and the set-up fails.
    auto *dialog = dynamic_cast<QVGame::CEditorDialog *>(QVGame::GetStage()->FindActorWidget(L"Editor"));
    if (dialog && kind != QVGame::kEditorNone)
        dialog->SetEditor(kind, container);
    return dialog;
}

// The editor's pick of the object's state, pressed and released at its centre.
QVGame::CEditorLevelMask *Picked(QVGame::CEditorDialog *dialog, const wchar_t *objectPath)
{
    // A null dialog passes straight through, so EditorOver can be nested in the call; each lookup
    // below needs the one before it.
    auto *editor = dialog ? dynamic_cast<QVGame::CEditorLevelMask *>(dialog->GetEditor()) : nullptr;
    QVGame::CGameContainer *container = editor ? editor->GetContainer() : nullptr;
    auto *object = container ? dynamic_cast<QVGame::CObject *>(
                                   container->GetDatabase()->FindEntryByPath(objectPath, QVGame::kLookupObject))
                             : nullptr;
    QVGame::CObjectState *state = object ? object->GetCurrentState() : nullptr;
    if (!state)
        return nullptr;
    float cx = 0, cy = 0, w = 0, h = 0;
    state->GetScreenBounds(cx, cy, w, h, true);
    editor->MouseDown(static_cast<int>(cx), static_cast<int>(cy), 0, 1);
    editor->MouseUp(static_cast<int>(cx), static_cast<int>(cy), 0, 1);
    editor->Update(0);
    // Something else at the same point could take the press, so the pick counts only when the
    // editor holds exactly this state.
    return editor->GetSelected() == state ? editor : nullptr;
}

int ShowEditorButtons(GalleryApp &app)
{
    return EditorOver(app, L"S_1_BARN", QVGame::kEditorNone) ? kDialogShownMs : -1;
}

// The crystal picked and its corner handle grabbed (drawn red).
int ShowMaskEditor(GalleryApp &app)
{
    QVGame::CEditorLevelMask *editor = Picked(EditorOver(app, L"S_2_STREET", QVGame::kEditorMask), L"S_2_STREET.hex_crystal");
    if (!editor)
        return -1;
    const QVCommon::Vector2 corner = editor->GetHandle(QVGame::CEditorLevelMask::kHandleCorner);
    // No release follows, so the handle is still held when the picture is taken.
    editor->MouseDown(static_cast<int>(corner.x), static_cast<int>(corner.y), 0, 1);
    return editor->GetActiveHandle() == QVGame::CEditorLevelMask::kHandleCorner ? kDialogShownMs : -1;
}

int ShowMovieEditor(GalleryApp &app)
{
    // The time runs on from the pick: 250 ms is 25 ticks of 10 ms, and another step in between
    // would move the picture to a different point of the blink.
    return Picked(EditorOver(app, L"S_15_STREET", QVGame::kEditorMovie), L"S_15_STREET.fountain") ? kBlinkShownMs : -1;
}

} // namespace

std::vector<Shot> EditorShots()
{
    return {
        {"editor_buttons", L"Editor", ShowEditorButtons},
        {"editor_mask", L"Editor", ShowMaskEditor},
        {"editor_movie", L"Editor", ShowMovieEditor},
    };
}

} // namespace gallery
