#include "tools/screengallery/shots.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hud/CHudBase.h"
#include "game/dialogs/GameModeDialog.h"
#include "game/dialogs/ProfileCreateDialog.h"
#include "game/dialogs/VoiceChoiceDialog.h"
#include "game/menus/ChapterMenu.h"
#include "game/menus/MainMenu.h"

namespace gallery {

namespace {

// The fade loops of the main menu's glow and rays have risen a while.
constexpr int kMenuSettledMs = 1500;
// A new game's barn is on the screen, its fade and its opening clip over.
constexpr int kGameShownMs = 4000;
// A card grows in 250 ms.
constexpr int kCardGrownMs = 400;

template <typename Dialog> Dialog *OnStage(const wchar_t *name)
{
    QVCommon::Stage *stage = QVGame::GetStage();
    return stage ? dynamic_cast<Dialog *>(stage->FindActorWidget(name)) : nullptr;
}

// A click on a screen, as the pointer gives it.
template <typename Screen> void ClickAt(Screen &screen, int x, int y)
{
    screen.MouseMove(x, y);
    screen.MouseDown(x, y, 1, 1);
    screen.MouseUp(x, y, 1, 1);
}

int ShowMainMenu(GalleryApp &app)
{
    return OverMainMenu(app) ? kMenuSettledMs : -1;
}

// The main menu asks a player without a narrator's voice; with chosen, the
// option is taken and OK shows.
int AskForVoice(GalleryApp &app, bool chosen)
{
    QVGame::CController *controller = QVGame::GetController();
    if (!controller)
        return -1;
    controller->EnsureProfile();
    controller->SetProfileExtraValue(L"SEX", 0);
    app.SkipLogo();
    app.Step(kDialogShownMs);
    auto *voice = OnStage<Game::VoiceChoiceDialog>(L"VoiceChoice");
    if (!voice)
        return -1;
    if (chosen) {
        const QVCommon::UIButton &female = *voice->GetButtons()[Game::VoiceChoiceDialog::kFemale];
        ClickAt(*voice, female.x + female.width / 2, female.y + female.height / 2);
    }
    return kDialogShownMs;
}

// The chapter menu over the main menu; unlocked, the pointer rests on the bonus card.
int ShowChapterMenu(GalleryApp &app, bool unlocked)
{
    QVGame::CController *controller = OverMainMenu(app);
    auto *menu = controller ? dynamic_cast<Game::MainMenu *>(controller->GetMainMenu()) : nullptr;
    if (!menu)
        return -1;
    controller->SetProfileExtras(unlocked ? 1 : 0);
    menu->OpenChapterMenu();
    if (!unlocked)
        return kDialogShownMs;
    app.Step(kDialogShownMs);
    Game::ChapterMenu *chapters = menu->GetChapterMenu();
    float x = 0.0f, y = 0.0f;
    chapters->GetSprites()[Game::ChapterMenu::kBonusCard]->GetPosition(&x, &y);
    chapters->MouseMove(static_cast<int>(x), static_cast<int>(y));
    return kCardGrownMs;
}

// A new game in the barn (on Normal, which does not ask about the tutorial)
// with the pause menu over it: in full when the HUD shows, the pause notice
// alone when it is away.
QVGame::CController *OverPauseMenu(GalleryApp &app, bool full)
{
    QVGame::CController *controller = OverMainMenu(app);
    if (!controller)
        return nullptr;
    controller->StartChapter(L"ChapterSE", true, 2);
    controller->ShowGame(false, true);
    app.Step(kGameShownMs);
    QVGame::CGameContainer *container = controller->GetGameContainer();
    if (!container || !container->GetHud())
        return nullptr;
    container->ShowHud(full, 0);
    return controller->ShowGameMenu() ? controller : nullptr;
}

int ShowDifficulty(GalleryApp &app, bool commonHintOff)
{
    QVGame::CController *controller = OverMainMenu(app);
    if (!controller)
        return -1;
    controller->ShowGameModeMenu(controller, L"ChapterSE", -1);
    if (!commonHintOff)
        return kDialogShownMs;
    app.Step(kDialogShownMs);
    auto *modes = OnStage<Game::GameModeDialog>(L"GameModeMenu");
    if (!modes)
        return -1;
    const QVCommon::UIButton &box = *modes->GetButtons()[Game::GameModeDialog::kCommonHint];
    ClickAt(*modes, box.x + box.width / 2, box.y + box.height / 2);
    return kDialogShownMs;
}

int ShowOptions(GalleryApp &app, bool overPauseMenu)
{
    QVGame::CController *controller = overPauseMenu ? OverPauseMenu(app, true) : OverMainMenu(app);
    if (!controller)
        return -1;
    if (overPauseMenu)
        app.Step(kDialogShownMs);
    controller->ShowOptions();
    return kDialogShownMs;
}

// Three players, each with a play time.
int ShowProfiles(GalleryApp &app)
{
    QVGame::CController *controller = OverMainMenu(app);
    QVGame::ProfilesManager *profiles = controller ? controller->GetProfiles() : nullptr;
    if (!profiles)
        return -1;
    const struct {
        const wchar_t *name;
        int ms;
    } players[] = {{L"Anna", (1 * 3600 + 25 * 60) * 1000}, {L"Bob", 7 * 60 * 1000}};
    for (const auto &player : players) {
        if (profiles->FindProfile(player.name) < 0)
            profiles->AddProfile(player.name);
        profiles->SelectProfile(profiles->FindProfile(player.name));
        profiles->SetTime(player.ms);
    }
    profiles->SelectProfile(0);
    controller->ShowProfiles();
    return kDialogShownMs;
}

// The name entry with a name another player has: the orange note shows.
int ShowTakenName(GalleryApp &app)
{
    QVGame::CController *controller = OverMainMenu(app);
    if (!controller)
        return -1;
    controller->ShowCreateProfile(nullptr);
    app.Step(kDialogShownMs);
    auto *entry = OnStage<Game::ProfileCreateDialog>(L"CreateProfile");
    const QVGame::ProfileInfo *selected = controller->GetProfiles()->GetSelectedProfile();
    if (!entry || !selected)
        return -1;
    for (wchar_t typed : selected->Name)
        entry->KeyChar(typed);
    return GalleryApp::kTickMs * 4;
}

} // namespace

std::vector<Shot> MenuShots()
{
    return {
        {"main_menu", L"MainMenu", ShowMainMenu},
        {"main_menu_voice_choice", L"VoiceChoice", [](GalleryApp &app) { return AskForVoice(app, false); }},
        {"chapter_menu_locked", L"ChapterMenu", [](GalleryApp &app) { return ShowChapterMenu(app, false); }},
        {"chapter_menu_unlocked_hover", L"ChapterMenu", [](GalleryApp &app) { return ShowChapterMenu(app, true); }},
        {"pause_menu_full", L"GameMenu", [](GalleryApp &app) { return OverPauseMenu(app, true) ? kDialogShownMs : -1; }},
        {"pause_menu_pause_only", L"GameMenu", [](GalleryApp &app) { return OverPauseMenu(app, false) ? kDialogShownMs : -1; }},
        {"difficulty_casual", L"GameModeMenu", [](GalleryApp &app) { return ShowDifficulty(app, false); }},
        {"difficulty_custom_no_hints", L"GameModeMenu", [](GalleryApp &app) { return ShowDifficulty(app, true); }},
        {"options", L"Options", [](GalleryApp &app) { return ShowOptions(app, false); }},
        {"options_over_pause_menu", L"Options", [](GalleryApp &app) { return ShowOptions(app, true); }},
        {"profiles_list", L"ProfilesMenu", ShowProfiles},
        {"profile_create_taken", L"CreateProfile", ShowTakenName},
        {"voice_choice", L"VoiceChoice", [](GalleryApp &app) { return AskForVoice(app, true); }},
    };
}

} // namespace gallery
