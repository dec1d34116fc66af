#pragma once
// The concept-art page of the extras screen: 18 thumbnails on three pages
// side by side, 800 pixels apart, clipped to the picture frame. Paging slides
// the strip; a click on a thumbnail zooms its picture out over a darkened
// screen and the next click zooms it back.
#include "framework/common/graphics/geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

// One browser state machine, shared by the browser and its items.
enum ConceptArtState { kArtIdle = 0, kArtMoving = 1, kArtZoomingIn = 2, kArtZoomed = 3, kArtZoomingOut = 4 };

class ConceptArtBrowserItem {
public:
    static constexpr float kRestScaleX = 0.2f;
    static constexpr float kRestScaleY = 0.21f;
    // Where a picture rests after a zoom, from its slot.
    static constexpr int kRestOffsetX = 14;
    static constexpr int kRestOffsetY = 11;

    ConceptArtBrowserItem(const std::wstring &thumbnailImage, const std::wstring &highlightImage,
                          const std::wstring &pictureImage, int number, QVCommon::Point slot,
                          QVCommon::Point highlightOffset, QVCommon::Point zoom);
    ~ConceptArtBrowserItem();

    void MoveBy(int dx);
    void SetState(int newState, int ms);
    // Counts the timer down and ends moves and zooms.
    void Update(int ms);

    std::unique_ptr<QVCommon::CFxSprite> thumbnail; // its one child is the hover highlight
    std::unique_ptr<QVCommon::CFxSprite> picture;
    int slotX, slotY;
    int zoomX, zoomY;
    bool hovered = false;
    int state = kArtIdle;
    int timer = 0, total = 0;
    int number;
};

class ConceptArtBrowser {
public:
    static constexpr int kItemCount = 18;
    static constexpr int kItemsPerPage = 6;
    static constexpr int kPageWidth = 800;
    static constexpr int kPageTime = 1000;
    static constexpr int kZoomTime = 500;

    ConceptArtBrowser();
    ~ConceptArtBrowser();
    ConceptArtBrowser(const ConceptArtBrowser &) = delete;
    ConceptArtBrowser &operator=(const ConceptArtBrowser &) = delete;

    void Update(int ms);
    void DrawBack(QVCommon::Graphics *g, float alpha);
    void DrawOverlay(QVCommon::Graphics *g, float alpha);
    void OnClick(int x, int y);
    void UpdateHover(int x, int y);
    void NextPage();
    void PreviousPage();

    const std::vector<std::unique_ptr<ConceptArtBrowserItem>> &GetItems() const { return m_items; }
    const std::vector<std::unique_ptr<QVCommon::CFxSprite>> &GetDigits() const { return m_digits; }
    const std::vector<std::unique_ptr<QVCommon::CFxSprite>> &GetPatches() const { return m_patches; }
    ConceptArtBrowserItem *GetOpened() const { return m_opened; }
    QVCommon::CFxSprite &GetBack() const { return *m_back; }
    QVCommon::CFxSprite &GetFrame() const { return *m_frame; }

    int state = kArtIdle;
    int timer = 0, total = 0;
    const QVCommon::Rect clip{490, 110, 687, 436};
    int page = 0;

private:
    void Slide(int dx);

    std::vector<std::unique_ptr<QVCommon::CFxSprite>> m_patches;
    std::unique_ptr<QVCommon::CFxSprite> m_back, m_frame;
    std::vector<std::unique_ptr<ConceptArtBrowserItem>> m_items;
    std::vector<std::unique_ptr<QVCommon::CFxSprite>> m_digits;
    ConceptArtBrowserItem *m_opened = nullptr;
};

} // namespace Game
