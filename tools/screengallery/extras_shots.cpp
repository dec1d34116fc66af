/*
 * Sets up the pictures of the achievement windows, the collections, the owl window, the bonus
 * close-up and the extras pages. A set-up enters a scene or the main menu, changes the game's
 * state where the picture needs it, opens the window and may then move the pointer or click. Where
 * input must reach an open window, the set-up first runs the opening time itself; the time it
 * returns runs after that input. A missing container, manager or dialog, where tested, gives -1
 * and fails the shot.
 */
#include "tools/screengallery/shots.h"

#include "framework/common/ui/Stage.h"
#include "framework/game/flow/CController.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "game/extras/AchievementDialog.h"
#include "game/extras/AchievementQuestionDialog.h"
#include "game/extras/CAchievementItem.h"
#include "game/extras/CAchievementManager.h"
#include "game/extras/CSearchBonusItemDialog.h"
#include "game/extras/ExtrasDialog.h"
#include "game/extras/OwlDialog.h"
#include "game/play/hud/Hud.h"

namespace gallery {

namespace {

// An award waits up to 1.5 s and slides in for 1 s; a count window waits 2 s.
constexpr int kPopUpsShownMs = 3100;
// The owl window's tooltip grows for 500 ms.
constexpr int kOwlTooltipGrownMs = 700;
// The glow of the close-up's strip rises in steps of 0.04 a tick.
constexpr int kStripLitMs = 700;
// A concept-art picture zooms out in 500 ms.
constexpr int kArtZoomedMs = 700;

// Null for a null container as well as for a manager of another type, so callers need only one
// test.
Game::CAchievementManager *Achievements(QVGame::CGameContainer *container)
{
    return container ? dynamic_cast<Game::CAchievementManager *>(container->GetAchievementManager()) : nullptr;
}

Game::CAchievementManager *InBarnWithAchievements(GalleryApp &app)
{
    return Achievements(InScene(app, L"S_1_BARN"));
}

int ShowAchievementPage(GalleryApp &app)
{
    Game::CAchievementManager *manager = InBarnWithAchievements(app);
    if (!manager)
        return -1;
    manager->AwardById(1001);
    // The award is made for the page's sake; its pop-up is closed before the page opens.
    manager->ClosePopups(0, 0, 0, 1);
    manager->ShowDialog();
    app.Step(kDialogShownMs);
    // Over the hint tiles: 1001 is earned, so the page offers 1002.
    manager->GetDialog()->MouseMove(340, 400);
    return kDialogShownMs;
}

int ShowAchievementPopUps(GalleryApp &app)
{
    QVGame::CGameContainer *container = InScene(app, L"S_1_BARN");
    Game::CAchievementManager *manager = Achievements(container);
    if (!manager)
        return -1;
    manager->HandleEvent(Game::kEventOwl, 0, L"");
    // Long enough for both windows: an award is in place after at most 1500 + 1000 = 2500 ms, and
    // a count window appears after 2000 ms.
    return kPopUpsShownMs;
}

int ShowAchievementPuzzle(GalleryApp &app)
{
    Game::CAchievementManager *manager = InBarnWithAchievements(app);
    if (!manager)
        return -1;
    manager->ShowPuzzleDialog(false, 7, L"1,6,4,");
    return kDialogShownMs;
}

int ShowAchievementQuiz(GalleryApp &app)
{
    Game::CAchievementManager *manager = InBarnWithAchievements(app);
    if (!manager)
        return -1;
    manager->ShowQuestionDialog(0);
    Game::AchievementQuestionDialog *quiz = manager->GetQuestionDialog();
    if (!quiz)
        return -1;
    // The answer is set directly in the dialog, without a click, so no layout position is needed
    // here.
    quiz->selected = 1;
    return kDialogShownMs;
}

int ShowCollections(GalleryApp &app)
{
    QVGame::CGameContainer *container = InScene(app, L"S_1_BARN");
    if (!container)
        return -1;
    // Sent before the window opens, so that the two figures are already reported when it is built.
    for (int figure : {0, 3})
        container->SendMessage(0, 15, 0, figure, nullptr, nullptr);
    QVGame::GetController()->ShowCollections(L"Figures");
    return kDialogShownMs;
}

// The barn's owl findable with its tooltip grown, the boat's owl collected,
// the boulevard's locked.
int ShowOwlDialog(GalleryApp &app)
{
    QVGame::CGameContainer *container = InScene(app, L"S_1_BARN");
    auto *hud = container ? dynamic_cast<Game::Hud *>(container->GetHud()) : nullptr;
    if (!hud)
        return -1;
    // The HUD was fetched in the barn and is used again after this change of scene; the owl button
    // is pressed only once the street is the current scene.
    container->ChangeScene(L"S_2_STREET", nullptr, nullptr, nullptr);
    // Set before the window opens. If the variable is not found the shot still goes on, only
    // without this owl marked as collected.
    if (auto *owl2 = dynamic_cast<QVGame::CVariable *>(
            container->GetDatabase()->FindEntryByPath(L"S_GLOBAL.owls.owl2", QVGame::kLookupVariable)))
        owl2->intValue = 1;
    hud->OnButtonPressed(Game::Hud::kOwl);
    app.Step(kDialogShownMs);
    if (!hud->owlDialog || hud->owlDialog->GetItems().empty())
        return -1;
    // Item 0 is taken to be the barn's owl. The pointer goes 30 right and 40 down from its lock's
    // position, so it follows the layout if the slot moves.
    const Game::OwlSlotDescription &barn = hud->owlDialog->GetItems()[0]->GetDescription();
    hud->owlDialog->MouseMove(barn.lock.x + 30, barn.lock.y + 40);
    return kOwlTooltipGrownMs;
}

int ShowBonusCloseUp(GalleryApp &app)
{
    QVGame::CGameContainer *container = InScene(app, L"S_2_STREET");
    if (!container)
        return -1;
    auto *closeUp = new Game::CSearchBonusItemDialog(container);
    closeUp->SetBonusItem(L"S_1_BARN", Game::CSearchBonusItemDialog::kOwl);
    // The name given here is the one the stage reports as its top, and the shot's table entry
    // expects the same name.
    QVGame::GetStage()->PushActor(L"SearchBonusItem", closeUp, nullptr, false, 0);
    app.Step(kDialogShownMs);
    closeUp->MouseMove(683, 780);
    // At 0.04 a tick, a rise from 0 to 1 takes 25 ticks or 250 ms, so 700 ms leaves room to spare.
    return kStripLitMs;
}

// Opens the extras window over the main menu and turns it to the page once the opening time has
// run. Null when the menu could not be reached or the window is not on the stage.
Game::ExtrasDialog *OpenExtras(GalleryApp &app, int page)
{
    QVGame::CController *controller = OverMainMenu(app);
    if (!controller)
        return nullptr;
    controller->ShowExtras();
    app.Step(kDialogShownMs);
    auto *extras = dynamic_cast<Game::ExtrasDialog *>(QVGame::GetStage()->FindActorWidget(L"Extras"));
    if (extras)
        extras->SetPage(page);
    return extras;
}

int ShowExtrasConceptArt(GalleryApp &app)
{
    Game::ExtrasDialog *extras = OpenExtras(app, Game::ExtrasDialog::kConceptArtPage);
    if (!extras)
        return -1;
    const Game::ConceptArtBrowserItem &first = *extras->GetBrowser().GetItems()[0];
    // The click is placed relative to the first picture's slot, and the returned time starts at
    // the click, so it covers the whole 500 ms zoom.
    extras->GetBrowser().OnClick(first.slotX + 85, first.slotY + 75);
    return kArtZoomedMs;
}

int ShowExtrasMusic(GalleryApp &app)
{
    Game::ExtrasDialog *extras = OpenExtras(app, Game::ExtrasDialog::kMusicPage);
    if (!extras)
        return -1;
    // The press lands one row height below y 200, so it keeps to the same row if kRowHeight
    // changes. No release is sent.
    extras->MouseDown(600, 190 + Game::ExtrasDialog::kRowHeight + 10, 0, 1);
    return kDialogShownMs;
}

} // namespace

// The second entry is what must be on top when the picture is taken. The pop-ups expect the play
// screen, since they do not become the stage's top; the other shots expect their own window.
std::vector<Shot> ExtrasShots()
{
    return {
        {"achievement_page", L"Achievement", ShowAchievementPage},
        {"achievement_popups", L"Game", ShowAchievementPopUps},
        {"achievement_puzzle", L"AchievementPuzzle", ShowAchievementPuzzle},
        {"achievement_quiz", L"AchievementQuestion", ShowAchievementQuiz},
        {"collections", L"Collections", ShowCollections},
        {"owl_dialog", L"OwlDialog", ShowOwlDialog},
        {"bonus_closeup", L"SearchBonusItem", ShowBonusCloseUp},
        {"extras_wallpaper", L"Extras", [](GalleryApp &app) { return OpenExtras(app, Game::ExtrasDialog::kWallpaperPage) ? kDialogShownMs : -1; }},
        {"extras_concept_art", L"Extras", ShowExtrasConceptArt},
        {"extras_music", L"Extras", ShowExtrasMusic},
    };
}

} // namespace gallery
