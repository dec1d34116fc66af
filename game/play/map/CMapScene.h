#pragma once
// One place of the world map: its scene, where its marker sits, its pictures
// and its flags (opened, locked, closed, hint, owl). An opened marker reacts
// to the pointer: its highlight shows, and after a short wait a tooltip with
// a picture of the place grows out of it; a click travels there. Its flags
// are saved under the map's node, in a child named by the scene.
#include "framework/common/graphics/geometry.h"
#include "framework/common/xml/CProgressKeeper.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class CSpriteFont;
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace Game {

class MapDialog;

// What every marker of a map shows alike: the icons, the tooltip's font and
// caption. A map reads them once for all its markers, which share them
// while the map keeps them.
struct MapMarkerLook {
    QVCommon::CSpriteImage *cross = nullptr;
    QVCommon::CSpriteImage *quest = nullptr;
    QVCommon::CSpriteImage *hintIcon = nullptr;
    QVCommon::CSpriteImage *thumbnailIcon = nullptr;
    QVCommon::CSpriteImage *ring = nullptr;
    QVCommon::CSpriteImage *lock = nullptr;
    QVCommon::CSpriteFont *font = nullptr;
    std::wstring caption;

    static MapMarkerLook Load();
};

class CMapScene : public QVCommon::CProgressKeeper {
public:
    static constexpr int kTooltipDelayMs = 200;
    static constexpr int kTooltipGrowMs = 500;
    // The lock sits by this divisor (1 / 0.35 in single precision).
    static constexpr double kLockPlacement = 2.857142925262451;
    static constexpr float kIconScale = 0.7f;

    // The look must outlive the marker.
    CMapScene(MapDialog *owner, std::wstring nameKey, std::wstring sceneId, std::wstring regionName,
              const QVCommon::Point &centre, const std::wstring &thumbnailId, const QVCommon::Point &highlightTopLeft,
              const std::wstring &highlightId, const MapMarkerLook &look);
    virtual ~CMapScene();
    CMapScene(const CMapScene &) = delete;
    CMapScene &operator=(const CMapScene &) = delete;

    // Kept and updated; no pass draws the clouds.
    void AddCloud(const std::wstring &imageId, const QVCommon::Point &location, const std::wstring &method);
    void SetAlternateHighlight(const std::wstring &imageId);
    void SetAlternateThumbnail(const std::wstring &imageId);

    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;
    void Update(int ms);
    // The place is the main scene of the play screen.
    bool IsCurrent() const;
    void SetHovered(bool hovered);
    // A screen point: on the highlight where the map draws it, or on the
    // grown tooltip's picture.
    bool HitTest(int x, int y);
    void Click();

    // The draw passes, inside the map's transform (the tooltip outside it).
    void DrawHighlight(QVCommon::Graphics *g, int alpha);
    void DrawIcon(QVCommon::Graphics *g, int alpha);
    void DrawHintIcon(QVCommon::Graphics *g, int alpha, bool hintsShown);
    void DrawQuestion(QVCommon::Graphics *g, int alpha);
    void DrawTooltip(QVCommon::Graphics *g, int alpha);

    // Whether the marker takes part: opened and not closed.
    bool IsActive() const { return opened && !closed; }
    const std::wstring &GetSceneId() const { return m_sceneId; }
    const std::wstring &GetNameKey() const { return m_nameKey; }
    const std::wstring &GetLocationName() const { return m_locationName; }
    const QVCommon::Point &GetCentre() const { return m_centre; }
    bool IsTooltipShown() const { return m_tooltipShown; }
    bool IsTooltipGrown() const { return m_tooltipGrown; }
    int GetGrowTimeLeft() const { return m_growLeft; }
    const QVCommon::Point &GetTooltipTopLeft() const { return m_tooltipTopLeft; }
    // The tooltip's place on the screen at its present growth, around the
    // marker as drawn and kept inside the visible area.
    QVCommon::Rect GetTooltipRect() const;
    // 0 to 1 while the tooltip grows.
    float GetGrowFraction() const;
    size_t GetCloudCount() const { return m_clouds.size(); }
    float GetCloudAlpha(size_t index) const;
    QVCommon::CSpriteImage *GetThumbnail() const;
    QVCommon::CSpriteImage *GetHighlight() const;

    bool actionShowed = false;
    bool opened = false;
    bool locked = false;
    bool closed = false;
    bool hovered = false;
    bool hint = false;
    bool owl = true;
    bool useAlternateHighlight = false;
    bool useAlternateThumbnail = false;

private:
    void HideTooltip();
    void DrawCentred(QVCommon::Graphics *g, QVCommon::CSpriteImage *icon);

    MapDialog *m_owner;
    std::wstring m_nameKey;
    std::wstring m_locationName;
    std::wstring m_sceneId;
    std::wstring m_regionName;
    QVCommon::Point m_centre;
    QVCommon::CSpriteImage *m_thumbnail = nullptr;
    QVCommon::CSpriteImage *m_alternateThumbnail = nullptr;
    QVCommon::CSpriteImage *m_highlight = nullptr;
    QVCommon::CSpriteImage *m_alternateHighlight = nullptr;
    QVCommon::Point m_highlightTopLeft;
    QVCommon::Point m_tooltipTopLeft;
    const MapMarkerLook &m_look;
    bool m_tooltipShown = false;
    bool m_tooltipGrown = false;
    int m_growLeft = 0;
    int m_growTotal = 0;
    bool m_delayRunning = false;
    int m_delay = kTooltipDelayMs;
    std::vector<std::unique_ptr<QVCommon::CFxSprite>> m_clouds;
    std::vector<std::wstring> m_cloudMethods;
};

} // namespace Game
