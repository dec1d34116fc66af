/*
 * Keeps one marker of the map: its saved flags, its hover tooltip, its drawing and its click.
 * SetHovered starts a wait, Update turns the wait into a shown tooltip and lets it grow, and
 * HideTooltip takes it back when the hover ends. Highlight and icons are placed in map coordinates
 * but the tooltip on the screen, so HitTest and GetTooltipRect convert through the owner. A locked
 * marker still answers the pointer, but it neither travels nor shows a tooltip.
 */
#include "game/play/map/CMapScene.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/scene_sound.h"
#include "framework/game/scene/CScene.h"
#include "game/play/map/MapDialog.h"
#include "game/play/picture_sprites.h"
#include "game/play/screen_area.h"

#include <algorithm>
#include <utility>

namespace Game {

namespace {

const std::wstring kHoverSound = L"global_map_loc_toggle";
const std::wstring kClickSound = L"global_map_loc_click";
const std::wstring kLockedMessage = L"MSG_MAP_REGION_SCENE_LOCKED";
const QVCommon::Color kTooltipTextColor(0, 0, 0, 200);
// The flags' keys in the save, made once rather than at every read.
const std::wstring kActionShowedKey = L"ActionShowed";
const std::wstring kClosedKey = L"Closed";
const std::wstring kLockedKey = L"Locked";
const std::wstring kOpenedKey = L"Opened";
const std::wstring kOwlKey = L"Owl";

// Each caller switches colourising off again after its draw, so the alpha does not carry over to
// later pictures.
void ColouriseOn(QVCommon::Graphics *g, int alpha)
{
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, alpha));
}

// "1" reads as set; any other value as clear; a missing key as the default.
bool FlagFrom(const QVCommon::CDataContainer *node, const std::wstring &key, bool defaultValue)
{
    return node->GetInt(key, defaultValue ? 1 : 0) == 1;
}

} // namespace

MapMarkerLook MapMarkerLook::Load()
{
    MapMarkerLook look;
    look.cross = LoadedPicture(L"IMAGE_MAP_CROSS");
    look.quest = LoadedPicture(L"IMAGE_MAP_QUEST");
    look.hintIcon = LoadedPicture(L"IMAGE_MAP_HINT");
    look.thumbnailIcon = LoadedPicture(L"IMAGE_MAP_THUMBNAIL");
    look.ring = LoadedPicture(L"IMAGE_MAP_RING");
    look.lock = LoadedPicture(L"IMAGE_MAP_LOCK");
    look.font = QVCommon::GetControlFont(L"FONT_DEFAULT");
    look.caption = QVGame::GetLocalText(L"STR_HINT_TELEPORT");
    return look;
}

// m_locationName is looked up from the member m_nameKey, since the parameter has been moved from
// by then. This relies on m_nameKey being declared before m_locationName.
CMapScene::CMapScene(MapDialog *owner, std::wstring nameKey, std::wstring sceneId, std::wstring regionName,
                     const QVCommon::Point &centre, const std::wstring &thumbnailId,
                     const QVCommon::Point &highlightTopLeft, const std::wstring &highlightId,
                     const MapMarkerLook &look)
    : m_owner(owner), m_nameKey(std::move(nameKey)), m_locationName(QVGame::GetLocalText(m_nameKey)),
      m_sceneId(std::move(sceneId)), m_regionName(std::move(regionName)), m_centre(centre),
      m_thumbnail(LoadedPicture(thumbnailId)), m_highlight(LoadedPicture(highlightId)),
      m_highlightTopLeft(highlightTopLeft), m_look(look)
{
}

CMapScene::~CMapScene() = default;

// The two lists run in step: m_cloudMethods[i] belongs to m_clouds[i].
void CMapScene::AddCloud(const std::wstring &imageId, const QVCommon::Point &location, const std::wstring &method)
{
    auto cloud = std::make_unique<QVCommon::CFxSprite>(imageId, false);
    cloud->SetPosition(location.x, location.y);
    m_clouds.push_back(std::move(cloud));
    m_cloudMethods.push_back(method);
}

void CMapScene::SetAlternateHighlight(const std::wstring &imageId)
{
    m_alternateHighlight = LoadedPicture(imageId);
}

void CMapScene::SetAlternateThumbnail(const std::wstring &imageId)
{
    m_alternateThumbnail = LoadedPicture(imageId);
}

float CMapScene::GetCloudAlpha(size_t index) const
{
    return index < m_clouds.size() ? m_clouds[index]->GetAlpha() : 0.0f;
}

QVCommon::CSpriteImage *CMapScene::GetThumbnail() const
{
    return useAlternateThumbnail && m_alternateThumbnail ? m_alternateThumbnail : m_thumbnail;
}

// Unlike the thumbnail this has no fallback: with the flag set and no second picture it returns
// null, and DrawHighlight and HitTest then pass over the highlight.
QVCommon::CSpriteImage *CMapScene::GetHighlight() const
{
    return useAlternateHighlight ? m_alternateHighlight : m_highlight;
}

// Reads the child named by the scene; without one the flags keep their present values. The
// defaults differ from a fresh marker's: a new marker starts unopened, but a saved child without
// Opened reads as opened, since Save writes that key only when the flag is clear.
void CMapScene::Load(QVCommon::CDataContainer *node)
{
    const QVCommon::CDataContainer *own = node ? node->GetContainer(m_sceneId) : nullptr;
    if (!own)
        return;
    actionShowed = FlagFrom(own, kActionShowedKey, true);
    closed = FlagFrom(own, kClosedKey, false);
    locked = FlagFrom(own, kLockedKey, false);
    opened = FlagFrom(own, kOpenedKey, true);
    owl = FlagFrom(own, kOwlKey, false);
    // Once the action has been shown, the clouds come back fully transparent.
    if (actionShowed) {
        for (const auto &cloud : m_clouds)
            cloud->SetAlpha(0.0f);
    }
    SetLoaded(true);
}

void CMapScene::Save(QVCommon::CDataContainer *node)
{
    QVCommon::CDataContainer *own = node->AddContainer(m_sceneId);
    // ActionShowed and Opened are saved only when clear, the others only
    // when set: a missing key reads as the usual value.
    if (!actionShowed)
        own->SetInt(kActionShowedKey, 0);
    // The pairs refer to the file's own keys, so no string is copied. A clear flag also removes
    // its key, so a node that already held it does not bring the flag back.
    const std::pair<const std::wstring &, bool> setWhenSet[] = {
        {kClosedKey, closed}, {kLockedKey, locked}, {kOwlKey, owl}};
    for (const auto &[key, value] : setWhenSet) {
        if (value)
            own->SetInt(key, 1);
        else
            own->RemoveInt(key);
    }
    if (opened)
        own->RemoveInt(kOpenedKey);
    else
        own->SetInt(kOpenedKey, 0);
}

void CMapScene::Update(int ms)
{
    for (const auto &cloud : m_clouds)
        cloud->Update(ms);
    // With updates of 50 ms a full wait of 200 ends in the fourth one, and growth starts in that
    // same call: 500 becomes 450, and nine more updates bring it to 0.
    if (m_delayRunning) {
        m_delay -= ms;
        if (m_delay <= 0) {
            m_delayRunning = false;
            m_tooltipShown = true;
            m_delay = kTooltipDelayMs;
        }
    }
    if (m_tooltipShown) {
        m_growLeft = std::max(m_growLeft - ms, 0);
        if (m_growLeft == 0)
            m_tooltipGrown = true;
        // Where the tooltip is drawn next, so that a pointer reaches it
        // before the next frame.
        const QVCommon::Rect rect = GetTooltipRect();
        m_tooltipTopLeft = QVCommon::Point(rect.x, rect.y);
    }
}

bool CMapScene::IsCurrent() const
{
    QVGame::CGameContainer *container = m_owner ? m_owner->GetGameContainer() : nullptr;
    QVGame::CScene *main = container ? container->GetActiveScenes().GetMain() : nullptr;
    return main && main->GetName() == m_sceneId;
}

void CMapScene::HideTooltip()
{
    if (!m_tooltipShown)
        return;
    m_tooltipShown = false;
    m_tooltipGrown = false;
    m_growLeft = kTooltipGrowMs;
    m_growTotal = kTooltipGrowMs;
}

// An inactive marker ignores the call. The sound plays only on the change to hovered, so repeated
// calls from pointer moves stay silent; they also leave m_delay alone, so moving about on the
// marker does not start the wait over.
void CMapScene::SetHovered(bool hover)
{
    if (!IsActive())
        return;
    if (hover && !hovered)
        QVGame::PlaySceneSound(kHoverSound, m_centre.x);
    hovered = hover;
    if (hover && !locked) {
        if (!m_tooltipShown) {
            m_delayRunning = true;
            m_growLeft = kTooltipGrowMs;
            m_growTotal = kTooltipGrowMs;
        }
    } else {
        // A waiting tooltip must not come up later on a locked or left place.
        m_delayRunning = false;
        HideTooltip();
    }
}

// The highlight is tested in map coordinates, the tooltip in screen ones. The tooltip counts only
// once fully grown, because its picture is tested at full size and would reach beyond a smaller
// drawing.
bool CMapScene::HitTest(int x, int y)
{
    if (!IsActive())
        return false;
    QVCommon::CSpriteImage *highlight = GetHighlight();
    const QVCommon::Point onMap = m_owner ? m_owner->ScreenToMap(QVCommon::Point(x, y)) : QVCommon::Point(x, y);
    if (highlight && highlight->HitTest(onMap.x - m_highlightTopLeft.x, onMap.y - m_highlightTopLeft.y, 0))
        return true;
    QVCommon::CSpriteImage *thumbnail = GetThumbnail();
    return m_tooltipGrown && m_growLeft == 0 && m_tooltipShown && thumbnail &&
           thumbnail->HitTest(x - m_tooltipTopLeft.x, y - m_tooltipTopLeft.y, 0);
}

// After the click sound there are three outcomes: travel, when the place is unlocked and the
// container allows both leaving the scene and showing the map; the locked message; or nothing
// more, when the container refuses.
void CMapScene::Click()
{
    if (!IsActive() || m_sceneId.empty())
        return;
    QVGame::PlaySceneSound(kClickSound, m_centre.x);
    QVGame::CGameContainer *container = m_owner ? m_owner->GetGameContainer() : nullptr;
    if (container && container->CanLeaveScene() && container->CanShowMap() && !locked) {
        container->ChangeScene(m_sceneId, nullptr, nullptr, nullptr);
        m_owner->CloseWithFade();
    } else if (locked && m_owner && m_owner->GetCaptionBar()) {
        m_owner->GetCaptionBar()->ShowText(kLockedMessage);
    }
}

// A 40 by 20 icon at centre (100, 100) shrinks to 28 by 14 and is drawn from (86, 93).
void CMapScene::DrawCentred(QVCommon::Graphics *g, QVCommon::CSpriteImage *icon)
{
    if (!icon)
        return;
    const float width = static_cast<float>(icon->GetWidth()) * kIconScale;
    const float height = static_cast<float>(icon->GetHeight()) * kIconScale;
    icon->DrawStretched(g, QVCommon::TruncateToInt(m_centre.x - width / 2),
                        QVCommon::TruncateToInt(m_centre.y - height / 2), QVCommon::TruncateToInt(width),
                        QVCommon::TruncateToInt(height));
}

void CMapScene::DrawHighlight(QVCommon::Graphics *g, int alpha)
{
    QVCommon::CSpriteImage *highlight = GetHighlight();
    if (closed || locked || !hovered || !opened || !highlight)
        return;
    ColouriseOn(g, alpha);
    highlight->DrawXY(g, m_highlightTopLeft.x, m_highlightTopLeft.y);
    g->SetColorizeImages(false);
}

// The first match wins: the current place shows the cross even when locked, then comes the lock,
// then the point with the ring over it while owl is set. A 100 by 100 lock at centre (500, 300)
// goes to (467, 259), as 94 / 2.857 is 32.9 and 115 / 2.857 is 40.25.
void CMapScene::DrawIcon(QVCommon::Graphics *g, int alpha)
{
    if (!IsActive())
        return;
    ColouriseOn(g, alpha);
    if (IsCurrent()) {
        DrawCentred(g, m_look.cross);
    } else if (locked) {
        if (m_look.lock) {
            const int x = QVCommon::TruncateToInt(m_centre.x - m_look.lock->GetWidth() * 0.94 / kLockPlacement);
            const int y = QVCommon::TruncateToInt(m_centre.y - m_look.lock->GetHeight() * 1.15 / kLockPlacement);
            m_look.lock->DrawXY(g, x, y);
        }
    } else {
        DrawCentred(g, m_look.thumbnailIcon);
        if (owl)
            DrawCentred(g, m_look.ring);
    }
    g->SetColorizeImages(false);
}

// The icon is shifted by its whole scaled size, not half, so its bottom-right corner meets the
// centre: a 40 by 20 icon at (100, 100) is drawn 28 by 14 from (72, 86).
void CMapScene::DrawHintIcon(QVCommon::Graphics *g, int alpha, bool hintsShown)
{
    if (closed || locked || !hint || !hintsShown || !m_look.hintIcon)
        return;
    ColouriseOn(g, alpha);
    const float width = static_cast<float>(m_look.hintIcon->GetWidth()) * kIconScale;
    const float height = static_cast<float>(m_look.hintIcon->GetHeight()) * kIconScale;
    m_look.hintIcon->DrawStretched(g, QVCommon::TruncateToInt(m_centre.x - width),
                                   QVCommon::TruncateToInt(m_centre.y - height), QVCommon::TruncateToInt(width),
                                   QVCommon::TruncateToInt(height));
    g->SetColorizeImages(false);
}

// Drawn only for places not yet opened, where DrawIcon draws nothing, so a marker never carries
// both marks.
void CMapScene::DrawQuestion(QVCommon::Graphics *g, int alpha)
{
    if (closed || locked || opened)
        return;
    ColouriseOn(g, alpha);
    DrawCentred(g, m_look.quest);
    g->SetColorizeImages(false);
}

// With 125 of 500 ms left this gives 0.75. Before the first hover the total is 0, and the result
// is 0 instead of a division by zero.
float CMapScene::GetGrowFraction() const
{
    return m_growTotal > 0 ? 1.0f - static_cast<float>(m_growLeft) / static_cast<float>(m_growTotal) : 0.0f;
}

QVCommon::Rect CMapScene::GetTooltipRect() const
{
    QVCommon::CSpriteImage *thumbnail = GetThumbnail();
    if (!thumbnail)
        return QVCommon::Rect();
    const float t = GetGrowFraction();
    const int width = QVCommon::TruncateToInt(thumbnail->GetWidth() * t);
    const int height = QVCommon::TruncateToInt(thumbnail->GetHeight() * t);
    const QVCommon::Rect visible = VisibleArea();
    // Grown out of the marker where the map draws it.
    const QVCommon::Point centre = m_owner ? m_owner->MapToScreen(m_centre) : m_centre;
    int x = centre.x - width / 2;
    // The upper limit is applied first and the lower one last, so a picture larger than the
    // visible area keeps its left and top edges in view. With visible.x at 0, a 200 wide picture
    // around x 50 would start at -50 and is moved to 0.
    x = std::max(std::min(x, visible.x + visible.width - width), visible.x);
    int y = centre.y - height / 2;
    y = std::max(std::min(y, visible.height - height), 0);
    return QVCommon::Rect(x, y, width, height);
}

void CMapScene::DrawTooltip(QVCommon::Graphics *g, int alpha)
{
    QVCommon::CSpriteImage *thumbnail = GetThumbnail();
    if (!hovered || !IsActive() || !m_tooltipShown || !thumbnail)
        return;
    const QVCommon::Rect rect = GetTooltipRect();
    // Kept in step with the drawn picture, as HitTest measures the pointer from this corner.
    m_tooltipTopLeft = QVCommon::Point(rect.x, rect.y);
    ColouriseOn(g, alpha);
    thumbnail->DrawStretched(g, rect.x, rect.y, rect.width, rect.height);
    g->SetColorizeImages(false);
    if (!m_look.font)
        return;
    const float t = GetGrowFraction();
    g->SetColor(kTooltipTextColor);
    // The boxes are given in the full-size picture and shrink with it: at t = 0.5 the first one
    // lies 80 right of and 23 below the corner and is 76 by 15.
    auto box = [&](float bx, float by, float bw, float bh) {
        return QVCommon::Rect(rect.x + QVCommon::TruncateToInt(bx * t), rect.y + QVCommon::TruncateToInt(by * t),
                              QVCommon::TruncateToInt(bw * t), QVCommon::TruncateToInt(bh * t));
    };
    m_look.font->DrawTextInRect(g, box(160, 47, 153, 30), m_look.caption, -1, 0, QVCommon::CSpriteFont::AlignTop,
                                1.0f, false, true);
    m_look.font->DrawTextInRect(g, box(118, 397, 225, 40), m_locationName, -1, 0, QVCommon::CSpriteFont::AlignTop,
                                1.0f, false, true);
}

} // namespace Game
