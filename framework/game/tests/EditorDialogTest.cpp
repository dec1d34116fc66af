// The editor dialog and the editor base: undo and redo of operations, the
// dialog's keys and buttons with and without an editor, where its buttons
// stand, that it does not dim the play screen, and the editor factory.
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/tests/RecordingGraphics.h"
#include "framework/common/tests/SpriteFixture.h"
#include "framework/common/ui/WidgetManager.h"
#include "framework/game/editor/CEditorDialog.h"
#include "framework/game/editor/CEditorLevelMask.h"
#include "framework/game/editor/CEditorOperationBase.h"
#include "framework/game/editor/CreateEditor.h"
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace QVGame;

namespace {

// What happened to the operations and the editor, in order.
using Journal = std::vector<std::string>;

// Writes each apply, revert and its own destruction into a journal shared with the editor, so one
// list shows the order of calls and also who deletes an operation and when. The journal is held by
// reference and written to from the destructor, so it must outlive every operation.
struct CountedOperation : CEditorOperationBase {
    CountedOperation(std::string operationName, Journal &operationJournal)
        : name(std::move(operationName)), journal(operationJournal)
    {
    }
    ~CountedOperation() override { journal.push_back("delete " + name); }
    void Apply() override { journal.push_back("apply " + name); }
    void Revert() override { journal.push_back("revert " + name); }
    std::string name;
    Journal &journal;
};

// Stands in for a real editor with no container behind it. Save, close, stop and keys are only
// logged, while Undo and Redo log first and then run the base, so "undo" comes before the "revert"
// it causes.
struct RecordingEditor : CEditorBase {
    explicit RecordingEditor(Journal &editorJournal) : CEditorBase(nullptr), journal(editorJournal) {}
    void OnSaveButton() override { journal.push_back("save"); }
    void OnCloseButton() override { journal.push_back("close"); }
    void Stop() override { journal.push_back("stop"); }
    void KeyDown(int key) override { journal.push_back("key " + std::to_string(key)); }
    void Undo() override
    {
        journal.push_back("undo");
        CEditorBase::Undo();
    }
    void Redo() override
    {
        journal.push_back("redo");
        CEditorBase::Redo();
    }
    // Lists a deque from front to back, so the last name is the newest entry. The cast is
    // unchecked: it holds only while the tests execute nothing but CountedOperation on this
    // editor.
    std::vector<std::string> Names(bool undo) const
    {
        std::vector<std::string> names;
        for (CEditorOperationBase *op : undo ? GetUndoOperations() : GetRedoOperations())
            names.push_back(static_cast<CountedOperation *>(op)->name);
        return names;
    }
    Journal &journal;
};

// Reads the working directory when constructed. As the first base of KeyApp it does so before the
// application base's constructor runs, and KeyApp's own constructor then sets that directory
// again.
struct EditorTestFolderKept {
    std::filesystem::path folder = std::filesystem::current_path();
};

// An application whose game area starts at `left` and whose held keys the test sets.
class KeyApp : private EditorTestFolderKept, public QVCommon::QvAppBaseDidor {
public:
    // The game area is centred on the 1366 wide screen: 0 gives the full width, 171 gives 1366 -
    // 342 = 1024.
    explicit KeyApp(int left)
    {
        std::filesystem::current_path(folder);
        m_screenWidth = 1366;
        m_screenHeight = 800;
        m_gameRect = QVCommon::Rect(left, 0, 1366 - 2 * left, 800);
    }
    bool IsKeyDown(int keyCode) override { return held.count(keyCode) != 0; }
    std::set<int> held;
};

// Puts a test editor straight into the dialog, without going through SetEditor and its editor
// kinds. The dialog owns it from then on, which is why the tests never delete the editors they
// pass.
struct HostingDialog : CEditorDialog {
    HostingDialog() : CEditorDialog(L"Editor", nullptr) {}
    void Host(CEditorBase *editor) { m_editor = editor; }
};

} // namespace

TEST(EditorUndo, OperationsMoveBetweenTheDequesAndAreDeletedOnce)
{
    Journal journal;
    {
        RecordingEditor editor(journal);
        editor.Undo(); // empty deques: nothing
        editor.Redo();
        EXPECT_EQ(journal, Journal({"undo", "redo"}));
        EXPECT_TRUE(editor.Names(true).empty() && editor.Names(false).empty());
        journal.clear();
        for (const char *name : {"A", "B", "C"})
            editor.Execute(new CountedOperation(name, journal), true);
        // Undo takes from the back, C and then B, and appends each to the redo deque. That leaves
        // A on one side and C, B on the other, so the next Redo, also from the back, brings B back
        // first.
        editor.Undo();
        editor.Undo();
        EXPECT_EQ(editor.Names(true), std::vector<std::string>({"A"}));
        EXPECT_EQ(editor.Names(false), std::vector<std::string>({"C", "B"}));
        editor.Redo();
        EXPECT_EQ(editor.Names(true), std::vector<std::string>({"A", "B"}));
        EXPECT_EQ(editor.Names(false), std::vector<std::string>({"C"}));
        journal.clear();
        // A newly recorded operation makes the undone ones unreachable, so C is deleted, but only
        // after D has been applied.
        editor.Execute(new CountedOperation("D", journal), true);
        EXPECT_EQ(journal, Journal({"apply D", "delete C"}));
        EXPECT_TRUE(editor.Names(false).empty());
        // Puts D into the redo deque, so that the unrecorded operation below has something it
        // could wrongly drop.
        editor.Undo();
        journal.clear();
        // Unrecorded: applied and deleted, the redo deque kept.
        editor.Execute(new CountedOperation("E", journal), false);
        EXPECT_EQ(journal, Journal({"apply E", "delete E"}));
        EXPECT_EQ(editor.Names(false), std::vector<std::string>({"D"}));
        journal.clear();
    }
    // The editor deletes what both deques hold.
    std::sort(journal.begin(), journal.end());
    // The order of deletion is left open, hence the sort. C and E went earlier, and a second
    // deletion of either would show up here as an extra entry.
    EXPECT_EQ(journal, Journal({"delete A", "delete B", "delete D"}));
}

TEST(EditorUndo, UndoRevertsAndRedoAppliesInTurn)
{
    // Declared before the editor and so destroyed after it: the operations still held at the end
    // write their deletion here.
    Journal journal;
    RecordingEditor editor(journal);
    editor.Execute(new CountedOperation("A", journal), true);
    editor.Execute(new CountedOperation("B", journal), true);
    journal.clear();
    editor.Undo();
    editor.Undo();
    editor.Redo();
    EXPECT_EQ(journal, Journal({"undo", "revert B", "undo", "revert A", "redo", "apply A"}));
}

class EditorDialogTest : public SpriteFixture {
protected:
    EditorDialogTest()
    {
        folder.writeFilled("gfx/button.png", 140, 48, 0xFF66602Au);
        Declare("<Image id=\"IMAGE_UI_PROFILE_CREATE_BTN_N\" path=\"gfx/button.png\"/>");
    }

    // Opens the dialog over an application with that game-area origin.
    std::unique_ptr<HostingDialog> Open(int left = 0)
    {
        // The application comes before the dialog because the buttons are placed from its game
        // area. It is a member, so it also outlives the dialog a test holds locally.
        app = std::make_unique<KeyApp>(left);
        auto dialog = std::make_unique<HostingDialog>();
        // Set directly to shown, so that a later kHidden can only come from closing.
        dialog->SetState(CGameDialogBase::kShown);
        return dialog;
    }
    // Presses and releases at one point two pixels inside the button's corner. The id doubles as
    // the index into the buttons, which works because Save is 0 at index 0 and Close is 1 at index
    // 1.
    void Click(CEditorDialog &dialog, int id)
    {
        const QVCommon::UIButton *button = dialog.GetButtons()[id];
        const int x = button->x + 2, y = button->y + 2;
        dialog.MouseDown(x, y, 0, 1);
        dialog.MouseUp(x, y, 0, 1);
    }

    std::unique_ptr<KeyApp> app;
};

TEST_F(EditorDialogTest, TheButtonsStandAtTheTopOfTheVisibleArea)
{
    for (int left : {0, 171}) {
        auto dialog = Open(left);
        ASSERT_EQ(dialog->GetButtons().size(), 2u);
        const QVCommon::UIButton *save = dialog->GetButtons()[0];
        const QVCommon::UIButton *close = dialog->GetButtons()[1];
        EXPECT_EQ(save->id, 0);
        EXPECT_EQ(save->caption, L"Save");
        // Positions count from the game area's left edge: Save stands at 701 for an origin of 0
        // and at 872 for 171.
        EXPECT_EQ(save->x, left + 1 + 700);
        EXPECT_EQ(save->y, 10);
        EXPECT_EQ(close->id, 1);
        EXPECT_EQ(close->caption, L"Close");
        EXPECT_EQ(close->x, left + 1 + 850);
        EXPECT_FALSE(close->outline);
        for (const QVCommon::Color &colour : close->captionColors) {
            EXPECT_EQ(colour.r, 173);
            EXPECT_EQ(colour.g, 255);
            EXPECT_EQ(colour.b, 246);
            EXPECT_EQ(colour.a, 255);
        }
        EXPECT_NE(save->font, nullptr);
    }
}

TEST_F(EditorDialogTest, KeysReachTheEditorFirstAndControlUndoesAndRedoes)
{
    Journal journal; // outlives the dialog, whose editor deletes A
    auto dialog = Open();
    auto *editor = new RecordingEditor(journal);
    dialog->Host(editor);
    editor->Execute(new CountedOperation("A", journal), true);
    journal.clear();
    const int kZ = 50, kY = 49, kControl = 9, kEscape = 24;
    dialog->KeyDown(kZ); // without Control
    dialog->KeyDown(kY);
    EXPECT_EQ(journal, Journal({"key 50", "key 49"}));
    app->held.insert(kControl);
    journal.clear();
    dialog->KeyDown(kZ);
    dialog->KeyDown(kY);
    // The editor sees the key itself before the undo or redo it triggers. A is applied again at
    // the end, which the next undo relies on.
    EXPECT_EQ(journal, Journal({"key 50", "undo", "revert A", "key 49", "redo", "apply A"}));
    // A tap whose keys were all up again before Z was dispatched: the tree
    // saw Control go down.
    app->held.clear();
    // With no key held in the application, the manager's keyDown entry is the only sign of Control
    // left.
    QVCommon::WidgetManager manager(app.get());
    manager.AddWidget(dialog.get());
    manager.keyDown[kControl] = true;
    journal.clear();
    dialog->KeyDown(kZ);
    EXPECT_EQ(journal, Journal({"key 50", "undo", "revert A"}));
    // The manager is destroyed before the dialog, so the dialog leaves the tree first.
    manager.RemoveWidget(dialog.get());
    journal.clear();
    dialog->KeyDown(kEscape); // closes at once, neither saving nor restoring
    // There is no "delete A" here: closing stops the editor but does not yet destroy it.
    EXPECT_EQ(journal, Journal({"key 24", "stop"}));
    EXPECT_EQ(dialog->GetState(), CGameDialogBase::kHidden);
}

TEST_F(EditorDialogTest, EachButtonTellsTheEditorAndCloses)
{
    for (int id : {0, 1}) {
        Journal journal;
        auto dialog = Open();
        dialog->Host(new RecordingEditor(journal));
        Click(*dialog, id);
        EXPECT_EQ(journal, Journal({id == 0 ? "save" : "close", "stop"}));
        EXPECT_EQ(dialog->GetState(), CGameDialogBase::kHidden);
    }
    // Without an editor the buttons and Escape only close.
    for (int id : {0, 1, 2}) {
        auto dialog = Open();
        dialog->SetEditor(kEditorNone, nullptr);
        EXPECT_EQ(dialog->GetEditor(), nullptr);
        // Control and Z with no editor set: the dialog must get past both the key and the undo
        // without one.
        app->held.insert(9);
        dialog->KeyDown(50);
        if (id < 2)
            Click(*dialog, id);
        else
            dialog->KeyDown(24);
        EXPECT_EQ(dialog->GetState(), CGameDialogBase::kHidden);
    }
}

TEST_F(EditorDialogTest, ThePlayScreenIsNotDimmed)
{
    auto dialog = Open();
    // Given the full screen size, a dimming fill would be 1366 wide, which the check below
    // rejects.
    dialog->width = 1366;
    dialog->height = 800;
    RecordingGraphics g;
    dialog->Draw(&g);
    for (const RecordingGraphics::Fill &fill : g.fills)
        EXPECT_LT(fill.rect.width, 1366);
}

TEST(EditorFactory, KindsOneAndTwoAreTheMaskAndMovieEditors)
{
    SceneWorld world;
    for (int kind : {0, 3, -1})
        EXPECT_EQ(CreateEditor(kind, world.container.get()), nullptr) << kind;
    for (int kind : {1, 2}) {
        // The factory hands over ownership. The editor ends with each round, before the world
        // whose container it was given.
        std::unique_ptr<CEditorBase> editor(CreateEditor(kind, world.container.get()));
        auto *mask = dynamic_cast<CEditorLevelMask *>(editor.get());
        ASSERT_NE(mask, nullptr);
        // Both kinds are the same class and differ only in mode: kind 1 gives mode 0, kind 2 gives
        // mode 1.
        EXPECT_EQ(mask->GetMode(), kind - 1);
    }
}
