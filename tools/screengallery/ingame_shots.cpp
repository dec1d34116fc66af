#include "tools/screengallery/shots.h"

#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/scene/CObject.h"
#include "game/play/guide/GuideDialog.h"
#include "game/play/map/CMapScene.h"
#include "game/play/map/MapDialog.h"

namespace gallery {

namespace {

// The map's tooltip waits 200 ms and grows for 500 ms.
constexpr int kMapTooltipGrownMs = 900;
// The legend rises 20 px an update over its 315 px.
constexpr int kLegendUpMs = 800;
// A picture of the guide enlarges in half a second.
constexpr int kZoomedMs = 700;

Game::GuideDialog *OpenGuide(GalleryApp &app)
{
    QVGame::CGameContainer *container = InScene(app, L"S_1_BARN");
    if (!container)
        return nullptr;
    container->ShowGuide();
    app.Step(kDialogShownMs);
    return dynamic_cast<Game::GuideDialog *>(QVGame::GetStage()->FindActorWidget(L"Guide"));
}

int ShowGuideContents(GalleryApp &app)
{
    Game::GuideDialog *guide = OpenGuide(app);
    if (!guide)
        return -1;
    guide->OnButtonPressed(Game::GuideDialog::kContents);
    return kDialogShownMs;
}

int ShowGuidePictureZoomed(GalleryApp &app)
{
    Game::GuideDialog *guide = OpenGuide(app);
    if (!guide)
        return -1;
    // The guide keeps its page in the player's save; the first page is shown.
    guide->SetCurrentPage(0);
    guide->ShowPage();
    if (!guide->GetPicture(1))
        return -1;
    const QVCommon::Rect picture = guide->GetPictureRect(1);
    guide->MouseUp(picture.x + picture.width / 2, picture.y + picture.height / 2, 1, 1);
    return kZoomedMs;
}

// The pointer onto a marker where the map draws it.
void PointAt(Game::MapDialog *map, const QVCommon::Point &onMap)
{
    const QVCommon::Point at = map->MapToScreen(onMap);
    map->MouseMove(at.x, at.y);
    map->MouseMove(at.x + 1, at.y);
}

int ShowMapTooltip(GalleryApp &app)
{
    Game::MapDialog *map = OpenWorldMap(app, {L"S_11_TREE_ARCH", L"S_8_BOAT"});
    Game::CMapScene *tree = map ? map->FindMarker(L"S_11_TREE_ARCH") : nullptr;
    if (!tree)
        return -1;
    PointAt(map, tree->GetCentre());
    return kMapTooltipGrownMs;
}

int ShowMapLegend(GalleryApp &app)
{
    Game::MapDialog *map = OpenWorldMap(app, {L"S_15_STREET", L"S_16_BOULEVAR"});
    if (!map)
        return -1;
    const QVCommon::Rect box = map->GetCheckBoxRect();
    map->MouseMove(box.x + 10, static_cast<int>(map->GetLegendCollapsedY()) + 20);
    return kLegendUpMs;
}

int ShowMapLocked(GalleryApp &app)
{
    Game::MapDialog *map = OpenWorldMap(app, {L"S_1_BARN", L"S_2_STREET"});
    Game::CMapScene *barn = map ? map->FindMarker(L"S_1_BARN") : nullptr;
    if (!barn)
        return -1;
    const std::wstring scene = L"S_1_BARN";
    map->SendMessage(8, 4, Game::MapDialog::kSceneLock, 0, &scene, nullptr);
    PointAt(map, barn->GetCentre());
    const QVCommon::Point at = map->MapToScreen(barn->GetCentre());
    map->MouseDown(at.x, at.y, 1, 1);
    map->MouseUp(at.x, at.y, 1, 1);
    return kDialogShownMs;
}

// In the street, with the ways on to the clock tower open and every hint
// but the tower's done: the tower lies two scenes away.
int ShowHintTeleport(GalleryApp &app)
{
    QVGame::CGameContainer *container = InScene(app, L"S_1_BARN");
    if (!container)
        return -1;
    for (const wchar_t *scene : {L"S_2_STREET", L"S_4_GATE_TOWER", L"S_5_TOWER", L"S_2_STREET"})
        container->ChangeScene(scene, nullptr, nullptr, nullptr);
    for (const wchar_t *exit : {L"S_2_STREET.exit_gate", L"S_4_GATE_TOWER.exit_tower"}) {
        if (QVGame::CObject *object = container->FindObject(exit))
            object->SetEnabled(true);
    }
    QVGame::CHintCache *cache = container->GetHintCache();
    for (const auto &[scene, target] : cache->GetTargetsByScene()) {
        if (scene != L"S_5_TOWER")
            cache->RemoveSceneTargets(scene);
    }
    app.Step(kSceneSettledMs);
    container->UseHint();
    return QVGame::GetStage()->GetTopName() == L"HintTeleport" ? kDialogShownMs : -1;
}

} // namespace

Game::MapDialog *OpenWorldMap(GalleryApp &app, std::initializer_list<const wchar_t *> scenes)
{
    QVGame::CGameContainer *container = InScene(app, *scenes.begin());
    if (!container)
        return nullptr;
    for (const wchar_t *scene : scenes)
        container->ChangeScene(scene, nullptr, nullptr, nullptr);
    app.Step(kSceneSettledMs);
    auto *map = dynamic_cast<Game::MapDialog *>(container->GetMapDialog());
    if (!map)
        return nullptr;
    // Straight onto the stage: the first scenes' exits are still shut, which
    // keeps the map button from opening it.
    QVGame::GetStage()->PushActor(L"Map", map, nullptr, false, 0);
    app.Step(kDialogShownMs);
    return map;
}

std::vector<Shot> InGameShots()
{
    return {
        {"guide_contents", L"Guide", ShowGuideContents},
        {"guide_page_zoomed", L"Guide", ShowGuidePictureZoomed},
        {"map_demo", L"Map", [](GalleryApp &app) { return OpenWorldMap(app, {L"S_1_BARN"}) ? kDialogShownMs : -1; }},
        {"map_se_1_tooltip", L"Map", ShowMapTooltip},
        {"map_se_2_legend_up", L"Map", ShowMapLegend},
        {"map_locked_message", L"Map", ShowMapLocked},
        {"hint_teleport", L"HintTeleport", ShowHintTeleport},
    };
}

} // namespace gallery
