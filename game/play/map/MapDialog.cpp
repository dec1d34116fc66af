/*
 * Runs the world map window: it picks a map file by the story's progress, builds the markers from
 * it, and handles their drawing, pointer input, messages and saving. ChooseMapFile readies a map,
 * and OnSceneEntered, OnAddedToManager and Load make sure it has run before they touch the
 * markers. m_bonus, m_firstPart and m_secondPart decide the file; when a part flag changes during
 * play, Reload carries the markers' flags to the new file through a temporary save. Map and
 * markers are drawn under m_transform, while legend, arrows, buttons and tooltips stay in screen
 * coordinates.
 */
#include "game/play/map/MapDialog.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/CGameMode.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "game/play/element_files.h"
#include "game/play/map/CMapScene.h"
#include "game/play/map/map_names.h"
#include "game/play/picture_sprites.h"
#include "game/play/screen_area.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace Game {

namespace {

const char *const kMapReader = "Map";
constexpr int kModeWithoutHintBox = 3;
constexpr int kAdditiveDrawing = 1;
// The third map's places whose second pictures follow the story.
constexpr size_t kTentMarker = 3;
constexpr size_t kGateMarker = 5;
const QVCommon::Point kDoorAt(821, 121);
// The map file's attribute names, made once rather than at every look-up.
const std::wstring kBackImageKey = L"BackImage";
const std::wstring kTargetSceneKey = L"TargetSceneName";
const std::wstring kTargetRegionKey = L"TargetRegionName";
const std::wstring kCentreKey = L"CenterLocation";
const std::wstring kThumbImageKey = L"ThumbImage";
const std::wstring kHighlightLocationKey = L"HighlightLocation";
const std::wstring kHighlightImageKey = L"HighlightImage";
const std::wstring kCloudImageKey = L"Image";
const std::wstring kCloudLocationKey = L"Location";
const std::wstring kCloudMethodKey = L"Method";

// One map's file with its caption picture, the caption's place on the map and the legend's layout:
// 0 puts the legend at x 700, 1 at x 170.
struct MapChoice {
    const wchar_t *file;
    const wchar_t *caption;
    QVCommon::Point captionAt;
    int layout;
};

const MapChoice kBonusMap{L"map_ce.xml", L"IMAGE_MAP_CE_CAPTION", {123, 19}, 0};
const MapChoice kFirstPartMap{L"map_demo.xml", L"IMAGE_MAP_DM_CAPTION", {413, 0}, 0};
const MapChoice kThirdPartMap{L"map_se_2.xml", L"IMAGE_MAP_SE_2_CAPTION", {301, 5}, 1};
const MapChoice kSecondPartMap{L"map_se_1.xml", L"IMAGE_MAP_SE_1_CAPTION", {230, 28}, 0};

struct LegendLabelLayout {
    const wchar_t *cacheName;
    const wchar_t *textId;
    int width, height;
    QVCommon::Color colour;
    int align;
    float scale;
    QVCommon::Point offset;
};

const QVCommon::Color kLegendText(0, 0, 0, 255);
// The offsets count from the legend's top-left corner. The check box label must stay last, as
// ChooseMapFile moves the last label for layout 0, to (120, 328) instead of (110, 325).
const LegendLabelLayout kLegendLabels[] = {
    {L"txt_legend_header", L"STR_MAP_LEGEND_HEADER", 290, 41, kLegendText, 0, 1.0f, {55, 12}},
    {L"txt_legend_hint", L"STR_MAP_LEGEND_EXCLAMATION", 250, 37, kLegendText, -1, 0.8f, {105, 76}},
    {L"txt_legend_quest", L"STR_MAP_LEGEND_QUEST", 250, 37, kLegendText, -1, 0.8f, {105, 119}},
    {L"txt_legend_cross", L"STR_MAP_LEGEND_CROSS", 250, 37, kLegendText, -1, 0.8f, {105, 165}},
    {L"txt_legend_point", L"STR_MAP_LEGEND_POINT", 250, 37, kLegendText, -1, 0.8f, {105, 202}},
    {L"txt_legend_lock", L"STR_MAP_LEGEND_LOCK", 250, 37, kLegendText, -1, 0.8f, {105, 247}},
    {L"txt_legend_checkbox", L"STR_MAP_CHECKBOX", 234, 37, QVCommon::Color(251, 229, 109, 255), -1, 0.8f, {110, 325}},
};
const QVCommon::Point kCheckLabelLayout0(120, 328);
const QVCommon::Point kHoverOffsetLayout0(42, 317);
const QVCommon::Point kCheckOffsetLayout0(57, 333);

// A missing object, or one without a current state, counts as not visible.
bool StateVisible(QVGame::CGameContainer *container, const std::wstring &path)
{
    QVGame::CObject *object = container->FindObject(path);
    QVGame::CObjectState *state = object ? object->GetCurrentState() : nullptr;
    return state && state->IsVisible();
}

} // namespace

struct MapDialog::LegendLabel {
    std::unique_ptr<QVCommon::UILabel> label;
    QVCommon::Point offset;
};

// m_look starts empty and is filled by StartMapRead before a marker is made. The legend's labels
// are built once and kept through map changes.
MapDialog::MapDialog(QVGame::IGameDialogListener *listener)
    : MapDialogBase(listener), m_look(std::make_unique<MapMarkerLook>()),
      m_legendBack(LoadedPicture(L"IMAGE_MAP_LEGEND_BACK")), m_legendHover(LoadedPicture(L"IMAGE_MAP_LEGEND_HOVER")),
      m_checkOn(LoadedPicture(L"IMAGE_MAP_CHECK")), m_checkOff(LoadedPicture(L"IMAGE_MAP_CHECK_OFF"))
{
    for (const LegendLabelLayout &row : kLegendLabels) {
        auto entry = std::make_unique<LegendLabel>();
        entry->label = std::make_unique<QVCommon::UILabel>(row.cacheName, L"FONT_DEFAULT", row.width, row.height,
                                                           false);
        entry->label->SetText(QVGame::GetLocalText(row.textId));
        entry->label->SetColor(row.colour);
        entry->label->SetHorizontalAlign(row.align);
        entry->label->SetVerticalAlign(0);
        entry->label->SetScale(row.scale);
        entry->offset = row.offset;
        m_legendLabels.push_back(std::move(entry));
    }
    const QVCommon::Rect visible = VisibleArea();
    // These are starting places only: StartArrowLoops sends arrow 0 to the right side and arrow 1
    // to the left when the window is added.
    for (size_t i = 0; i < m_arrows.size(); ++i) {
        m_arrows[i] = std::make_unique<QVCommon::CFxSprite>(i == 0 ? L"IMAGE_MAP_ARROW_1" : L"IMAGE_MAP_ARROW_2", false);
        m_arrows[i]->SetScale(0.5f, 0.5f);
        m_arrows[i]->SetPosition(visible.width / 2, i == 0 ? 20 : 680);
    }
    m_transform.Reset();
}

// The map picture and the caption are raw pointers, so the members' own destruction would not
// unload them.
MapDialog::~MapDialog()
{
    DropMap();
}

CMapScene *MapDialog::FindMarker(const std::wstring &sceneId) const
{
    for (const auto &marker : m_markers) {
        if (marker->GetSceneId() == sceneId)
            return marker.get();
    }
    return nullptr;
}

bool MapDialog::IsSeen(const std::wstring &sceneId) const
{
    return std::find(m_seen.begin(), m_seen.end(), sceneId) != m_seen.end();
}

// The order of the tests matters: the bonus flag wins over both part flags, and m_firstPart over
// m_secondPart. With none set the answer is map_se_1.xml; m_secondPart alone gives map_se_2.xml.
std::wstring MapDialog::MapFileForFlags() const
{
    if (m_bonus)
        return kBonusMap.file;
    if (m_firstPart)
        return kFirstPartMap.file;
    return m_secondPart ? kThirdPartMap.file : kSecondPartMap.file;
}

// A new container puts the flags back to the first part. A map already read stays until
// ChooseMapFile next compares the file names.
void MapDialog::SetGameContainer(QVGame::CGameContainer *container)
{
    MapDialogBase::SetGameContainer(container);
    m_firstPart = true;
    m_secondPart = false;
}

// The pointers are cleared after unloading because this runs again at the next map change and in
// the destructor, which would otherwise unload the same picture twice. Clearing m_mapChosen makes
// the next ChooseMapFile read a file even when its name is unchanged.
void MapDialog::DropMap()
{
    m_markers.clear();
    m_door.reset();
    QVCommon::UnloadControlSprite(m_mapPicture);
    QVCommon::UnloadControlSprite(m_caption);
    m_mapPicture = nullptr;
    m_caption = nullptr;
    m_mapChosen = false;
}

void MapDialog::ChooseMapFile()
{
    const QVCommon::Rect visible = VisibleArea();
    // Worked out on each call, even when the map stays, so that it follows a changed visible area.
    // A width of 1360 or more gives scale 1 and no shift; 1020 gives 0.75 and a shift of 512.25 -
    // 683 = -170.75. The height scales on its own: 600 of 800 gives 0.75.
    const float s = std::min(static_cast<float>(visible.width) / 1360.0f, 1.0f);
    m_transform.Reset();
    m_transform.Translate(683.0f * s - 683.0f, 0.0f);
    m_transform.Scale(s, static_cast<float>(visible.height) / 800.0f);
    // A loaded game may ask for another file than the one read first.
    if (m_mapChosen && m_mapFile == MapFileForFlags())
        return;
    DropMap();
    // Any chapter but ChapterSE counts as bonus; without a container the main story's maps are
    // used.
    m_bonus = m_container && m_container->GetChapter() != L"ChapterSE";
    const MapChoice *choice = &kSecondPartMap;
    if (m_bonus) {
        choice = &kBonusMap;
        m_firstPart = false;
    } else if (m_firstPart) {
        choice = &kFirstPartMap;
    } else if (m_secondPart) {
        choice = &kThirdPartMap;
    }
    m_mapFile = choice->file;
    // This must come before the map picture is loaded, as reading the file sets m_backImage.
    ReadMapFile(GamePropertyPath(m_mapFile));
    m_mapPicture = LoadedPicture(m_backImage);
    m_caption = LoadedPicture(choice->caption);
    m_captionAt = choice->captionAt;
    m_layout = choice->layout;
    m_legendX = m_layout == 0 ? 700 : 170;
    // At a visible height of 800 the legend rests at y 735 and rises as far as 420.
    m_legendCollapsedY = static_cast<float>(visible.height - 65);
    m_legendExpandedY = static_cast<float>(visible.height - 380);
    m_legendY = m_legendCollapsedY;
    if (m_layout == 0) {
        m_hoverOffset = kHoverOffsetLayout0;
        m_checkOffset = kCheckOffsetLayout0;
        m_legendLabels.back()->offset = kCheckLabelLayout0;
    }
    m_mapChosen = true;
}

// The markers keep a reference to *m_look, so the look is assigned in place, not replaced by a new
// object. It has to be filled before the first marker is read, and the old markers go first.
void MapDialog::StartMapRead()
{
    m_markers.clear();
    *m_look = MapMarkerLook::Load();
}

void MapDialog::ReadMapFile(const std::wstring &path)
{
    StartMapRead();
    VisitStartElements(path, kMapReader, [this](const QVCommon::XMLElement &element) { ReadMapElement(element); });
}

// Builds the markers just as ReadMapFile does, from map data already in memory.
void MapDialog::ReadMapBytes(const unsigned char *bytes, size_t count)
{
    StartMapRead();
    VisitStartElements(bytes, count, kMapReader,
                       [this](const QVCommon::XMLElement &element) { ReadMapElement(element); });
}

// The order of the calls matters. A Cloud goes to the RegionScene read last and is dropped when
// there is none yet, and a marker's position in the list is the index that kTentMarker,
// kGateMarker and the limit on drawn markers rely on.
void MapDialog::ReadMapElement(const QVCommon::XMLElement &element)
{
    if (element.name == L"Map") {
        m_backImage = element.GetAttributeText(kBackImageKey);
    } else if (element.name == L"RegionScene") {
        std::wstring scene = element.GetAttributeText(kTargetSceneKey);
        // Worked out before the marker is made, since the scene name is moved into it.
        std::wstring nameKey = LocationNameKey(scene, m_bonus);
        auto marker = std::make_unique<CMapScene>(
            this, std::move(nameKey), std::move(scene), element.GetAttributeText(kTargetRegionKey),
            QVCommon::StringToPoint(element.GetAttributeText(kCentreKey)), element.GetAttributeText(kThumbImageKey),
            QVCommon::StringToPoint(element.GetAttributeText(kHighlightLocationKey)),
            element.GetAttributeText(kHighlightImageKey), *m_look);
        // The reference points into the marker itself, which stays where it is when its pointer is
        // moved into the list.
        const std::wstring &sceneId = marker->GetSceneId();
        if (sceneId == L"S_14_GATE") {
            marker->SetAlternateHighlight(L"IMAGE_MAP_SE_1_SELECTION_14_2");
            // The door exists only on a map that lists this scene, so the code that uses m_door
            // checks it for null.
            m_door = std::make_unique<QVCommon::CFxSprite>(L"IMAGE_MAP_SE_1_DOOR", false);
            m_door->SetPosition(kDoorAt.x, kDoorAt.y);
        } else if (sceneId == L"S_12_TENT") {
            marker->SetAlternateThumbnail(L"IMAGE_MAP_SE_1_12_2");
        } else if (sceneId == L"S_16_BOULEVAR") {
            marker->SetAlternateHighlight(L"IMAGE_MAP_SE_2_SELECTION_16_2");
        } else if (sceneId == L"S_21_AREA") {
            marker->SetAlternateHighlight(L"IMAGE_MAP_SE_2_SELECTION_21_2");
        }
        m_markers.push_back(std::move(marker));
    } else if (element.name == L"Cloud" && !m_markers.empty()) {
        m_markers.back()->AddCloud(element.GetAttributeText(kCloudImageKey),
                                   QVCommon::StringToPoint(element.GetAttributeText(kCloudLocationKey)),
                                   element.GetAttributeText(kCloudMethodKey));
    }
}

// The new part flags must be set before the call: Save writes them to the temporary node and
// ChooseMapFile picks the file by them. Markers are matched by scene name, so places on both maps
// keep their flags, and places only on the new map start as fresh markers. Load calls
// ChooseMapFile again, which then only redoes the transform because the file already matches.
void MapDialog::Reload()
{
    QVCommon::CDataContainer root(L"Root");
    Save(&root);
    DropMap();
    ChooseMapFile();
    Load(&root);
}

void MapDialog::OnSceneEntered(const std::wstring &scene)
{
    if (!m_mapChosen)
        ChooseMapFile();
    // The main story's maps only move forward here. Number 9 on the first map clears m_firstPart
    // and brings map_se_1.xml; number 16 sets m_secondPart as well and goes straight to
    // map_se_2.xml, and the second test then fails.
    if (!m_bonus) {
        const int number = SceneNumber(scene);
        if (number >= 15 && !m_secondPart) {
            m_firstPart = false;
            m_secondPart = true;
            Reload();
        }
        if (number >= 8 && !m_secondPart && m_firstPart) {
            m_firstPart = false;
            Reload();
        }
    }
    // These two scenes switch the map by name, whatever SceneNumber gave. If the tests above have
    // already switched it, the flags keep it from being reloaded again.
    if (m_firstPart && scene == L"S_8_BOAT") {
        m_firstPart = false;
        Reload();
    }
    if (!m_secondPart && scene == L"S_15_STREET") {
        m_firstPart = false;
        m_secondPart = true;
        Reload();
    }
    // This has to follow the reloads, which replace the markers. A closed marker is not opened,
    // but its scene is still noted as seen, and only once.
    for (const auto &marker : m_markers) {
        if (marker->GetSceneId() != scene || (marker->opened && !marker->closed))
            continue;
        if (!marker->closed)
            marker->opened = true;
        if (!IsSeen(scene))
            m_seen.push_back(scene);
    }
}

// Inactive places get no hint. DrawHintIcon relies on this, as it does not test opened itself.
void MapDialog::MarkHint(const std::wstring &sceneId)
{
    for (const auto &marker : m_markers) {
        if (marker->IsActive() && marker->GetSceneId() == sceneId) {
            marker->hint = true;
            return;
        }
    }
}

// Clearing owl takes the ring off that place's marker. An empty name changes nothing, nor does a
// call when no marker has owl set.
void MapDialog::OnOwlFound(const std::wstring &sceneId)
{
    if (sceneId.empty() ||
        std::none_of(m_markers.begin(), m_markers.end(), [](const auto &marker) { return marker->owl; }))
        return;
    for (const auto &marker : m_markers) {
        if (marker->GetSceneId() == sceneId)
            marker->owl = false;
    }
}

void MapDialog::StartArrowLoops()
{
    int left = 0, top = 0, right = 0, bottom = 0;
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
        application->GetScreenMargins(&left, &top, &right, &bottom);
    // Each row holds two points 20 apart, and the arrow runs back and forth between them. Without
    // margins the right arrow swings between x 1250 and 1270 and the left one between 10 and 30;
    // with no application the margins stay 0.
    const float ends[2][4] = {{1250.0f - right, 380.0f, 1270.0f - right, 380.0f},
                              {left + 10.0f, 380.0f, left + 30.0f, 380.0f}};
    for (size_t i = 0; i < m_arrows.size(); ++i) {
        auto *loop = new QVCommon::FxSpriteActionLoop(0);
        loop->AddAction(new QVCommon::FxSpriteActionMoveTo(ends[i][0], ends[i][1], kArrowMoveMs, false));
        loop->AddAction(new QVCommon::FxSpriteActionMoveTo(ends[i][2], ends[i][3], kArrowMoveMs, false));
        m_arrows[i]->RunAction(loop);
    }
}

void MapDialog::OnAddedToManager()
{
    CGameDialogBase::OnAddedToManager();
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(QVGame::CursorImplBase::kPointer);
    ChooseMapFile();
    QVGame::CScene *main = m_container ? m_container->GetActiveScenes().GetMain() : nullptr;
    for (const auto &marker : m_markers) {
        if (main && marker->GetSceneId() == main->GetName() && !marker->closed)
            marker->opened = true;
        // Old hints are cleared before the container is asked again below, so a hint that no
        // longer applies does not stay on an opened place.
        if (marker->opened)
            marker->hint = false;
    }
    // With the three flags clear the map is map_se_1.xml, and two of its places follow the story.
    // A visible torch shows the door and keeps the usual highlight; otherwise the door is fully
    // transparent and the second highlight is used. The size checks cover a file with fewer
    // places.
    if (m_container && !m_bonus && !m_firstPart && !m_secondPart) {
        if (m_markers.size() > kTentMarker)
            m_markers[kTentMarker]->useAlternateThumbnail = StateVisible(m_container, L"S_12_TENT.dark");
        const bool torchLit = StateVisible(m_container, L"S_14_GATE.torch_r");
        if (m_door)
            m_door->SetAlpha(torchLit ? 1.0f : 0.0f);
        if (m_markers.size() > kGateMarker)
            m_markers[kGateMarker]->useAlternateHighlight = !torchLit;
    }
    if (m_container && m_container->GetGameModeParam(QVGame::CGameMode::kCommonHintAvailable) == 1) {
        std::set<std::wstring> scenes;
        m_container->GetHintScenes(scenes);
        for (const std::wstring &scene : scenes)
            MarkHint(scene);
    }
    if (QVCommon::UIButton *close = m_buttons.empty() ? nullptr : m_buttons[kClose]) {
        const QVCommon::Rect visible = VisibleArea();
        // Aligned to the right edge: in a visible area from x 0 and 1360 wide, a button 60 wide
        // goes to x 1300.
        close->SetPosition(visible.x + visible.width - close->GetWidth(), 0);
        close->SetState(QVCommon::UIButton::kNormal);
    }
    StartArrowLoops();
}

void MapDialog::UpdateArrowFlags()
{
    const QVCommon::Rect visible = VisibleArea();
    bool active[4] = {true, true, true, true};
    for (const auto &marker : m_markers) {
        if (!marker->IsActive())
            continue;
        const QVCommon::Point &c = marker->GetCentre();
        const bool conditions[4] = {c.y < 0, c.y > visible.height, c.x > visible.x + visible.width, c.x < 0};
        // A test succeeds only for a marker with a hint, and one that has succeeded is not run
        // again for later markers in this update.
        for (int test = 0; test < 4; ++test) {
            if (!active[test])
                continue;
            const bool success = conditions[test] && marker->hint;
            m_arrowShown[static_cast<size_t>(test % 2)] = success;
            if (success)
                active[test] = false;
        }
    }
}

void MapDialog::Update(int ms)
{
    MapDialogBase::Update(ms);
    for (const auto &arrow : m_arrows)
        arrow->Update(ms);
    for (const auto &marker : m_markers)
        marker->Update(ms);
    UpdateArrowFlags();
    // m_pointer is the place the pointer handlers stored last, so the legend goes on sliding while
    // the pointer rests. The steps are per update, not per millisecond. Since y grows downwards,
    // subtracting raises the legend, and the clamp stops it at its two ends.
    if (m_legendBack &&
        m_legendBack->HitTest(m_pointer.x - m_legendX, m_pointer.y - QVCommon::TruncateToInt(m_legendY), 1)) {
        m_legendHovered = true;
        m_legendY -= kLegendRise;
    } else {
        m_legendHovered = false;
        m_legendY += kLegendFall;
    }
    m_legendY = std::clamp(m_legendY, m_legendExpandedY, m_legendCollapsedY);
    // Checked on each update, so the button is hidden again if something else has shown it.
    if (m_buttons.size() > kZoomOut && m_buttons[kZoomOut] && m_buttons[kZoomOut]->state != QVCommon::UIButton::kHidden)
        m_buttons[kZoomOut]->SetState(QVCommon::UIButton::kHidden);
}

// The bonus map draws all its markers, the others at most kMainStoryMarkers. Markers past that
// limit are still updated and saved.
size_t MapDialog::DrawnMarkerCount() const
{
    return m_bonus ? m_markers.size() : std::min(m_markers.size(), static_cast<size_t>(kMainStoryMarkers));
}

void MapDialog::Draw(QVCommon::Graphics *g)
{
    // Drawing up to PopTransform is in map coordinates, and what follows is in screen coordinates,
    // so a call moved across that line would land in another place.
    g->PushTransform(&m_transform);
    if (m_mapPicture) {
        g->SetColorizeImages(true);
        g->SetColor(QVCommon::Color(255, 255, 255, m_alpha));
        m_mapPicture->DrawXY(g, 0, 0);
        g->SetColorizeImages(false);
    }
    if (!m_bonus && m_door)
        m_door->DrawWithAlpha(g, true, GetVisibility());
    const size_t drawn = DrawnMarkerCount();
    // Each kind of mark has its own pass over the markers, so one marker's highlight cannot cover
    // a neighbour's icon.
    for (size_t i = 0; i < drawn; ++i)
        m_markers[i]->DrawHighlight(g, m_alpha);
    for (size_t i = 0; i < drawn; ++i)
        m_markers[i]->DrawIcon(g, m_alpha);
    for (size_t i = 0; i < drawn; ++i)
        m_markers[i]->DrawHintIcon(g, m_alpha, m_hintsShown);
    for (size_t i = 0; i < std::min(m_markers.size(), static_cast<size_t>(kMainStoryMarkers)); ++i)
        m_markers[i]->DrawQuestion(g, m_alpha);
    if (m_caption) {
        g->SetColorizeImages(true);
        g->SetColor(QVCommon::Color(255, 255, 255, m_alpha));
        m_caption->DrawXY(g, m_captionAt.x, m_captionAt.y);
        g->SetColorizeImages(false);
    }
    g->PopTransform();
    DrawLegend(g);
    for (size_t i = 0; i < m_arrows.size(); ++i) {
        if (m_arrowShown[i])
            m_arrows[i]->DrawWithAlpha(g, true, GetVisibility());
    }
    DrawButtons(g);
    // The tooltips wait until the transform is off, since GetTooltipRect already gives screen
    // coordinates, and come after the buttons so that the pictures lie over them.
    for (size_t i = 0; i < drawn; ++i)
        m_markers[i]->DrawTooltip(g, m_alpha);
    if (m_state == kShown && m_captionBar)
        m_captionBar->Draw(g);
}

void MapDialog::DrawLegend(QVCommon::Graphics *g)
{
    const int x = m_legendX;
    const int y = static_cast<int>(std::lround(m_legendY));
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, m_alpha));
    if (m_legendBack)
        m_legendBack->DrawXY(g, x, y);
    g->SetColorizeImages(false);
    // The labels are drawn with colourising off and get the window's fade through GetVisibility;
    // colourising comes back on for the check box pictures, which fade by m_alpha.
    for (const auto &entry : m_legendLabels)
        entry->label->Draw(g, x + entry->offset.x, y + entry->offset.y, GetVisibility(), true);
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, m_alpha));
    // The additive mode is set for the hover picture alone and put back to 0 before the check mark
    // is drawn.
    if (m_checkHovered && m_legendHover) {
        g->SetDrawMode(kAdditiveDrawing);
        m_legendHover->DrawXY(g, x + m_hoverOffset.x, y + m_hoverOffset.y);
        g->SetDrawMode(0);
    }
    if (QVCommon::CSpriteImage *check = m_hintsShown ? m_checkOn : m_checkOff)
        check->DrawXY(g, x + m_checkOffset.x, y + m_checkOffset.y);
    g->SetColorizeImages(false);
}

// The box slides with the legend, and y is rounded as in DrawLegend so that the tested box is the
// drawn one. Without the hover picture its size is 0, and InCheckBox is then false for every
// point.
QVCommon::Rect MapDialog::GetCheckBoxRect() const
{
    const int x = m_legendX + m_hoverOffset.x;
    const int y = static_cast<int>(std::lround(m_legendY)) + m_hoverOffset.y;
    return m_legendHover ? QVCommon::Rect(x, y, m_legendHover->GetWidth(), m_legendHover->GetHeight())
                         : QVCommon::Rect(x, y, 0, 0);
}

// The right and bottom edges lie outside: a box at x 742 and 30 wide takes x from 742 to 771.
bool MapDialog::InCheckBox(int x, int y) const
{
    const QVCommon::Rect box = GetCheckBoxRect();
    return x >= box.x && y >= box.y && x < box.x + box.width && y < box.y + box.height;
}

// An arrow that is not shown does not count, although its movement goes on.
bool MapDialog::OnShownArrow(int x, int y)
{
    for (size_t i = 0; i < m_arrows.size(); ++i) {
        if (m_arrowShown[i] && m_arrows[i]->HitTest(x, y, 0))
            return true;
    }
    return false;
}

bool MapDialog::OnCloseButton(int x, int y)
{
    return !m_buttons.empty() && m_buttons[kClose] && m_buttons[kClose]->HitTest(x, y);
}

void MapDialog::EndAllHovers()
{
    for (const auto &marker : m_markers)
        marker->SetHovered(false);
}

// Leaves at most one marker hovered. Those whose centre is near enough are tried from the nearest
// outwards, and the first that HitTest accepts wins; without the sort, overlapping highlights
// would go to whichever place the file lists first. The stable sort keeps that file order for
// equal distances.
void MapDialog::HoverMarkers(int x, int y)
{
    const QVCommon::Point onMap = ScreenToMap(QVCommon::Point(x, y));
    std::vector<std::pair<long long, CMapScene *>> candidates;
    for (const auto &marker : m_markers) {
        const long long dx = static_cast<long long>(marker->GetCentre().x) - onMap.x;
        const long long dy = static_cast<long long>(marker->GetCentre().y) - onMap.y;
        // Squares are compared with a square, so no root is needed: 30 across and 40 down give
        // 2500. The wide type matters for far points, as 50000 squared no longer fits a 32-bit
        // int.
        const long long distance = dx * dx + dy * dy;
        if (distance <= kHoverRadiusSquared)
            candidates.emplace_back(distance, marker.get());
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    CMapScene *hit = nullptr;
    for (const auto &[distance, marker] : candidates) {
        if (marker->HitTest(x, y)) {
            hit = marker;
            break;
        }
    }
    if (hit)
        hit->SetHovered(true);
    for (const auto &marker : m_markers) {
        if (marker.get() != hit)
            marker->SetHovered(false);
    }
}

QVCommon::Point MapDialog::MapToScreen(const QVCommon::Point &onMap)
{
    // The window applies the engine matrix to y-up vertices: x moves by
    // element 12, y (down the screen) against element 13. The map is only
    // scaled and moved.
    const float *m = m_transform.GetEngineMatrix().m;
    const float x = m[0] * static_cast<float>(onMap.x) + m[12];
    // With m[5] = 0.5 and m[13] = -10, a map y of 100 gives 50 + 10 = 60 on the screen.
    const float y = m[5] * static_cast<float>(onMap.y) - m[13];
    return QVCommon::Point(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

// The inverse of MapToScreen: with m[5] = 0.5 and m[13] = -10, a screen y of 60 gives (60 - 10) /
// 0.5 = 100 again. Floor sends -0.5 to -1, where truncation alone would give 0 for points on both
// sides of the edge. A zero scale cannot be inverted, so the point comes back unchanged.
QVCommon::Point MapDialog::ScreenToMap(const QVCommon::Point &onScreen)
{
    const float *m = m_transform.GetEngineMatrix().m;
    if (m[0] == 0.0f || m[5] == 0.0f)
        return onScreen;
    const float x = (static_cast<float>(onScreen.x) - m[12]) / m[0];
    const float y = (static_cast<float>(onScreen.y) + m[13]) / m[5];
    return QVCommon::Point(QVCommon::TruncateToInt(std::floor(x)), QVCommon::TruncateToInt(std::floor(y)));
}

// Over the legend or a shown arrow the markers underneath lose their hover, so no tooltip comes up
// through them. m_legendHovered is the answer of the last Update, not of this pointer position.
void MapDialog::MouseMove(int px, int py)
{
    m_pointer = QVCommon::Point(px, py);
    if (m_legendHovered || OnShownArrow(px, py)) {
        EndAllHovers();
        m_checkHovered = InCheckBox(px, py);
    } else {
        HoverMarkers(px, py);
    }
    if (IsShown())
        CGameDialogBase::MouseMove(px, py);
}

// A press on the legend is dropped here and does not reach the base class. A press on the close
// button sets m_pressBlocked, which keeps m_pointer where it is during a drag. The point stored
// here is what MouseDrag and MouseUp measure the movement from.
void MapDialog::MouseDown(int px, int py, int button, int clicks)
{
    if (m_legendHovered)
        return;
    if (OnCloseButton(px, py))
        m_pressBlocked = true;
    m_press = QVCommon::Point(px, py);
    m_pressed = true;
    CGameDialogBase::MouseDown(px, py, button, clicks);
}

void MapDialog::MouseDrag(int px, int py)
{
    if (std::abs(px - m_press.x) > kDragSlop && std::abs(py - m_press.y) > kDragSlop)
        EndAllHovers();
    if (!m_pressBlocked)
        m_pointer = QVCommon::Point(px, py);
}

// The order of the returns decides who takes the release: a shown arrow first, then the check box,
// then the legend, and only then the markers. A release taken by one of the first three does not
// reach the base class. Over the close button the marker part is skipped and the base class gets
// the release.
void MapDialog::MouseUp(int px, int py, int button, int clicks)
{
    if (OnShownArrow(px, py))
        return;
    const bool onClose = OnCloseButton(px, py);
    if (!onClose) {
        // In this mode each release that gets here switches the hints off, and the check box
        // cannot turn them on.
        if (m_container && m_container->GetGameModeParam(QVGame::CGameMode::kModeId) == kModeWithoutHintBox) {
            m_hintsShown = false;
        } else if (InCheckBox(px, py)) {
            m_hintsShown = !m_hintsShown;
            return;
        }
        if (m_legendHovered)
            return;
        // Movement beyond kDragSlop on either axis makes a drag, and a drag does not click a place
        // unless the press was blocked.
        const bool drag = m_pressed && (std::abs(px - m_press.x) > kDragSlop || std::abs(py - m_press.y) > kDragSlop);
        if (!drag || m_pressBlocked) {
            // The places are asked in the file's order and the first hit takes the click, so one
            // release clicks at most one place.
            for (const auto &marker : m_markers) {
                if (marker->HitTest(m_pointer.x, m_pointer.y)) {
                    marker->Click();
                    break;
                }
            }
        }
        m_pressed = false;
    }
    if (m_captionBar)
        m_captionBar->SkipCaption();
    m_pressBlocked = false;
    CGameDialogBase::MouseUp(px, py, button, clicks);
}

void MapDialog::OnButtonPressed(int id)
{
    if (id == kClose)
        CloseWithFade();
}

void MapDialog::CloseWithFade()
{
    Close(false);
}

void MapDialog::SendMessage(int, int, int subtype, int value, const std::wstring *text,
                            QVCommon::ISendMessageResult *reply)
{
    // A null text becomes an empty string, so the cases below can use the argument without a check
    // of their own.
    const std::wstring argument = text ? *text : std::wstring();
    switch (subtype) {
    case kPressBlock:
        if (value == 0 || value == 1)
            m_pressBlocked = value == 1;
        break;
    case kOwlFound:
        OnOwlFound(argument);
        break;
    case kSceneLock:
        // The value runs against the flag: 0 locks the place and 1 unlocks it. Other values and
        // scenes without a marker change nothing.
        if (CMapScene *marker = (value == 0 || value == 1) ? FindMarker(argument) : nullptr)
            marker->locked = value == 0;
        break;
    case kSeenScenes:
        if (reply) {
            // The reply gets pointers to local strings that end with this block, so a receiver
            // must copy what it wants to keep.
            const std::wstring seen = QVCommon::ListToString(m_seen);
            const std::wstring empty;
            reply->OnMessageResult(4, kSeenScenes, 0, &empty, &seen);
        }
        break;
    case kCurrentScene:
        if (reply) {
            const std::wstring current = m_container ? m_container->GetCurrentSceneName() : std::wstring();
            reply->OnMessageResult(4, kCurrentScene, 0, &current, nullptr);
        }
        break;
    default:
        break;
    }
}

// The part flags are read first because ChooseMapFile picks the file by them, and the markers must
// exist before they can load their own flags. Missing keys mean the first part's map: demo reads
// as 1 and frozen as 0. A null node still readies a map by the present flags.
void MapDialog::Load(QVCommon::CDataContainer *node)
{
    if (node) {
        m_firstPart = node->GetInt(L"demo", 1) == 1;
        m_secondPart = node->GetInt(L"frozen", 0) == 1;
    }
    ChooseMapFile();
    QVCommon::CDataContainer *map = node ? node->GetContainer(L"Map") : nullptr;
    if (!map)
        return;
    for (const auto &marker : m_markers)
        marker->Load(map);
    m_hintsShown = node->GetInt(L"Hint", 0) == 1;
    if (const QVCommon::CDataContainer *seen = map->GetContainer(L"SeenScenes")) {
        // The list is replaced only when the save holds one. Save writes each scene as both key
        // and value, so the key alone is enough here.
        m_seen.clear();
        for (const auto &[scene, value] : seen->Strings())
            m_seen.push_back(scene);
    }
    SetLoaded(true);
}

// Saving also adds the active places to m_seen, so the list can grow here. The markers therefore
// have to be gone through before the list is written.
void MapDialog::Save(QVCommon::CDataContainer *node)
{
    QVCommon::CDataContainer *map = node->AddContainer(L"Map");
    for (const auto &marker : m_markers) {
        marker->Save(map);
        if (marker->IsActive() && !IsSeen(marker->GetSceneId()))
            m_seen.push_back(marker->GetSceneId());
    }
    QVCommon::CDataContainer *seen = map->AddContainer(L"SeenScenes");
    for (const std::wstring &scene : m_seen)
        seen->SetString(scene, scene);
    node->SetInt(L"Hint", m_hintsShown ? 1 : 0);
    node->SetInt(L"demo", m_firstPart ? 1 : 0);
    // Written only when set, as Load reads a missing key as 0.
    if (m_secondPart)
        node->SetInt(L"frozen", 1);
}

} // namespace Game
