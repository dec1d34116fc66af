#pragma once
// The game's world map ("Map"): a painted map of the current part of the
// story with one marker per place. The main story uses three map files in
// turn (first part, second part from the boat on, third part from the old
// street on), the bonus chapter its own; each move rebuilds the markers from
// the next file and carries their flags over. A legend slides up under the
// pointer; its check box shows or hides the hint marks. Scripts lock and
// unlock places and report owls through messages.
#include "framework/common/graphics/QvTransformDidor.h"
#include "framework/game/dialogs/MapDialogBase.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class CSpriteImage;
class UILabel;
struct XMLElement;
} // namespace QVCommon

namespace Game {

class CMapScene;
struct MapMarkerLook;

class MapDialog : public QVGame::MapDialogBase, public QVCommon::ISendMessageResult {
public:
    // Message subtypes of target 4.
    enum Subtype { kPressBlock = 0, kOwlFound = 1, kSceneLock = 2, kSeenScenes = 3, kCurrentScene = 4 };
    static constexpr int kMainStoryMarkers = 25;
    static constexpr int kDragSlop = 3;
    static constexpr float kLegendRise = 20.0f;
    static constexpr float kLegendFall = 25.5f;
    static constexpr int kArrowMoveMs = 500;
    static constexpr int kHoverRadiusSquared = 500 * 500;

    explicit MapDialog(QVGame::IGameDialogListener *listener);
    ~MapDialog() override;

    void ChooseMapFile();
    // Reads a map file into markers (named by path); the same on bytes.
    void ReadMapFile(const std::wstring &path);
    void ReadMapBytes(const unsigned char *bytes, size_t count);
    void Reload();
    bool IsSeen(const std::wstring &sceneId) const;
    void MarkHint(const std::wstring &sceneId);
    void OnOwlFound(const std::wstring &sceneId);
    virtual void CloseWithFade();

    void SetGameContainer(QVGame::CGameContainer *container) override;
    void OnSceneEntered(const std::wstring &scene) override;
    void OnAddedToManager() override;
    using MapDialogBase::Update;
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int px, int py) override;
    void MouseDown(int px, int py, int button, int clicks) override;
    void MouseDrag(int px, int py) override;
    void MouseUp(int px, int py, int button, int clicks) override;
    void OnButtonPressed(int id) override;
    void SendMessage(int sender, int target, int subtype, int value, const std::wstring *text,
                     QVCommon::ISendMessageResult *reply) override;
    void OnMessageResult(int, int, int, const std::wstring *, const std::wstring *) override {}
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    const std::vector<std::unique_ptr<CMapScene>> &GetMarkers() const { return m_markers; }
    CMapScene *FindMarker(const std::wstring &sceneId) const;
    const std::vector<std::wstring> &GetSeenScenes() const { return m_seen; }
    const std::wstring &GetMapFile() const { return m_mapFile; }
    const std::wstring &GetBackImage() const { return m_backImage; }
    bool IsBonus() const { return m_bonus; }
    bool IsFirstPart() const { return m_firstPart; }
    bool IsSecondPart() const { return m_secondPart; }
    bool AreHintsShown() const { return m_hintsShown; }
    float GetLegendY() const { return m_legendY; }
    float GetLegendCollapsedY() const { return m_legendCollapsedY; }
    float GetLegendExpandedY() const { return m_legendExpandedY; }
    // The check box's place on screen (the hover picture's rectangle).
    QVCommon::Rect GetCheckBoxRect() const;
    bool IsPressBlocked() const { return m_pressBlocked; }
    bool IsArrowShown(int index) const { return m_arrowShown[static_cast<size_t>(index)]; }
    QVCommon::CFxSprite *GetDoor() const { return m_door.get(); }
    // Where a map point is drawn on the screen, and the map point under a
    // screen point: both through the engine matrix the map is drawn with,
    // the one place that says where the map lies (scaled down and centred
    // on narrow visible areas, squeezed to the visible height).
    QVCommon::Point MapToScreen(const QVCommon::Point &onMap);
    QVCommon::Point ScreenToMap(const QVCommon::Point &onScreen);

private:
    struct LegendLabel;

    std::wstring MapFileForFlags() const;
    // Drops the markers and reads the look they will share.
    void StartMapRead();
    void ReadMapElement(const QVCommon::XMLElement &element);
    void DropMap();
    void HoverMarkers(int x, int y);
    void EndAllHovers();
    void UpdateArrowFlags();
    void StartArrowLoops();
    bool OnShownArrow(int x, int y);
    bool OnCloseButton(int x, int y);
    bool InCheckBox(int x, int y) const;
    void DrawLegend(QVCommon::Graphics *g);
    // The markers the passes cover: the first 25 in the main story.
    size_t DrawnMarkerCount() const;

    // Declared before the markers, which refer to it.
    std::unique_ptr<MapMarkerLook> m_look;
    std::vector<std::unique_ptr<CMapScene>> m_markers;
    std::vector<std::wstring> m_seen;
    std::wstring m_mapFile;
    std::wstring m_backImage;
    bool m_mapChosen = false;
    QVCommon::CSpriteImage *m_mapPicture = nullptr;
    QVCommon::CSpriteImage *m_caption = nullptr;
    QVCommon::Point m_captionAt;
    bool m_bonus = false;
    bool m_firstPart = true;
    bool m_secondPart = false;
    bool m_hintsShown = true;

    QVCommon::CSpriteImage *m_legendBack, *m_legendHover, *m_checkOn, *m_checkOff;
    std::vector<std::unique_ptr<LegendLabel>> m_legendLabels;
    int m_legendX = 700;
    float m_legendY = 0.0f;
    float m_legendCollapsedY = 0.0f;
    float m_legendExpandedY = 0.0f;
    QVCommon::Point m_hoverOffset{30, 380};
    QVCommon::Point m_checkOffset{60, 413};
    int m_layout = 0;
    bool m_legendHovered = false;
    bool m_checkHovered = false;

    std::array<std::unique_ptr<QVCommon::CFxSprite>, 2> m_arrows;
    std::array<bool, 2> m_arrowShown{};
    std::unique_ptr<QVCommon::CFxSprite> m_door;

    QVCommon::QvTransformDidor m_transform;
    // Screen positions: the legend and the tooltips are drawn on the screen,
    // the markers' pictures are tested through ScreenToMap.
    QVCommon::Point m_pointer;
    QVCommon::Point m_press;
    bool m_pressed = false;
    bool m_pressBlocked = false;
};

} // namespace Game
