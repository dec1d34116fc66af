#include "tools/screengallery/shots.h"

#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/CController.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/game/play/CGameContainer.h"

#include <string_view>

namespace gallery {

namespace {

// A caption slides down in half a second.
constexpr int kCaptionShownMs = 600;
// The item window fades in over half a second.
constexpr int kItemWindowShownMs = 600;
// Half of a found object's take time of 1.5 s.
constexpr int kHalfTakeMs = 750;
// A glint waits up to 4 s, then flares up over 1.5 s.

// A close-up of the barn, grown to full size.
int ShowCloseUp(GalleryApp &app, const wchar_t *closeUp)
{
    QVGame::CGameContainer *container = InScene(app, L"S_1_BARN");
    if (!container || !container->ChangeScene(closeUp, nullptr, nullptr, nullptr))
        return -1;
    return kSceneSettledMs;
}

// A caption whose key names the bar's portrait.
int ShowMessageBar(GalleryApp &app)
{
    QVGame::CGameContainer *container = InScene(app, L"S_1_BARN");
    if (!container || !container->GetMessageBar())
        return -1;
    container->GetMessageBar()->ShowText(L"IMAGE_UI_BBT_SPIRIT2");
    return kCaptionShownMs;
}

// The rune taken in the ruler's close-up.
int ShowItemWindow(GalleryApp &app)
{
    if (ShowCloseUp(app, L"S_1_BARN_RULER") < 0)
        return -1;
    app.Step(kSceneSettledMs);
    QVGame::CGameContainer *container = QVGame::GetController()->GetGameContainer();
    return container->ExecuteAction(L"S_1_BARN_RULER.rune_1.take") ? kItemWindowShownMs : -1;
}

// The tent's list of things to find, one coin found half a take ago.
int ShowTakeEffect(GalleryApp &app)
{
    QVGame::CGameContainer *container = InScene(app, L"S_12_TENT");
    if (!container || !container->ExecuteAction(L"S_12_TENT.chest.open"))
        return -1;
    // The list (and what it takes) is drawn with the HUD.
    container->ShowHud(true, 0);
    app.Step(kSceneSettledMs);
    return container->ExecuteAction(L"S_12_TENT.coin_2.found") ? kHalfTakeMs : -1;
}

} // namespace

QVGame::CGameContainer *InScene(GalleryApp &app, const wchar_t *scene, int difficulty)
{
    // The game covers the menu at once: no need to let the menu settle.
    QVGame::CController *controller = WithPlayer(app);
    if (!controller)
        return nullptr;
    const bool bonus = std::wstring_view(scene).starts_with(L"CE_");
    controller->StartChapter(bonus ? L"ChapterCE" : L"ChapterSE", true, difficulty);
    controller->ShowGame(false, true);
    QVGame::CGameContainer *container = controller->GetGameContainer();
    if (!container || !container->ChangeScene(scene, nullptr, nullptr, nullptr))
        return nullptr;
    app.Step(kSceneSettledMs);
    return container;
}

std::vector<Shot> PlayShots()
{
    return {
        {"message_bar_portrait", L"Game", ShowMessageBar},
        {"item_window", L"Game", ShowItemWindow},
        {"closeup_frame", L"Game", [](GalleryApp &app) { return ShowCloseUp(app, L"S_1_BARN_RULER"); }},
        {"closeup_button", L"Game", [](GalleryApp &app) { return ShowCloseUp(app, L"S_1_BARN_GOAT"); }},
        {"take_effect", L"Game", ShowTakeEffect},
    };
}

} // namespace gallery
