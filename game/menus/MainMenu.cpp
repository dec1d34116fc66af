/*
 * Builds the menu's scene, keeps it moving, and turns button presses and dialog answers into
 * controller calls, an opened page or a chapter start. The constructor reads the screen margins
 * and edition flags first because the layout depends on them, and makes the buttons before the
 * labels, which are placed by one of them. Update advances the clocks; Draw turns the sway clock
 * into branch angles. Play goes to PlayChapter directly or opens the chapter menu, whose answer
 * returns through OnDialogResult to PlayChapter.
 */
#include "game/menus/MainMenu.h"

#include "engine/core/log.h"
#include "engine/core/system.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/effects/CGridAnimation.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "game/dialogs/VoiceChoiceDialog.h"
#include "game/dialogs/dialog_controls.h"
#include "game/dialogs/narrator_voice.h"
#include "game/menus/ChapterMenu.h"
#include "game/menus/chapter_start.h"
#include "platform/fs/PathResolver.h"
#include "platform/launcher.h"

#include <cmath>
#include <filesystem>

namespace Game {

namespace {

// Long enough for the whole game.
constexpr int kEndlessLoop = 999999;
constexpr float kSpriteScaleX2 = 2.0f;

struct MenuSprite {
    const wchar_t *image;
    int x;
    int y;
    bool additive;
};

const wchar_t *const kMoreGamesUrlKey = L"STR_MOREGAMES_URL";

QVGame::CController *Controller()
{
    return QVGame::GetController();
}

// An endless loop of two fades: up to the first alpha, down to the second.
QVCommon::IFxSpriteActionBase *Pulse(float high, int upMs, float low, int downMs)
{
    auto *loop = new QVCommon::FxSpriteActionLoop(kEndlessLoop);
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(high, upMs));
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(low, downMs));
    return loop;
}

} // namespace

MainMenu::MainMenu()
{
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
        application->GetScreenMargins(&m_leftMargin, &m_topMargin, &m_rightMargin, &m_bottomMargin);
    m_largerEdition = IsLargerEdition();
    auto *application = dynamic_cast<QVGame::CGameAppBase *>(QVCommon::GetAppBase());
    m_survey = application && application->IsSurveyMode();
    MakeButtons();
    MakeSprites();
    MakeLabels();
    QVCommon::CSpriteImage *fogImage = QVCommon::GetControlImage(L"IMAGE_MAINMENU_FOG_2");
    m_fog = std::make_unique<QVGame::CGridAnimation>(fogImage, QVCommon::Rect(706, 0, 155, 123));
    m_fog->Load(L"effects//grid_m_fog.xml");
    m_fog->SetPosition(79.0f, 85.0f);
}

MainMenu::~MainMenu()
{
    for (QVCommon::CFxSprite *sprite : m_sprites)
        delete sprite;
    for (QVCommon::UILabel *label : m_labels)
        delete label;
    // The grid still exists here, since its unique_ptr is destroyed only after this body, so its
    // image can be read and unloaded.
    if (m_fog)
        QVCommon::UnloadControlSprite(m_fog->image);
    ReleaseOwnedDialog(m_voiceDialog);
    ReleaseOwnedDialog(m_chapterMenu);
}

void MainMenu::MakeButtons()
{
    // Each button sits in the slot of its id. The ids have gaps and Extras may be left out, so
    // some slots stay null.
    m_buttons.assign(kButtonPlaces, nullptr);
    const auto look = [](const wchar_t *images, int hitTestMode) {
        return ButtonLook{images, L"", kDialogGold, hitTestMode, L"global_menu_click", L"global_menu_toggle"};
    };
    const auto add = [&](int id, const wchar_t *images, int x, int y, int hitTestMode = kHitOpaquePixels) {
        m_buttons[static_cast<size_t>(id)] = MakeButton(id, this, look(images, hitTestMode), x, y);
    };
    add(kPlay, L"IMAGE_MAINMENU_PLAY", 551, 687);
    add(kOptions, L"IMAGE_MAINMENU_OPTIONS", 1120 - m_rightMargin, 365);
    if (m_largerEdition || m_survey) {
        add(kExtras, L"IMAGE_MAINMENU_EXTRAS", m_leftMargin + 3, 569, kHitAreaOrBounds);
        m_buttons[kExtras]->SetHitArea(QVCommon::Rect(4, 28, 204, 122));
    }
    add(kExit, L"IMAGE_MAINMENU_EXIT", 1153 - m_rightMargin, 507);
    add(kOurGames, L"IMAGE_MAINMENU_OUR_GAMES", 1103 - m_rightMargin, 434);
    add(kPlayers, L"IMAGE_MAINMENU_WELCOME", 1114 - m_rightMargin, 672 - m_bottomMargin);
}

void MainMenu::MakeSprites()
{
    // A row's place here is the sprite's index in m_sprites, so the rows must keep the order of
    // the Sprite enum. An extra row does not compile, but a missing one leaves a null image at the
    // end.
    const MenuSprite sprites[kSpriteCount] = {
        {L"IMAGE_MAINMENU_BACK_0", 200, 0, false},
        {L"IMAGE_MAINMENU_BRANCH_1", 107, 200, false},
        {L"IMAGE_MAINMENU_BACK_1", 0, 0, false},
        {L"IMAGE_MAINMENU_BRANCH_2", 1175, 215, false},
        {L"IMAGE_MAINMENU_BRANCH_3", -80, 517, false},
        {L"IMAGE_MAINMENU_BACK_2", 0, 0, false},
        {L"IMAGE_MAINMENU_GLOW_ADD_X2", 0, 111, true},
        {L"IMAGE_MAINMENU_LEFT", m_leftMargin - 3, 147, false},
        {L"IMAGE_MAINMENU_RIGHT", 928 - m_rightMargin, 0, false},
        {L"IMAGE_MAINMENU_CENTER", 455, 533, false},
        {L"IMAGE_MAINMENU_CHAIN_EXTRAS", m_leftMargin, 523, false},
        {L"IMAGE_MAINMENU_RAYS_ADD_X2", 249, 0, true},
        {L"IMAGE_MAINMENU_LOGO", 895 - m_rightMargin, 0, false},
        {L"IMAGE_MAINMENU_LOGO_CE", 0, 0, false},
    };
    for (const MenuSprite &s : sprites) {
        auto *sprite = new QVCommon::CFxSprite(s.image, s.additive);
        sprite->SetPosition(s.x, s.y);
        m_sprites.push_back(sprite);
    }
    // These centres are the pivots for the angles set in Draw. Those with a negative x lie outside
    // the picture, so the branch sweeps through an arc.
    m_sprites[kBranch1]->SetCenter(-180, 220);
    m_sprites[kBranch2]->SetCenter(530, 260);
    m_sprites[kBranch3]->SetCenter(-250, 300);
    m_sprites[kGlow]->SetScale(kSpriteScaleX2, kSpriteScaleX2);
    // A round lasts 2000 + 2500 ms = 4.5 s here and 2500 + 3500 ms = 6 s for the rays, so the two
    // pulses drift apart and meet again every 18 s.
    m_sprites[kGlow]->RunAction(Pulse(1.0f, 2000, 0.4f, 2500));
    m_sprites[kRays]->SetScale(kSpriteScaleX2, kSpriteScaleX2);
    m_sprites[kRays]->RunAction(Pulse(1.0f, 2500, 0.3f, 3500));
    // Only a survey shows the chain; the larger edition has the Extras button without it. The
    // hidden sprite stays in the list to keep the later indices right.
    m_sprites[kChainExtras]->SetAlpha(m_survey ? 1.0f : 0.0f);

    QVCommon::CFxSprite *logo = m_sprites[kLogo];
    QVCommon::CFxSprite *larger = m_sprites[kLargerLogo];
    larger->SetCenter(larger->GetWidth() / 2, larger->GetHeight() / 2);
    if (m_largerEdition) {
        float logoX = 0.0f, logoY = 0.0f;
        logo->GetPosition(&logoX, &logoY);
        // Replaces the table's 0, 0: 56 pixels right of the first logo's middle, with the bottom
        // edge 5 pixels above the first logo's. With no right margin and a first logo 400 wide, x
        // is 895 + 200 + 56 = 1151.
        larger->SetPosition(QVCommon::TruncateToInt(logoX) + logo->GetWidth() / 2 + 56,
                            logo->GetHeight() - larger->GetHeight() - 5);
    } else {
        larger->SetAlpha(0.0f);
    }
}

void MainMenu::MakeLabels()
{
    const QVCommon::UIButton *players = m_buttons[kPlayers];
    // The labels follow the Players button, so the margins move them along with it: with no
    // margins the button is at 1114, 672 and the name at 1139, 707.
    const int x = players->x, y = players->y;
    m_labels = {
        MakeLabel(L"mm_welcome", {L"FONT_DEFAULT", QVCommon::Color(89, 101, 111, 255), 0.7f, 0, 0}, 181, 50,
                  L"STR_MAINMENU_WELCOME", x + 35, y + 10),
        MakeLabel(L"mm_player", {L"FONT_DEFAULT", QVCommon::Color(167, 142, 82, 255), 0.9f, 0, 0}, 200, 50, L"",
                  x + 25, y + 35),
        MakeLabel(L"mm_change", {L"FONT_DEFAULT", QVCommon::Color(255, 255, 255, 255), 0.5f, 0, 0}, 200, 37,
                  L"STR_MAINMENU_CHANGE_PLAYER", x + 25, y + 90),
    };
}

void MainMenu::Update(int ms)
{
    // A step of 60 ms adds 0.1 radian, and a full sway takes 6.28 * 600 = 3768 ms. A single step
    // longer than that is only partly wrapped, which the sine tolerates.
    m_phase += static_cast<float>(ms) / kPhaseMs;
    if (m_phase > kFullTurn)
        m_phase -= kFullTurn;
    m_fog->Update(ms);
    for (QVCommon::CFxSprite *sprite : m_sprites)
        sprite->Update(ms);
}

void MainMenu::Draw(QVCommon::Graphics *g)
{
    // The offsets make the sway lopsided: branch 2 moves between -1.2 and 0.4, branch 3 between
    // -1.5 and 0.5, branch 1 between -2.1 and 0.7. Branch 3 runs 1.5 radians, or 900 ms, ahead.
    m_sprites[kBranch2]->SetAngle(std::sin(m_phase) * 0.8f - 0.4f);
    m_sprites[kBranch3]->SetAngle(std::sin(m_phase + 1.5f) - 0.5f);
    m_sprites[kBranch1]->SetAngle(std::sin(m_phase) * 1.4f - 0.7f);
    for (int i = 0; i < kSpriteCount; ++i) {
        // The fog goes over the first three pictures and under the rest, so it drifts behind
        // branches 2 and 3.
        if (i == kBranch2)
            m_fog->Draw(g);
        m_sprites[static_cast<size_t>(i)]->DrawWithAlpha(g, true, 1.0f);
    }
    MainMenuBase::Draw(g);
    // A second pass, after the base has drawn the buttons, puts the chain in front of them.
    m_sprites[kChainExtras]->DrawWithAlpha(g, true, 1.0f);

    QVCommon::UILabel *welcome = m_labels[kWelcome];
    welcome->Draw(g, welcome->x, welcome->y, 1.0f, true);
    QVCommon::UILabel *player = m_labels[kPlayer];
    const bool hovered = m_buttons[kPlayers]->state == QVCommon::UIButton::kHover;
    player->SetColor(hovered ? QVCommon::Color(70, 70, 255, 255) : QVCommon::Color(167, 142, 82, 255));
    QVGame::CController *controller = Controller();
    const QVGame::ProfilesManager *profiles = controller ? controller->GetProfiles() : nullptr;
    const QVGame::ProfileInfo *selected = profiles ? profiles->GetSelectedProfile() : nullptr;
    // Read anew on each frame, so a change of player shows without a notification. With no
    // controller or no selected profile the name is empty.
    player->SetText(selected ? selected->Name : std::wstring());
    player->Draw(g, player->x, player->y, 1.0f, true);
    QVCommon::UILabel *change = m_labels[kChangePlayer];
    change->Draw(g, change->x, change->y, 1.0f, true);
}

void MainMenu::OnAddedToManager()
{
    MainMenuBase::OnAddedToManager();
    QVGame::CController *controller = Controller();
    const QVGame::ProfilesManager *profiles = controller ? controller->GetProfiles() : nullptr;
    if (profiles && profiles->GetProfilesCount() > 0 && !IsChosenVoice(SelectedProfileVoice()))
        AskForVoice();
}

void MainMenu::AskForVoice()
{
    // Frees the dialog of an earlier showing, so the menu holds at most one. Without a stage the
    // new one is still kept and freed later.
    ReleaseOwnedDialog(m_voiceDialog);
    m_voiceDialog = new VoiceChoiceDialog(this);
    if (QVCommon::Stage *stage = QVGame::GetStage())
        stage->PushActor(L"VoiceChoice", m_voiceDialog, nullptr, false, 0);
}

void MainMenu::OnButtonPressed(int id)
{
    QVGame::CController *controller = Controller();
    // Play and Our games come before the controller test: Play makes its own, and the page needs
    // no controller.
    if (id == kPlay) {
        Play();
    } else if (id == kOurGames) {
        OpenOurGamesPage();
    } else if (!controller) {
        return;
    } else if (id == kOptions) {
        controller->ShowOptions();
    } else if (id == kExtras) {
        controller->ShowExtras();
    } else if (id == kExit) {
        controller->ShowQuitConfirmation();
    } else if (id == kPlayers) {
        controller->ShowProfiles();
    }
}

void MainMenu::OpenOurGamesPage()
{
    const std::wstring address = QVGame::GetLocalText(kMoreGamesUrlKey);
    // A text equal to its key means the string table has no entry.
    if (address == kMoreGamesUrlKey) {
        logMessage("[MainMenu] The string table has no address for \"%ls\"; nothing is opened.", kMoreGamesUrlKey);
        return;
    }
    if (platform::isWebAddress(QVCommon::WStringToString(address))) {
        openUrl(address);
        return;
    }
    // Otherwise a page of the game's own folder.
    const platform::fs::ResolvedPath page =
        platform::fs::dataPathResolver().resolve(QVCommon::WStringToString(address));
    if (page.status != platform::fs::PathStatus::Found) {
        logMessage("[MainMenu] The game folder has no page \"%ls\"; nothing is opened.", address.c_str());
        return;
    }
    openDocument(QVCommon::StringToWString(std::filesystem::absolute(page.path).string()));
}

void MainMenu::Play()
{
    QVGame::CController *controller = Controller();
    if (!controller)
        return;
    // A survey skips the chapter menu even in the larger edition. Otherwise that edition asks
    // EnsureProfile first and looks at the extras only when it returns false; if both fail,
    // ChapterSE is played directly.
    if (m_survey) {
        PlayChapter(L"ChapterSE");
    } else if (m_largerEdition && (controller->EnsureProfile() || controller->GetProfileExtras() != 0)) {
        OpenChapterMenu();
    } else {
        PlayChapter(L"ChapterSE");
    }
    // Comes after any EnsureProfile call above, so it reads the profile selected by then. It also
    // runs when the chapter menu has only been opened, because OnDialogResult does not apply the
    // voice.
    ApplyVoiceMacro(SelectedProfileVoice());
}

void MainMenu::PlayChapter(const std::wstring &chapter)
{
    StartOrAskForChapter(chapter);
}

void MainMenu::OpenChapterMenu()
{
    ReleaseOwnedDialog(m_chapterMenu);
    m_chapterMenu = new ChapterMenu(this);
    if (QVCommon::Stage *stage = QVGame::GetStage())
        stage->PushActor(L"ChapterMenu", m_chapterMenu, nullptr, false, 0);
}

void MainMenu::OnDialogResult(const std::wstring &dialogName, int result, const std::wstring &)
{
    // The voice dialog is given this menu too, so answers are told apart by name. The chapter menu
    // is not released here, as it may still be running the call; OpenChapterMenu or the destructor
    // frees it.
    if (dialogName != L"ChapterMenu")
        return;
    if (result == 1)
        PlayChapter(L"ChapterSE");
    else if (result == 2)
        PlayChapter(L"ChapterCE");
    else if (result == 4)
        PlayChapter(L"ChapterHE");
}

} // namespace Game
