/*
 * Lets a new player type a name and offers OK while that name can be used. IsNameAcceptable
 * decides this and sets both the OK button and the note about a taken name. OnButtonPressed
 * reports the outcome to the listener and, after OK, opens the voice question before closing.
 * m_closing links the two: once a button has been accepted, the note stays off.
 */
#include "game/dialogs/ProfileCreateDialog.h"

#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "game/dialogs/VoiceChoiceDialog.h"
#include "game/dialogs/dialog_controls.h"

namespace Game {

namespace {

// Both button positions count from the window's corner.
constexpr int kButtonsY = 250;
constexpr int kCancelX = 319;
// OK keeps this much room to the middle when Cancel stands beside it.
constexpr int kOkGap = 40;
const QVCommon::Color kTakenNote{255, 92, 9, 255};

// Null without a controller. Callers treat that as no profiles at all, so no name counts as taken.
const QVGame::ProfilesManager *Profiles()
{
    QVGame::CController *controller = QVGame::GetController();
    return controller ? controller->GetProfiles() : nullptr;
}

} // namespace

ProfileCreateDialog::ProfileCreateDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : ProfileCreateDialogBase(name, listener)
{
    m_background = QVCommon::GetControlImage(L"IMAGE_UI_PROFILE_CREATE_BACK");
    const int backWidth = m_background ? m_background->GetWidth() : 0;
    const int backHeight = m_background ? m_background->GetHeight() : 0;
    const QVCommon::Point corner = CentredOnScreen(backWidth, backHeight);
    m_backgroundX = corner.x;
    m_backgroundY = corner.y;
    const int x = m_backgroundX, y = m_backgroundY;
    m_allowedChars = QVGame::GetLocalText(L"STR_PROFILE_NAME_ALLOWED_CHARS");

    const QVGame::ProfilesManager *profiles = Profiles();
    // Decides the layout: without any profile Cancel stays hidden, and OK is the one button that
    // can leave the dialog.
    const bool anyProfile = profiles && profiles->GetProfilesCount() > 0;
    const ButtonLook look{L"IMAGE_UI_BTN", L"FONT_BTNS"};
    // OK starts at x 0 because its final place depends on its own width, known once it is made.
    QVCommon::UIButton *ok = MakeButton(kOk, this, look, 0, y + kButtonsY, L"STR_OK");
    QVCommon::UIButton *cancel = MakeButton(kCancel, this, look, x + kCancelX, y + kButtonsY, L"STR_CANCEL");
    for (QVCommon::UIButton *button : {ok, cancel})
        button->captionScale = 0.9f;
    // With a background 600 wide and a button 200 wide, OK stands at 300 - 200 - 40 = 60 beside
    // Cancel, or at 300 - 100 = 200 when alone, both from the window's left edge.
    ok->x = anyProfile ? x + backWidth / 2 - ok->GetWidth() - kOkGap : x + backWidth / 2 - ok->GetWidth() / 2;
    // Shown by the first check of the name.
    ok->SetState(QVCommon::UIButton::kHidden);
    cancel->SetState(anyProfile ? QVCommon::UIButton::kNormal : QVCommon::UIButton::kHidden);
    // The order must match kOk and kCancel, which are used as indexes.
    m_buttons = {ok, cancel};

    const LabelLook header{L"FONT_BTNS", kDialogGold, 1.0f, 0, 0};
    const LabelLook note{L"FONT_DEFAULT", kTakenNote, 0.8f, 0, 0};
    const LabelLook prompt{L"FONT_DEFAULT", kDialogGold, 0.8f, 0, 0};
    // The order must match the Label enum, since IsNameAcceptable finds the note by
    // kAlreadyExists.
    m_labels = {
        MakeLabel(L"profile_create_header", header, 527, 49, L"STR_PROFILE_CREATE_HEADER", x + 23, y + 22),
        MakeLabel(L"profile_create_already_exists", note, 527, 49, L"STR_PROFILE_CREATE_TEXT_ALREADY_EXISTS", x + 23,
                  y + 209),
        MakeLabel(L"profile_create_enter_name", prompt, 527, 49, L"STR_PROFILE_CREATE_ENTER_NAME", x + 23, y + 82),
    };
    m_labels[kAlreadyExists]->SetOptionFlag(false);

    m_textbox = std::make_unique<QVCommon::UITextbox>(1, this);
    m_textbox->Resize(x + 41, y + 136, 492, 69);
    m_textbox->SetFont(L"FONT_DEFAULT", 1.0f);
    for (int colour : {QVCommon::UITextbox::kFrame, QVCommon::UITextbox::kText, QVCommon::UITextbox::kSelection})
        m_textbox->SetColor(colour, kDialogGold);
    // This limit on typing is separate from kMaxNameLength, which the name check applies; changing
    // one does not change the other.
    m_textbox->SetMaxLength(kTextboxLength);
    m_textbox->SetAlignment(2);
    m_textbox->Activate();
}

ProfileCreateDialog::~ProfileCreateDialog()
{
    ReleaseOwnedDialog(m_voiceDialog);
}

bool ProfileCreateDialog::IsNameAcceptable(const std::wstring &name)
{
    // Clears the note on every check, so it disappears as soon as the name is no longer taken.
    m_labels[kAlreadyExists]->SetOptionFlag(false);
    bool acceptable = false;
    // Empty and overlong names skip the lookup and are refused without a note. The test for empty
    // also makes reading name[0] below valid.
    if (!name.empty() && name.size() <= static_cast<size_t>(kMaxNameLength)) {
        const QVGame::ProfilesManager *profiles = Profiles();
        if (profiles && profiles->FindProfile(name) >= 0) {
            // While the dialog closes, the name just reported may already belong to a profile, and
            // the note would then appear over the player's own name.
            m_labels[kAlreadyExists]->SetOptionFlag(!m_closing);
        } else {
            // Every character must be in the allowed set, and a blank may not come first: " Ann"
            // is refused even if the set contains the blank.
            acceptable = name.find_first_not_of(m_allowedChars) == std::wstring::npos && name[0] != L' ';
        }
    }
    QVCommon::UIButton *ok = m_buttons[kOk];
    if (!acceptable)
        ok->SetState(QVCommon::UIButton::kHidden);
    else if (ok->state == QVCommon::UIButton::kHidden)
        ok->SetState(QVCommon::UIButton::kNormal);
    return acceptable;
}

void ProfileCreateDialog::OnButtonPressed(int id)
{
    if (id == kOk) {
        // Set before anything is reported, so a name check made during the calls below already
        // sees the dialog as closing.
        m_closing = true;
        m_enteredName = m_textbox ? m_textbox->GetDisplayText() : std::wstring(L"[none]");
        // The name is reported before the voice dialog is made, so the listener has dealt with it
        // by the time the voice is asked for.
        ReportResult(1, m_enteredName);
        ShowVoiceChoice();
        Close(false);
    } else if (id == kCancel) {
        m_closing = true;
        ReportResult(0, std::wstring());
        Close(false);
    }
}

// Lets go of an earlier voice dialog before its pointer is overwritten. Without a stage the new
// one is never shown, but m_voiceDialog still holds it until the next call or the destructor.
void ProfileCreateDialog::ShowVoiceChoice()
{
    ReleaseOwnedDialog(m_voiceDialog);
    m_voiceDialog = new VoiceChoiceDialog(this);
    if (QVCommon::Stage *stage = QVGame::GetStage())
        stage->PushActor(L"VoiceChoice", m_voiceDialog, nullptr, false, 0);
}

} // namespace Game
