/*
 * Builds a still menu from two tables and passes each press on to the controller or, for the two
 * publisher buttons, to the platform services. The constructor moves both tables by one shared
 * shift, so buttons and scenery stay aligned. Button ids index m_buttons and come back in
 * OnButtonPressed, while the scenery is kept in table order, because Draw relies on the last
 * sprite being the layer above the buttons.
 */
#include "game/menus/MainMenuIos.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CThirdPartySdkManager.h"
#include "game/dialogs/dialog_controls.h"
#include "game/menus/chapter_start.h"

namespace Game {

namespace {

// Both tables use this row; the id matters only for buttons, and scenery rows leave it 0.
struct Place {
    int id;
    const wchar_t *image;
    int x, y;
};

constexpr Place kIosButtons[] = {
    {MainMenuIos::kPlay, L"IMAGE_MAINMENU_IOS_BTN_PLAY", 67, 299},
    {MainMenuIos::kOptions, L"IMAGE_MAINMENU_IOS_BTN_OPTIONS", 77, 428},
    {MainMenuIos::kAchievements, L"IMAGE_MAINMENU_IOS_BTN_ACHIEVEMENTS", 37, 540},
    {MainMenuIos::kPlayer, L"IMAGE_MAINMENU_IOS_BTN_PLAYER", 750, 655},
    {MainMenuIos::kExtras, L"IMAGE_MAINMENU_IOS_BTN_EXTRAS", 385, 572},
    {MainMenuIos::kMoreGames, L"IMAGE_MAINMENU_IOS_BTN_MOREGAMES", 8, 648},
    {MainMenuIos::kPublisher, L"IMAGE_MAINMENU_IOS_BTN_PUBLISHER", 534, 648},
    {MainMenuIos::kRate, L"IMAGE_MAINMENU_IOS_BTN_RATE", 316, 648},
};

// Rows are in drawing order, from back to front. A row added after the snow would take its place
// above the buttons.
constexpr Place kIosSprites[] = {
    {0, L"IMAGE_MAINMENU_IOS_BACK_SE", 0, 0},    {0, L"IMAGE_MAINMENU_IOS_SIGNPOST", 7, 244},
    {0, L"IMAGE_MAINMENU_IOS_FLAG", 72, 354},    {0, L"IMAGE_MAINMENU_IOS_LOGO", 9, 94},
    {0, L"IMAGE_MAINMENU_IOS_COAT", 339, 430},   {0, L"IMAGE_MAINMENU_IOS_BRUSH", 572, 417},
    {0, L"IMAGE_MAINMENU_IOS_SNOW", 10, 240},
};

// Platform services: the first mobile system's numbers and the second's.
constexpr int kFirstMobile = 2;
constexpr int kSecondMobile = 3;
constexpr int kMethodMoreGames = 1002;
constexpr int kMethodPublisher = 1009;
constexpr int kMethodPublisherSecond = 2008;

QVGame::CThirdPartySdkManager *Sdks()
{
    return QVGame::GetThirdPartySdkManager();
}

} // namespace

MainMenuIos::MainMenuIos()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    // Without an application the narrow layout is used as well. There the x of Play is 67 + 102 =
    // 169.
    const int shift = application && application->IsWideScreen() ? 0 : kNarrowShift;
    m_buttons.assign(kButtonCount, nullptr);
    for (const Place &place : kIosButtons)
        m_buttons[place.id] = MakeButton(place.id, this,
                                         {place.image, L"", kDialogGold, kHitAreaOrBounds, L"global_menu_click",
                                          L"global_menu_toggle"},
                                         place.x + shift, place.y);
    for (const Place &place : kIosSprites) {
        auto *sprite = new QVCommon::CFxSprite(place.image, false);
        sprite->SetPosition(place.x + shift, place.y);
        m_sprites.push_back(sprite);
    }
}

MainMenuIos::~MainMenuIos()
{
    for (QVCommon::CFxSprite *sprite : m_sprites)
        delete sprite;
}

void MainMenuIos::Draw(QVCommon::Graphics *g)
{
    if (!g)
        return;
    // Stops before the last sprite. Adding 1 to the index, rather than taking 1 from the size,
    // keeps the unsigned size of an empty list from wrapping.
    for (size_t index = 0; index + 1 < m_sprites.size(); ++index)
        m_sprites[index]->Draw(g);
    MainMenuBase::Draw(g);
    m_sprites.back()->Draw(g);
}

void MainMenuIos::OnButtonPressed(int id)
{
    QVGame::CController *controller = QVGame::GetController();
    // Without a controller all buttons do nothing, also the two that need only the platform
    // services.
    if (!controller)
        return;
    switch (id) {
    case kPlay:
        StartOrAskForChapter(L"ChapterSE");
        break;
    case kOptions:
        controller->ShowOptions();
        break;
    case kAchievements:
        controller->ShowAchievements();
        break;
    case kPlayer:
        controller->ShowProfiles();
        break;
    case kExtras:
        controller->ShowExtras();
        break;
    case kMoreGames:
        if (QVGame::CThirdPartySdkManager *sdks = Sdks())
            sdks->CallMethod(kFirstMobile, kMethodMoreGames, 0, 0, std::wstring(), 0, 0);
        break;
    case kPublisher:
        if (QVGame::CThirdPartySdkManager *sdks = Sdks()) {
            // Both systems get a call, each with its own method number. If the first service
            // cannot be had, the second is still called.
            if (QVGame::CThirdPartySdkBase *first = sdks->GetOrCreateSdk(kFirstMobile))
                first->CallMethod(kMethodPublisher, 0, 0, std::wstring(), 0, 0);
            sdks->CallMethod(kSecondMobile, kMethodPublisherSecond, 0, 0, std::wstring(), 0, 0);
        }
        break;
    case kRate:
        controller->ShowRating();
        break;
    default:
        break;
    }
}

} // namespace Game
