#include "tools/screengallery/shots.h"

#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/CGameMode.h"
#include "framework/media/video/CSpriteVideo.h"
#include "game/dialogs/CreditsDialog.h"
#include "game/dialogs/TutorialAskDialog.h"
#include "game/dialogs/TutorialDialog.h"
#include "game/dialogs/more_games/MoreGamesDialog.h"
#include "game/menus/MainMenuIos.h"

namespace gallery {

namespace {

// A tutorial step fades in over 500 ms; a card turns one step in 450; the
// credits' logo fades in over 3 s.
constexpr int kStepShownMs = 700;
constexpr int kHalfTurnMs = 220;
constexpr int kCreditsLogoFadeMs = 3000;
constexpr int kEasyMode = 1;

template <typename Dialog> Dialog *StageDialog(const wchar_t *name)
{
    return dynamic_cast<Dialog *>(QVGame::GetStage()->FindActorWidget(name));
}

// The barn of a new game on Easy, whose first visit asks about the tutorial.
QVGame::CGameContainer *InBarnAsked(GalleryApp &app)
{
    return InScene(app, L"S_1_BARN", kEasyMode);
}

int ShowTutorialQuestion(GalleryApp &app)
{
    QVGame::CGameContainer *container = InBarnAsked(app);
    return container && StageDialog<Game::TutorialAskDialog>(L"TutorialAsk") ? kDialogShownMs : -1;
}

// The question answered with Yes.
QVGame::CGameContainer *WithTutorial(GalleryApp &app)
{
    QVGame::CGameContainer *container = InBarnAsked(app);
    auto *ask = StageDialog<Game::TutorialAskDialog>(L"TutorialAsk");
    if (!container || !ask)
        return nullptr;
    ask->OnButtonPressed(Game::TutorialAskDialog::kYes);
    app.Step(kDialogShownMs);
    // The player's shown steps outlive a new game; both pictures show them afresh.
    container->GetTutorialDialog()->shown.clear();
    return container;
}

int ShowSmallStep(GalleryApp &app)
{
    QVGame::CGameContainer *container = WithTutorial(app);
    if (!container)
        return -1;
    container->ShowTutorial(L"7_use");
    return StageDialog<Game::TutorialDialog>(L"Tutorial") ? kStepShownMs : -1;
}

// The bucket found: the quest is done, the bucket goes to the panel and the
// inventory step lights it there.
int ShowInventoryStep(GalleryApp &app)
{
    QVGame::CGameContainer *container = WithTutorial(app);
    if (!container || !container->ExecuteAction(L"S_1_BARN.bucket.find"))
        return -1;
    app.Step(2 * kSceneSettledMs);
    auto *tutorial = StageDialog<Game::TutorialDialog>(L"Tutorial");
    return tutorial && tutorial->GetStepId() == L"6_inventory" ? kStepShownMs : -1;
}

// A third of the roll gone, on a clock of the shot's own. By then the logo
// has long faded in: its fade is run through at once, so that the logo does
// not let the band behind it show through and the video keeps its frame.
int ShowCreditsRolling(GalleryApp &app)
{
    QVGame::CController *controller = OverMainMenu(app);
    if (!controller)
        return -1;
    controller->ShowCredits(false);
    auto *credits = StageDialog<Game::CreditsDialog>(L"Credits");
    if (!credits)
        return -1;
    // The film behind the roll would show whatever frame its decoder has
    // reached: held on its first, the picture is the same in every run.
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager()) {
        QVCommon::CSpriteVideoBase *film =
            sprites->GetVideoSprite(L"VIDEO_CREDITS_LOOP", L"VIDEO_CREDITS_LOOP", true, nullptr);
        if (auto *video = dynamic_cast<QVCommon::CSpriteVideo *>(film))
            video->Pause();
        if (film)
            sprites->ReleaseVideoSprite(film);
    }
    static int now = 0;
    now = 1000;
    credits->SetClock([] { return now; });
    app.Step(kDialogShownMs);
    credits->Update(kCreditsLogoFadeMs);
    const Game::CreditsRoll &roll = credits->GetRoll();
    now = roll.startTick + (roll.endTick - roll.startTick) * 3 / 10;
    return GalleryApp::kTickMs * 4;
}

int ShowSurveyTeaser(GalleryApp &app)
{
    QVGame::CController *controller = OverMainMenu(app);
    if (!controller)
        return -1;
    controller->ShowSurvey();
    return QVGame::GetStage()->GetTopName() == L"Survey" ? 1500 : -1;
}

Game::MoreGamesDialog *OpenCarousel(GalleryApp &app)
{
    QVGame::CGameContainer *container = InScene(app, L"S_2_STREET");
    if (!container || !container->ExecuteAction(L"S_2_STREET.poster.open"))
        return nullptr;
    app.Step(kDialogShownMs);
    return StageDialog<Game::MoreGamesDialog>(L"MoreGames");
}

int ShowCarouselTurning(GalleryApp &app)
{
    Game::MoreGamesDialog *carousel = OpenCarousel(app);
    if (!carousel)
        return -1;
    carousel->OnButtonPressed(Game::MoreGamesDialog::kRight);
    return kHalfTurnMs;
}

// The touch menu made under the touch platform's code, which goes back at once.
Game::MainMenuIos *PushTouchMenu(GalleryApp &app)
{
    if (!OverMainMenu(app))
        return nullptr;
    const int desktop = QVCommon::GetPlatformCode();
    QVCommon::SetPlatformCode(QVCommon::kPlatformIOS);
    auto *menu = new Game::MainMenuIos;
    QVCommon::SetPlatformCode(desktop);
    // The stage owns this one: no controller keeps it.
    menu->deleteOnRemove = true;
    QVGame::GetStage()->PushActor(L"MainMenuIos", menu, nullptr, true, 0);
    return menu;
}

int ShowTouchRating(GalleryApp &app)
{
    if (!PushTouchMenu(app))
        return -1;
    app.Step(kDialogShownMs);
    QVGame::GetController()->ShowRating();
    return kDialogShownMs;
}

} // namespace

std::vector<Shot> PeripheralShots()
{
    return {
        {"tutorial_ask", L"TutorialAsk", ShowTutorialQuestion},
        {"tutorial_step_small", L"Tutorial", ShowSmallStep},
        {"tutorial_step_inventory", L"Tutorial", ShowInventoryStep},
        {"credits_rolling", L"Credits", ShowCreditsRolling},
        {"survey_teaser", L"Survey", ShowSurveyTeaser},
        {"carousel_rest", L"MoreGames", [](GalleryApp &app) { return OpenCarousel(app) ? kDialogShownMs : -1; }},
        {"carousel_turning", L"MoreGames", ShowCarouselTurning},
        {"touch_main_menu", L"MainMenuIos", [](GalleryApp &app) { return PushTouchMenu(app) ? kDialogShownMs : -1; }},
        {"touch_rating", L"Rating", ShowTouchRating},
    };
}

} // namespace gallery
