// The players' list and the new player's name on the sample data: the name
// rules (length, taken in any letter case, the allowed characters, no
// leading blank) with OK and the note following them; the text box's 8
// characters; Cancel and OK by whether players exist; the voice question
// after OK, and the voice dialog freed once it has left the stage; Delete
// and New by the number of players; the play times.
#include "game/dialogs/ProfileCreateDialog.h"
#include "game/dialogs/ProfilesDialog.h"
#include "game/dialogs/VoiceChoiceDialog.h"
#include "game/tests/FrontEndFixture.h"

#include "engine/window/KEvent.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/tests/RecordingGraphics.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/play/CGameTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Game::ProfileCreateDialog;
using Game::ProfilesDialog;
using QVCommon::UIButton;

class ProfileDialogsTest : public gametest::FrontEndFixture {};

} // namespace

TEST_F(ProfileDialogsTest, NameRules)
{
    auto app = Start();
    SkipLogo();
    AddProfile(L"Anna");
    auto entry = std::make_unique<ProfileCreateDialog>(L"CreateProfile", nullptr);
    const struct {
        const wchar_t *name;
        bool acceptable;
        bool takenNote;
    } cases[] = {
        {L"", false, false},
        {L"Bob", true, false},
        {L"Abcdefghij", true, false},  // 10 characters
        {L"Abcdefghijk", false, false}, // 11
        {L"aNNA", false, true},         // taken, in another case
        {L" Bob", false, false},        // a leading blank
        {L"Bo b", true, false},         // an inner blank
        {L"Bob ", true, false},         // a trailing one
        {L"Bob!", false, false},        // outside the set
        {L"Zoë", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QVCommon::WStringToString(c.name));
        EXPECT_EQ(entry->IsNameAcceptable(c.name), c.acceptable);
        EXPECT_EQ(entry->GetButtons()[ProfileCreateDialog::kOk]->state,
                  c.acceptable ? UIButton::kNormal : UIButton::kHidden);
        EXPECT_EQ(entry->GetLabels()[ProfileCreateDialog::kAlreadyExists]->visible, c.takenNote);
    }
    entry.reset();
    app->Run();
}

// The text box takes the allowed characters only, 8 at most; Enter with an
// acceptable name acts as OK: the name is reported, the voice is asked for.
TEST_F(ProfileDialogsTest, TypingAndEnter)
{
    auto app = Start();
    SkipLogo();
    AddProfile(L"Anna");
    auto *entry = new ProfileCreateDialog(L"CreateProfile", &recorder);
    Stage().PushActor(L"CreateProfile", entry, nullptr, false, 0);
    UntilShown(*app, *entry);
    for (wchar_t typed : std::wstring(L"Bo!b Smithers"))
        entry->KeyChar(typed);
    EXPECT_EQ(entry->GetTextbox()->GetDisplayText(), L"Bob Smit");
    entry->KeyDown(K_VK_RETURN);
    EXPECT_EQ(recorder.answers, (std::vector<gametest::DialogAnswer>{{L"CreateProfile", 1, L"Bob Smit"}}));
    EXPECT_EQ(Stage().GetTopName(), L"VoiceChoice");
    EXPECT_EQ(entry->GetState(), ProfileCreateDialog::kDisappearing);
    // Fading out, the name now taken shows no note.
    AddProfile(L"Bob Smit");
    EXPECT_FALSE(entry->IsNameAcceptable(L"Bob Smit"));
    EXPECT_FALSE(entry->GetLabels()[ProfileCreateDialog::kAlreadyExists]->visible);
    Stage().PopUntil(L"MainMenu", 0, 0);
    app->Run();
}

TEST_F(ProfileDialogsTest, CancelOnlyWhenPlayersExist)
{
    auto app = Start();
    SkipLogo();
    for (bool players : {false, true}) {
        SCOPED_TRACE(players);
        if (players)
            AddProfile(L"Anna");
        ProfileCreateDialog entry(L"CreateProfile", &recorder);
        const UIButton &ok = *entry.GetButtons()[ProfileCreateDialog::kOk];
        const UIButton &cancel = *entry.GetButtons()[ProfileCreateDialog::kCancel];
        EXPECT_EQ(cancel.state, players ? UIButton::kNormal : UIButton::kHidden);
        const int middle = entry.GetBackX() + 574 / 2;
        EXPECT_EQ(ok.x, players ? middle - ok.width - 40 : middle - ok.width / 2);
        EXPECT_EQ(cancel.x, entry.GetBackX() + 319);
    }
    recorder.answers.clear();
    {
        ProfileCreateDialog entry(L"CreateProfile", &recorder);
        entry.OnButtonPressed(ProfileCreateDialog::kCancel);
    }
    EXPECT_EQ(recorder.answers, (std::vector<gametest::DialogAnswer>{{L"CreateProfile", 0, L""}}));
    EXPECT_FALSE(Stage().HasActor(L"VoiceChoice"));
    app->Run();
}

// The voice dialog outlives the creation dialog on the stage and goes once
// it has left (the leak checker sees any that is not freed); one made
// later replaces it.
TEST_F(ProfileDialogsTest, VoiceDialogIsFreedOnceOffTheStage)
{
    auto app = Start();
    SkipLogo();
    {
        ProfileCreateDialog entry(L"CreateProfile", &recorder);
        entry.ShowVoiceChoice();
        Game::VoiceChoiceDialog *first = entry.GetVoiceDialog();
        ASSERT_NE(first, nullptr);
        EXPECT_FALSE(first->deleteOnRemove);
        Stage().PopActor(L"VoiceChoice", 0, 0);
        entry.ShowVoiceChoice();
        EXPECT_NE(entry.GetVoiceDialog(), nullptr);
        EXPECT_EQ(Stage().GetTopName(), L"VoiceChoice");
        // The creation dialog goes first; the stage frees the voice dialog when it leaves.
        EXPECT_FALSE(entry.GetVoiceDialog()->deleteOnRemove);
    }
    auto *voice = dynamic_cast<Game::VoiceChoiceDialog *>(Stage().FindActorWidget(L"VoiceChoice"));
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->deleteOnRemove);
    Stage().PopActor(L"VoiceChoice", 0, 0);
    EXPECT_FALSE(Stage().HasActor(L"VoiceChoice"));
    app->Run();
}

// Delete hidden with one player and disabled with none, New hidden when the
// list is full; every player's play time in the time column.
TEST_F(ProfileDialogsTest, ListButtonsFollowThePlayers)
{
    auto app = Start<gametest::DrawingApp>();
    SkipLogo();
    const int most = Profiles().GetMaxProfilesCount();
    const struct {
        int players;
        int deleteState;
        int newState;
    } cases[] = {
        {0, UIButton::kDisabled, UIButton::kNormal},
        {1, UIButton::kHidden, UIButton::kNormal},
        {2, UIButton::kNormal, UIButton::kNormal},
        {most, UIButton::kNormal, UIButton::kHidden},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.players);
        Profiles().DeleteAllProfiles();
        for (int i = 0; i < c.players; ++i)
            AddProfile(L"P" + std::to_wstring(i));
        ProfilesDialog list(L"ProfilesMenu", nullptr);
        list.SetProfiles(&Profiles());
        list.RefreshList();
        list.Draw(app->GetGraphics());
        EXPECT_EQ(list.GetButtons()[ProfilesDialog::kDelete]->state, c.deleteState);
        EXPECT_EQ(list.GetButtons()[ProfilesDialog::kNew]->state, c.newState);
        // Five rows at most, 40 pixels apart; none for a sixth player.
        for (int row = 0; row < ProfilesDialog::kRows; ++row) {
            const UIButton &button = *list.GetButtons()[static_cast<size_t>(ProfilesDialog::kFirstProfile + row)];
            EXPECT_EQ(button.state != UIButton::kHidden, row < c.players) << row;
            EXPECT_EQ(button.y, list.GetBackY() + 122 + 40 * row);
        }
        EXPECT_EQ(list.GetButtons()[8], nullptr);
    }
    EXPECT_EQ(QVGame::CGameTimer::FormatTime(0), L"0:00");
    EXPECT_EQ(QVGame::CGameTimer::FormatTime((2 * 3600 + 5 * 60 + 59) * 1000), L"2:05");
    app->Run();
}

// Each of the five listed players' play time is written in hours and minutes
// into the time column of its row, in the column's blue, within 68 pixels;
// a sixth player has no row and no time.
TEST_F(ProfileDialogsTest, PlayTimesAreWrittenInTheirRows)
{
    auto app = Start();
    SkipLogo();
    Profiles().DeleteAllProfiles();
    ASSERT_GE(Profiles().GetMaxProfilesCount(), 6);
    const struct {
        int ms;
        const wchar_t *text;
    } players[] = {
        {0, L"0:00"},
        {(2 * 3600 + 5 * 60 + 59) * 1000, L"2:05"},
        {59 * 1000, L"0:00"},
        {(596 * 3600 + 31 * 60) * 1000, L"596:31"},
        {(10 * 3600 + 1 * 60) * 1000, L"10:01"},
        {3600 * 1000, L"1:00"},
    };
    for (size_t i = 0; i < std::size(players); ++i)
        AddProfile(L"P" + std::to_wstring(i)).Time = players[i].ms;
    ProfilesDialog list(L"ProfilesMenu", nullptr);
    list.SetProfiles(&Profiles());
    list.RefreshList();
    RecordingGraphics g;
    list.Draw(&g);
    std::vector<RecordingGraphics::Write> times;
    for (const RecordingGraphics::Write &write : g.writes)
        if (write.colour.r == 151 && write.colour.g == 200 && write.colour.b == 232)
            times.push_back(write);
    ASSERT_EQ(times.size(), static_cast<size_t>(ProfilesDialog::kRows));
    QVCommon::CSpriteFont &font = *QVCommon::GetControlFont(L"FONT_TEXT");
    for (int row = 0; row < ProfilesDialog::kRows; ++row) {
        SCOPED_TRACE(row);
        const RecordingGraphics::Write &time = times[static_cast<size_t>(row)];
        const UIButton &button = *list.GetButtons()[static_cast<size_t>(ProfilesDialog::kFirstProfile + row)];
        EXPECT_EQ(time.text, players[row].text);
        EXPECT_EQ(time.rect.x, list.GetBackX() + 550);
        EXPECT_EQ(time.rect.y, button.y + 7);
        EXPECT_EQ(time.rect.width, 68);
        const float width = static_cast<float>(font.GetStringWidth(time.text));
        EXPECT_FLOAT_EQ(time.scale, std::min(1.0f, 68.0f / width));
        EXPECT_EQ(time.rect.height,
                  static_cast<int>(std::floor(static_cast<float>(font.GetLineHeight()) * time.scale + 0.5f)) + 1);
    }
    app->Run();
}
