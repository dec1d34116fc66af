// The dialog base's states and fade, its input gate, and the framework's
// message box, difficulty choice and name entry as their listener hears them.
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/dialogs/GameModeDialogBase.h"
#include "framework/game/dialogs/ProfileCreateDialogBase.h"
#include "framework/game/dialogs/YesNoDialogBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace QVGame;
using QVCommon::UIButton;

namespace {

// One notice with its strings copied, so it can be checked after the dialog's call has returned.
struct Result {
    std::wstring dialog;
    int result;
    std::wstring text;
};

// Keeps the notices in the order they arrive. Several dialogs can share one listener, and back()
// is then the latest notice.
struct Listener : IGameDialogListener {
    void OnDialogResult(const std::wstring &dialog, int result, const std::wstring &text) override
    {
        results.push_back({dialog, result, text});
    }
    std::vector<Result> results;
};

// A dialog with one 100 by 50 button at (10, 10), id 7.
struct ButtonDialog : CGameDialogBase {
    // Has no listener, so a press shows only in the pressed list. The fade time is set in the
    // constructor because it must be in place before the dialog is added or its state changes.
    explicit ButtonDialog(int fadeTime) : CGameDialogBase(L"Test", nullptr, false)
    {
        m_fadeTime = fadeTime;
        auto *button = new UIButton(7, this);
        button->width = 100;
        button->height = 50;
        button->SetPosition(10, 10);
        m_buttons.push_back(button);
    }
    void OnButtonPressed(int id) override { pressed.push_back(id); }
    UIButton &button() { return *m_buttons[0]; }
    std::vector<int> pressed;
};

// The button list's button with that id.
UIButton *ButtonWithId(const CGameDialogBase &dialog, int id)
{
    // Slots of the list may be null and are skipped. An unknown id gives null, and the callers
    // below use the result unchecked, so they must ask for ids the dialog has.
    for (UIButton *button : dialog.GetButtons())
        if (button && button->id == id)
            return button;
    return nullptr;
}

void Click(CGameDialogBase &dialog, const UIButton &button)
{
    // One pixel inside the top left corner hits a button of any size above 1. Press and release
    // fall on the same point, and whether they count is left to the dialog.
    const int x = button.x + 1;
    const int y = button.y + 1;
    dialog.MouseDown(x, y, 0, 1);
    dialog.MouseUp(x, y, 0, 1);
}

} // namespace

// With 20 of 250 ms gone, visibility is 0.08, the shade's alpha 0.08 * 128 = 10.24, cut to 10, and
// the dialog's alpha 0.08 * 255 = 20.4, cut to 20. Twelve steps make 240 ms, still short of 250;
// the thirteenth passes it.
TEST(GameDialog, FadesInOverThirteenStepsThenTakesInput)
{
    ButtonDialog dialog(250);
    dialog.OnAddedToManager();
    EXPECT_EQ(dialog.GetState(), CGameDialogBase::kAppearing);
    dialog.Update(20);
    EXPECT_FLOAT_EQ(dialog.GetVisibility(), 0.08f);
    EXPECT_EQ(dialog.GetShadeColor().a, 10);
    EXPECT_EQ(dialog.GetAlpha(), 20);
    // While appearing the buttons ignore the mouse.
    Click(dialog, dialog.button());
    EXPECT_TRUE(dialog.pressed.empty());
    // Starts at 2 because the first step was made above.
    for (int i = 2; i <= 12; ++i)
        dialog.Update(20);
    EXPECT_EQ(dialog.GetState(), CGameDialogBase::kAppearing);
    dialog.Update(20);
    EXPECT_EQ(dialog.GetState(), CGameDialogBase::kShown);
    EXPECT_EQ(dialog.GetShadeColor().a, 128);
    Click(dialog, dialog.button());
    EXPECT_EQ(dialog.pressed, std::vector<int>{7});
}

TEST(GameDialog, StateTable)
{
    // A fade just started has all its time left: appearing shows nothing
    // yet, disappearing everything still; one turned round at once from
    // appearing has nothing left to show.
    struct Case {
        int from;
        int request;
        int state;
        float visible;
    };
    // Each row is the starting state, the requested state, the state expected and the visibility;
    // 0 is hidden, 1 appearing, 2 disappearing and 3 shown. A disappearing dialog ignores requests
    // for 1 and 3, so only 0 cuts its fade short. A shown one ignores 1 and the unknown 5.
    const Case cases[] = {
        {0, 1, 1, 0}, {0, 3, 3, 1}, {0, 0, 0, 0}, {0, 2, 0, 0}, {1, 3, 3, 1}, {1, 0, 0, 0}, {1, 2, 2, 0},
        {2, 0, 0, 0}, {2, 1, 2, 1}, {2, 3, 2, 1}, {3, 2, 2, 1}, {3, 0, 0, 0}, {3, 1, 3, 1}, {3, 5, 3, 1},
    };
    for (const Case &c : cases) {
        ButtonDialog dialog(250);
        if (c.from == 1 || c.from == 3)
            dialog.SetState(c.from == 1 ? 1 : 3);
        // State 2 has to be reached through 3, since a hidden dialog ignores a request for 2, as
        // the row {0, 2, 0, 0} shows. State 0 needs no step, being where a new dialog starts.
        if (c.from == 2) {
            dialog.SetState(3);
            dialog.SetState(2);
        }
        ASSERT_EQ(dialog.GetState(), c.from);
        dialog.SetState(c.request);
        EXPECT_EQ(dialog.GetState(), c.state) << c.from << " request " << c.request;
        EXPECT_FLOAT_EQ(dialog.GetVisibility(), c.visible) << c.from << " request " << c.request;
    }
}

// A close asked 100 ms into the fade-in fades out from 0.4 over 100 ms.
TEST(GameDialog, CloseDuringTheFadeInFadesOutFromWhereItStands)
{
    // Five steps of 20 ms are 100 of 250 ms, hence 0.4. Closing turns the running fade round
    // instead of starting a full one: five steps hide the dialog, where 250 ms would take
    // thirteen.
    ButtonDialog dialog(250);
    dialog.OnAddedToManager();
    for (int i = 0; i < 5; ++i)
        dialog.Update(20);
    dialog.Close(false);
    EXPECT_EQ(dialog.GetState(), CGameDialogBase::kDisappearing);
    EXPECT_FLOAT_EQ(dialog.GetVisibility(), 0.4f);
    for (int i = 0; i < 4; ++i)
        dialog.Update(20);
    EXPECT_EQ(dialog.GetState(), CGameDialogBase::kDisappearing);
    dialog.Update(20);
    EXPECT_TRUE(dialog.IsHidden());
}

// Showing needs no step at all, but after Close(false) the dialog stays in kDisappearing until the
// next Update. Code that closes a dialog this way can't count on IsHidden() straight afterwards.
TEST(GameDialog, ZeroFadeShowsAtOnceAndVanishesAtTheNextStep)
{
    ButtonDialog dialog(0);
    dialog.OnAddedToManager();
    EXPECT_TRUE(dialog.IsShown());
    dialog.Close(false);
    EXPECT_EQ(dialog.GetState(), CGameDialogBase::kDisappearing);
    dialog.Update(20);
    EXPECT_TRUE(dialog.IsHidden());
}

// The zero fade makes the dialog shown at once, so its input gate is open and only the button's
// own state can refuse the press. The point (20, 20) lies inside the button.
TEST(GameDialog, ButtonsHeldDisabledOrHiddenNeverPress)
{
    for (int state : {UIButton::kHeld, UIButton::kDisabled, UIButton::kHidden}) {
        ButtonDialog dialog(0);
        dialog.OnAddedToManager();
        dialog.button().SetState(state);
        dialog.MouseDown(20, 20, 0, 1);
        EXPECT_EQ(dialog.button().state, state);
    }
}

// The result is not the button's id: button 0 reports 1 and button 1 reports 0. SetState(3) skips
// the fade-in.
TEST(MessageBox, ResultsAndButtonPlaces)
{
    Listener listener;
    YesNoDialogBase ok(L"MessageBox", &listener, 0);
    ok.SetResultText(L"data");
    ok.SetState(3);
    ok.OnButtonPressed(0);
    ok.OnButtonPressed(5); // not a button of the box
    ASSERT_EQ(listener.results.size(), 1u);
    EXPECT_EQ(listener.results[0].dialog, L"MessageBox");
    EXPECT_EQ(listener.results[0].result, 1);
    EXPECT_EQ(listener.results[0].text, L"data");
    EXPECT_TRUE(ok.IsHidden()); // closed at once

    YesNoDialogBase yesNo(L"QuitConfirmation", &listener, 1);
    yesNo.SetState(3);
    yesNo.OnButtonPressed(1);
    EXPECT_EQ(listener.results.back().result, 0);

    const int yesX = ButtonWithId(yesNo, 0)->x;
    const int noX = ButtonWithId(yesNo, 1)->x;
    // Swapping exchanges the places of the two buttons, so a second swap restores them. The box of
    // kind 0 keeps its button where it is.
    yesNo.SwapButtons();
    EXPECT_EQ(ButtonWithId(yesNo, 0)->x, noX);
    yesNo.SwapButtons();
    EXPECT_EQ(ButtonWithId(yesNo, 0)->x, yesX);
    const int okX = ButtonWithId(ok, 0)->x;
    ok.SwapButtons();
    EXPECT_EQ(ButtonWithId(ok, 0)->x, okX);

    // Without a listener a press still closes the box.
    YesNoDialogBase silent(L"MessageBox", nullptr, 1);
    silent.SetState(3);
    silent.OnButtonPressed(0);
    EXPECT_TRUE(silent.IsHidden());
}

TEST(GameModeDialog, RadioButtonsSelectAndResultsCarryTheChapter)
{
    Listener listener;
    GameModeDialogBase dialog(L"GameModeMenu", &listener);
    // The slots are assigned by index, so the dialog's list must already hold six. Buttons 50 wide
    // at steps of 100 don't overlap, and a click reaches exactly one.
    for (int place = 0; place < 6; ++place) {
        auto *button = new UIButton(place, &dialog);
        button->width = 50;
        button->height = 50;
        button->SetPosition(place * 100, 0);
        const_cast<std::vector<UIButton *> &>(dialog.GetButtons())[place] = button;
    }
    dialog.SetResultText(L"ChapterSE");
    dialog.SetState(3);
    dialog.SelectMode(0);
    EXPECT_EQ(dialog.GetSelectedMode(), 0);
    EXPECT_EQ(dialog.GetButtons()[0]->state, UIButton::kHeld);
    // A click on the checked button changes nothing; another one selects its mode.
    Click(dialog, *dialog.GetButtons()[0]);
    EXPECT_EQ(dialog.GetSelectedMode(), 0);
    // A button's place is not its mode: place 2 selects mode 3.
    Click(dialog, *dialog.GetButtons()[2]);
    EXPECT_EQ(dialog.GetSelectedMode(), 3);
    EXPECT_EQ(dialog.GetButtons()[2]->state, UIButton::kHeld);
    EXPECT_EQ(dialog.GetButtons()[0]->state, UIButton::kNormal);
    // OK reports the selected mode with the text set earlier. Cancel reports -1 and drops the
    // text, and it's still heard after the OK.
    dialog.OnButtonPressed(GameModeDialogBase::kOkButton);
    dialog.OnButtonPressed(GameModeDialogBase::kCancelButton);
    ASSERT_EQ(listener.results.size(), 2u);
    EXPECT_EQ(listener.results[0].result, 3);
    EXPECT_EQ(listener.results[0].text, L"ChapterSE");
    EXPECT_EQ(listener.results[1].result, -1);
    EXPECT_EQ(listener.results[1].text, L"");

    // Modes 0 and 5 have no name of their own here and fall back to Easy.
    for (auto [mode, name] : {std::pair{0, L"Easy"}, {1, L"Easy"}, {2, L"Normal"}, {3, L"Hard"}, {4, L"Custom"},
                              {5, L"Easy"}})
        EXPECT_EQ(GetGameModeName(mode), name) << mode;
}

namespace {

// The acceptable flag lets a test refuse or accept a name at will, though an empty name is refused
// either way. Without withBox no text box is made.
struct NameEntry : ProfileCreateDialogBase {
    NameEntry(IGameDialogListener *listener, bool withBox) : ProfileCreateDialogBase(L"CreateProfile", listener)
    {
        if (withBox)
            m_textbox = std::make_unique<QVCommon::UITextbox>(1, this);
        SetAllowedChars(L"abc");
    }
    bool IsNameAcceptable(const std::wstring &text) override { return acceptable && !text.empty(); }
    bool acceptable = false;
};

} // namespace

TEST(NameEntry, CharactersLengthEnterAndResults)
{
    Listener listener;
    NameEntry entry(&listener, true);
    EXPECT_TRUE(entry.AcceptChar(1, L'a'));
    EXPECT_FALSE(entry.AcceptChar(1, L'z'));
    // The length limit lies here: a text of 10 characters can still grow, one of 11 can't.
    EXPECT_TRUE(entry.CanAddChar(1, std::wstring(10, L'a')));
    EXPECT_FALSE(entry.CanAddChar(1, std::wstring(11, L'a')));
    // An empty set of allowed characters refuses input; it doesn't lift the restriction.
    NameEntry nothingAllowed(&listener, false);
    nothingAllowed.SetAllowedChars(L"");
    EXPECT_FALSE(nothingAllowed.AcceptChar(1, L'a'));

    entry.SetState(3);
    entry.OnTextEntered(1, L"abc");
    EXPECT_TRUE(listener.results.empty()); // refused: the dialog stays
    EXPECT_TRUE(entry.IsShown());
    entry.acceptable = true;
    entry.GetTextbox()->text = L"abc";
    entry.OnTextEntered(1, L"abc");
    ASSERT_EQ(listener.results.size(), 1u);
    EXPECT_EQ(listener.results[0].result, 1);
    EXPECT_EQ(listener.results[0].text, L"abc");
    // Unlike the message box, name entry closes with a fade, so it is not hidden yet.
    EXPECT_EQ(entry.GetState(), CGameDialogBase::kDisappearing);

    // With no text box to read, button 0 reports the fixed text [none], even though acceptable is
    // still false.
    NameEntry noBox(&listener, false);
    noBox.SetState(3);
    noBox.OnButtonPressed(0);
    EXPECT_EQ(listener.results.back().text, L"[none]");
    NameEntry cancel(&listener, true);
    cancel.SetState(3);
    cancel.OnButtonPressed(1);
    EXPECT_EQ(listener.results.back().result, 0);
    NameEntry other(&listener, true);
    other.SetState(3);
    // Button 4 closes the dialog without a notice, so the count is taken first and compared.
    const size_t before = listener.results.size();
    other.OnButtonPressed(4);
    EXPECT_EQ(listener.results.size(), before);
    EXPECT_EQ(other.GetState(), CGameDialogBase::kDisappearing);
}
