/*
 * Runs a strip of thumbnails that slides by whole pages and a picture that zooms up from its
 * thumbnail. The browser and each item hold their own state and timer; they are started together
 * with the same duration and counted down by the same Update, so they change state in step. Clicks
 * and paging only start a change, and the timers end it. The owner draws in two passes, DrawBack
 * for the clipped strip and DrawOverlay for the shade and zoomed picture, so it can put its own
 * controls between them.
 */
#include "game/extras/ConceptArtBrowser.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "game/play/screen_area.h"

namespace Game {

namespace {

struct ArtSlot {
    int dx, y;   // thumbnail: (800 p + dx, y)
    int hx, hy;  // highlight offset
};
// Pages are counted from 1 in the slot formula, which is why dx can be negative: the first
// thumbnail is at 800 - 278 = 522 on page 1 and at 1600 - 278 = 1322 on page 2.
const ArtSlot kArtSlots[ConceptArtBrowser::kItemsPerPage] = {
    {-278, 151, 1, 5}, {-78, 153, 2, 4}, {120, 154, 12, 8}, {-292, 339, 0, 7}, {-86, 338, 8, 6}, {126, 340, 8, 0},
};
const QVCommon::Point kZoomPlace(170, -2);

std::unique_ptr<QVCommon::CFxSprite> PlacedSprite(const std::wstring &image, bool additive, int x, int y)
{
    auto sprite = std::make_unique<QVCommon::CFxSprite>(image, additive);
    sprite->SetPosition(x, y);
    return sprite;
}

QVCommon::IFxSpriteActionBase *MoveAndScale(int x, int y, float scaleX, float scaleY, int ms)
{
    auto *both = new QVCommon::FxSpriteActionParallel;
    both->AddAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(x), static_cast<float>(y), ms, false));
    both->AddAction(new QVCommon::FxSpriteActionScaleTo(scaleX, scaleY, ms));
    return both;
}

// Counts a timer down; true when it has just run out.
bool RunDown(int &timer, int &total, int ms)
{
    // A timer already at zero gives false, so the end is reported once. With 10 ms left and a step
    // of 16 the timer stops at 0, not at -6, and the call returns true.
    if (timer <= 0)
        return false;
    timer = timer > ms ? timer - ms : 0;
    if (timer != 0)
        return false;
    total = 0;
    return true;
}

} // namespace

ConceptArtBrowserItem::ConceptArtBrowserItem(const std::wstring &thumbnailImage, const std::wstring &highlightImage,
                                             const std::wstring &pictureImage, int number, QVCommon::Point slot,
                                             QVCommon::Point highlightOffset, QVCommon::Point zoom)
    : thumbnail(PlacedSprite(thumbnailImage, false, slot.x, slot.y)),
      picture(PlacedSprite(pictureImage, false, slot.x, slot.y)), slotX(slot.x), slotY(slot.y), zoomX(zoom.x),
      zoomY(zoom.y), number(number)
{
    auto *highlight = new QVCommon::CFxSprite(highlightImage, true);
    highlight->SetPosition(highlightOffset.x, highlightOffset.y);
    thumbnail->AddChild(highlight);
    picture->SetScale(kRestScaleX, kRestScaleY);
}

ConceptArtBrowserItem::~ConceptArtBrowserItem() = default;

// The slot jumps to its new place at once while the thumbnail glides there. The glide's target is
// counted from the thumbnail's present position, so a move begun during another would end off its
// slot; ExtrasDialog therefore does not page while the browser is moving. The picture can jump
// too, since it is not drawn outside a zoom.
void ConceptArtBrowserItem::MoveBy(int dx)
{
    float x = 0.0f, y = 0.0f;
    thumbnail->GetPosition(&x, &y);
    thumbnail->RunAction(new QVCommon::FxSpriteActionMoveTo(x + static_cast<float>(dx), y,
                                                            ConceptArtBrowser::kPageTime, false));
    slotX += dx;
    picture->SetPosition(slotX, slotY);
    if (state == kArtIdle)
        SetState(kArtMoving, ConceptArtBrowser::kPageTime);
}

// Acts only on the listed transitions; any other request is dropped and leaves state and timer
// alone. A zoom may be reversed halfway in either direction, and the new action then gets the full
// time.
void ConceptArtBrowserItem::SetState(int newState, int ms)
{
    const bool accepted = (state == kArtIdle && newState == kArtMoving) ||
                          ((state == kArtIdle || state == kArtZoomingOut) && newState == kArtZoomingIn) ||
                          (state == kArtMoving && newState == kArtIdle) ||
                          (state == kArtZoomingIn && newState == kArtZoomed) ||
                          ((state == kArtZoomingIn || state == kArtZoomed) && newState == kArtZoomingOut) ||
                          (state == kArtZoomingOut && newState == kArtIdle);
    if (!accepted)
        return;
    state = newState;
    timer = total = ms;
    if (newState == kArtZoomingIn)
        picture->RunAction(MoveAndScale(zoomX, zoomY, 1.0f, 1.0f, ms));
    else if (newState == kArtZoomingOut)
        picture->RunAction(MoveAndScale(slotX + kRestOffsetX, slotY + kRestOffsetY, kRestScaleX, kRestScaleY, ms));
}

void ConceptArtBrowserItem::Update(int ms)
{
    if (RunDown(timer, total, ms)) {
        // A zoomed item has a timer of 0, so it never gets here and stays zoomed until a click.
        if (state == kArtZoomingIn)
            SetState(kArtZoomed, 0);
        else if (state == kArtMoving || state == kArtZoomingOut)
            SetState(kArtIdle, 0);
    }
    thumbnail->Update(ms);
    picture->Update(ms);
}

ConceptArtBrowser::ConceptArtBrowser()
{
    for (int p = 0; p < kItemCount / kItemsPerPage; ++p)
        m_patches.push_back(PlacedSprite(L"IMAGE_EXTRAS_CA_PATCH", false, 499 + kPageWidth * p, 148));
    m_back = PlacedSprite(L"IMAGE_EXTRAS_CA_BACK", false, 500, 128);
    m_frame = PlacedSprite(L"IMAGE_EXTRAS_CA_FRAME", false, 490, 110);
    for (int p = 1; p <= kItemCount / kItemsPerPage; ++p)
        for (int k = 1; k <= kItemsPerPage; ++k) {
            const ArtSlot &slot = kArtSlots[k - 1];
            // Page 2, slot 3 gives 6 * 1 + 3 = 9. Thumbnails and pictures are numbered by n, but
            // the six highlights by k, so all pages share them.
            const int n = kItemsPerPage * (p - 1) + k;
            m_items.push_back(std::make_unique<ConceptArtBrowserItem>(
                L"IMAGE_EXTRAS_CA_" + std::to_wstring(n), L"IMAGE_EXTRAS_CA_ADD_" + std::to_wstring(k),
                L"IMAGE_CA_" + std::to_wstring(n), n, QVCommon::Point(kPageWidth * p + slot.dx, slot.y),
                QVCommon::Point(slot.hx, slot.hy), kZoomPlace));
        }
    for (int digit = 0; digit <= 9; ++digit)
        m_digits.push_back(
            PlacedSprite(L"IMAGE_EXTRAS_CA_COUNTER_" + std::to_wstring(digit), false, digit == 1 ? 797 : 790, 550));
}

ConceptArtBrowser::~ConceptArtBrowser() = default;

void ConceptArtBrowser::Update(int ms)
{
    // Only a zoom in ends in the zoomed state; a slide and a zoom out both end idle.
    if (RunDown(timer, total, ms))
        state = state == kArtZoomingIn ? kArtZoomed : kArtIdle;
    for (auto &item : m_items)
        item->Update(ms);
    for (auto &patch : m_patches)
        patch->Update(ms);
    m_back->Update(ms);
    m_frame->Update(ms);
}

void ConceptArtBrowser::DrawBack(QVCommon::Graphics *g, float alpha)
{
    g->SetClipRectR(clip);
    m_back->DrawWithAlpha(g, true, alpha);
    for (auto &item : m_items) {
        item->thumbnail->DrawWithAlpha(g, false, alpha);
        if (item->state == kArtIdle && item->hovered && !item->thumbnail->children.empty())
            item->thumbnail->children.front()->DrawWithAlpha(g, true, alpha);
    }
    for (auto &patch : m_patches)
        patch->DrawWithAlpha(g, true, alpha);
    m_frame->DrawWithAlpha(g, true, alpha);
    g->ClearClipRect();
}

void ConceptArtBrowser::DrawOverlay(QVCommon::Graphics *g, float alpha)
{
    // The shade follows the timer: on the way in, 250 of 500 ms left gives 0.5 and an alpha of 63;
    // fully zoomed the timer is 0, which gives 1 and 127. On the way out the same ratio falls back
    // to 0.
    float shade = 0.0f;
    if (state == kArtZoomingIn || state == kArtZoomed)
        shade = 1.0f - static_cast<float>(timer) / kZoomTime;
    else if (state == kArtZoomingOut)
        shade = static_cast<float>(timer) / kZoomTime;
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(0, 0, 0, static_cast<int>(shade * 255.0f * 0.5f)));
    g->FillRectR(VisibleArea());
    g->SetColorizeImages(false);
    for (auto &item : m_items)
        if (item->state == kArtZoomingIn || item->state == kArtZoomed || item->state == kArtZoomingOut)
            item->picture->DrawWithAlpha(g, true, alpha);
}

void ConceptArtBrowser::UpdateHover(int x, int y)
{
    if (state != kArtIdle)
        return;
    for (auto &item : m_items)
        item->hovered = item->state == kArtIdle && item->thumbnail->HitTest(x, y, 0);
}

// While idle, a click inside the clip opens the first thumbnail it hits. During a slide it is
// ignored. During a zoom in or when zoomed, a click anywhere, even outside the clip, starts the
// zoom out.
void ConceptArtBrowser::OnClick(int x, int y)
{
    const bool inside = x >= clip.x && x < clip.x + clip.width && y >= clip.y && y < clip.y + clip.height;
    if (inside && state == kArtIdle) {
        if (m_opened)
            return;
        for (auto &item : m_items)
            if (item->state == kArtIdle && item->thumbnail->HitTest(x, y, 0)) {
                m_opened = item.get();
                break;
            }
        if (m_opened) {
            state = kArtZoomingIn;
            timer = total = kZoomTime;
            // UpdateHover stops while the browser is not idle, so a flag left on would bring the
            // highlight back after the zoom.
            m_opened->hovered = false;
            m_opened->SetState(kArtZoomingIn, kZoomTime);
        }
        return;
    }
    if (inside && state == kArtMoving)
        return;
    if (state == kArtZoomingIn || state == kArtZoomed) {
        state = kArtZoomingOut;
        timer = total = kZoomTime;
        if (m_opened)
            m_opened->SetState(kArtZoomingOut, kZoomTime);
    }
    m_opened = nullptr;
}

// Patches travel by the same distance and time as the items, which keeps the strip together.
void ConceptArtBrowser::Slide(int dx)
{
    for (auto &item : m_items)
        item->MoveBy(dx);
    for (auto &patch : m_patches) {
        float x = 0.0f, y = 0.0f;
        patch->GetPosition(&x, &y);
        patch->RunAction(new QVCommon::FxSpriteActionMoveTo(x + static_cast<float>(dx), y, kPageTime, false));
    }
    if (state == kArtIdle) {
        state = kArtMoving;
        timer = total = kPageTime;
    }
}

void ConceptArtBrowser::NextPage()
{
    if (page + 1 >= kItemCount / kItemsPerPage)
        return;
    // The page number changes at once, ahead of the slide, and stays within 0 to 2. Going forward
    // moves the strip left, so the slot at 1322 comes to 522.
    ++page;
    Slide(-kPageWidth);
}

void ConceptArtBrowser::PreviousPage()
{
    if (page <= 0)
        return;
    --page;
    Slide(kPageWidth);
}

} // namespace Game
