// The game's message box on the sample data: the window picture centred on
// the screen, header and text in it, OK centred under them or Yes and No
// 100 pixels from the window's edges; Yes and OK answer 1, No 0, each with
// the caller's result text, and nothing is taken while the box fades in.
#include "game/dialogs/YesNoDialog.h"
#include "game/tests/GameAppFixture.h"

#include "framework/common/ui/UILabel.h"
#include "framework/common/ui/WidgetManager.h"

#include <gtest/gtest.h>

namespace {

struct Answer {
    std::wstring name;
    int result = -1;
    std::wstring text;
};

class RecordingListener : public QVGame::IGameDialogListener {
public:
    void OnDialogResult(const std::wstring &name, int result, const std::wstring &text) override
    {
        answers.push_back({name, result, text});
    }
    std::vector<Answer> answers;
};

class GameAppMessageBox : public gametest::GameAppFixture {
protected:
    // The box the controller pushes, once it is the top of the stage.
    Game::YesNoDialog *Push(int buttons)
    {
        Controller().ShowMessageBox(L"STR_QUIT_CONFIRMATION_HEADER", L"STR_QUIT_CONFIRMATION", buttons, L"ChapterSE",
                                    &listener);
        return dynamic_cast<Game::YesNoDialog *>(Stage().FindActorWidget(L"MessageBox"));
    }
    void UpdateUntilShown(gametest::TestGameApp &app, Game::YesNoDialog &box)
    {
        for (int tick = 0; tick < 100 && !box.IsShown(); ++tick)
            app.GetWidgetManager()->UpdateFrame();
    }
    static void Click(Game::YesNoDialog &box, const QVCommon::UIButton &button)
    {
        const int x = button.x + button.width / 2, y = button.y + button.height / 2;
        box.MouseDown(x, y, 1, 1);
        box.MouseUp(x, y, 1, 1);
    }

    RecordingListener listener;
};

} // namespace

TEST_F(GameAppMessageBox, Layouts)
{
    auto app = Start();
    const struct {
        int buttons;
        std::vector<int> buttonX;
    } cases[] = {
        {0, {583}},
        {1, {483, 683}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.buttons);
        Game::YesNoDialog box(L"MessageBox", nullptr, c.buttons);
        // The 600x400 window picture in the middle of the 1366x800 screen.
        EXPECT_EQ(box.GetWindowX(), 383);
        EXPECT_EQ(box.GetWindowY(), 200);
        ASSERT_EQ(box.GetLabels().size(), 2u);
        const QVCommon::UILabel *text = box.GetTextLabel();
        const QVCommon::UILabel *header = box.GetHeaderLabel();
        EXPECT_EQ(std::make_pair(text->x, text->y), std::make_pair(412, 292));
        EXPECT_EQ(std::make_pair(text->width, text->height), std::make_pair(518, 145));
        EXPECT_EQ(std::make_pair(header->x, header->y), std::make_pair(412, 222));
        EXPECT_EQ(std::make_pair(header->width, header->height), std::make_pair(518, 51));
        EXPECT_EQ(text->color, QVCommon::Color(218, 205, 127, 255));
        std::vector<int> buttonX;
        for (const QVCommon::UIButton *button : box.GetButtons()) {
            if (!button)
                continue;
            buttonX.push_back(button->x);
            // 200x56 buttons, their row one and a half button heights above the window's bottom.
            EXPECT_EQ(button->y, 200 + 400 - 84);
            EXPECT_EQ(button->hitTestMode, 1);
            EXPECT_EQ(button->clickSound, L"global_button_click");
            for (const QVCommon::Color &colour : button->captionColors)
                EXPECT_EQ(colour, QVCommon::Color(218, 205, 127, 255));
        }
        EXPECT_EQ(buttonX, c.buttonX);
    }
    app->Run();
}

TEST_F(GameAppMessageBox, AnswersWithTheResultTextOnceShown)
{
    auto app = Start();
    const struct {
        int buttons;
        int pressed;
        int result;
        const wchar_t *caption;
    } cases[] = {
        {0, 0, 1, L"OK"},
        {1, 0, 1, L"Yes"},
        {1, 1, 0, L"No"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pressed);
        listener.answers.clear();
        Game::YesNoDialog *box = Push(c.buttons);
        ASSERT_NE(box, nullptr);
        const QVCommon::UIButton &button = *box->GetButtons()[static_cast<size_t>(c.pressed)];
        EXPECT_EQ(button.caption, c.caption);
        // Fading in: a click does nothing.
        app->GetWidgetManager()->UpdateFrame();
        ASSERT_EQ(box->GetState(), QVGame::CGameDialogBase::kAppearing);
        Click(*box, button);
        EXPECT_TRUE(listener.answers.empty());
        UpdateUntilShown(*app, *box);
        Click(*box, button);
        ASSERT_EQ(listener.answers.size(), 1u);
        EXPECT_EQ(listener.answers[0].name, L"MessageBox");
        EXPECT_EQ(listener.answers[0].result, c.result);
        EXPECT_EQ(listener.answers[0].text, L"ChapterSE");
        EXPECT_FALSE(Stage().HasActor(L"MessageBox")); // closed at once
    }
    app->Run();
}
