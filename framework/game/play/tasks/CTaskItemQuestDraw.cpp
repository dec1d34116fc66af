// Drawing of a quest cell: the silhouettes (through the pixel shader, or
// coloured copies without it), the arrived pictures rising under the
// pointer, the fade-out, the count, the flights and the tooltip.
#include "engine/window/KWindow.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/media/CImageBase.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/PixelShaderCache.h"
#include "framework/common/ui/UICaptionBar.h"
#include "framework/game/play/inventory/CFlyPath.h"
#include "framework/game/play/tasks/CTaskItemQuest.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QVGame {

namespace {

constexpr int kAdditive = 1;
constexpr int kNormal = 0;

// The texture side the picture is uploaded into.
int TextureSide(int size)
{
    // The smallest power of two that holds the size, and at least 64: 30 gives 64, 100 gives 128,
    // and 128 stays 128.
    int side = 64;
    while (side < size)
        side *= 2;
    return side;
}

void SetShaderTexelSize(QVCommon::CSpriteImage *image)
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    KWindow *window = application ? application->GetWindow() : nullptr;
    if (!window)
        return;
    // The size of one texel in texture coordinates, taken from the texture and not the picture: a
    // 300 x 100 picture gives 1/512 and 1/128.
    const float values[4] = {1.0f / static_cast<float>(TextureSide(image->GetWidth())),
                             1.0f / static_cast<float>(TextureSide(image->GetHeight())), 0.0f, 0.0f};
    window->setPixelShaderConstant(0, values);
}

} // namespace

// The glow rises over kHoverTime under the pointer and falls over the same time once it leaves.
// With 125 of 250 ms left both branches give 90.
int CTaskItemQuest::ComputeHighlight() const
{
    if (state == kReady)
        return remaining > 0 ? remaining * kMaxHighlight / kHoverTime : 0;
    if (state == kReadyHover) {
        if (remaining <= 0)
            return kMaxHighlight;
        return static_cast<int>((1.0f - static_cast<float>(remaining) / kHoverTime) * kMaxHighlight);
    }
    return 0;
}

void CTaskItemQuest::DrawPicture(QVCommon::Graphics *g, QVCommon::CSpriteImage *image, float x, float y, float scale)
{
    // Callers may pass a picture that was not found; it is then skipped.
    if (!image)
        return;
    QVCommon::QvTransform transform;
    transform.Scale(scale, scale);
    image->DrawAnimTransformed(g, &transform, 0, x, y);
}

void CTaskItemQuest::DrawSilhouette(QVCommon::Graphics *g, CTaskItemQuestObject &object)
{
    const float x = static_cast<float>(cellX), y = static_cast<float>(cellY);
    // A separate panel picture is shown as it is, ahead of both the shader and the coloured copy.
    if (object.panelImage && object.panelImage != object.inventoryImage) {
        g->SetColorizeImages(false);
        DrawPicture(g, object.panelImage, x, y, cellScale);
        return;
    }
    QVCommon::CSpriteImage *image = object.inventoryImage;
    if (!image)
        return;
    if (shader) {
        g->SetColorizeImages(false);
        QVCommon::PixelShaderStack::Push(shader);
        // The texel size depends on the picture, so it is set anew before each shaded draw.
        SetShaderTexelSize(image);
        DrawPicture(g, image, x, y, cellScale);
        QVCommon::PixelShaderStack::Pop();
        return;
    }
    g->SetColorizeImages(true);
    if (generateHighlights) {
        g->SetColor({25, 25, 25, alpha});
        DrawPicture(g, image, x, y, cellScale);
    } else {
        g->SetDrawMode(kAdditive);
        g->SetColor({0, 255, 255, alpha});
        DrawPicture(g, image, x, y, cellScale);
        g->SetDrawMode(kNormal);
        g->SetColor({10, 10, 10, alpha});
        DrawPicture(g, image, x, y, cellScale * 0.97f);
    }
    // Switched off again because Draw goes on to the arrived pictures, which must not take the
    // dark tint.
    g->SetColorizeImages(false);
}

void CTaskItemQuest::Draw(QVCommon::Graphics *g)
{
    if (!g)
        return;
    // Worked out before drawing, since the lift of the arrived pictures depends on it.
    highlight = ComputeHighlight();
    const float x = static_cast<float>(cellX), y = static_cast<float>(cellY);
    // Relies on the order of the enum: the values up to kReadyHover are the ones drawn in the
    // cell, though during a flight in it shows both silhouettes and arrived pictures. Items flying
    // to or from the cursor, or held on it, leave the cell empty.
    if (state <= kReadyHover) {
        for (const auto &object : objects) {
            if (!object->IsMissing())
                continue;
            if (generateHighlights && object->highlight) {
                g->SetDrawMode(kAdditive);
                g->SetColor({255, 255, 255, 255});
                // DrawImageWhole gets the top left corner, worked out from the cell's centre,
                // while DrawPicture is given the centre itself.
                g->DrawImageWhole(object->highlight.get(), x - static_cast<float>(object->highlight->GetWidth()) / 2.0f,
                                  y - static_cast<float>(object->highlight->GetHeight()) / 2.0f);
                g->SetDrawMode(kNormal);
            }
            DrawSilhouette(g, *object);
        }
        // At the full glow of 180 the lift is about 0.71, which raises the picture by some 21
        // pixels and adds 0.21 to its scale.
        const float lift = static_cast<float>(highlight) / 255.0f;
        // A second pass, so the arrived pictures lie over all the silhouettes.
        for (const auto &object : objects) {
            if (!object->IsMissing())
                DrawPicture(g, object->inventoryImage, x, y - lift * 30.0f, cellScale + lift * 0.3f);
        }
    } else if (state == kFading) {
        g->SetColorizeImages(true);
        // The alpha follows the timer down: 250 of 500 ms left gives 127.
        g->SetColor({255, 255, 255, remaining * 255 / kFadeTime});
        for (const auto &object : objects) {
            if (object->found)
                DrawPicture(g, object->inventoryImage, x, y, cellScale);
        }
        g->SetColorizeImages(false);
    }
    DrawCount(g);
}

void CTaskItemQuest::DrawCount(QVCommon::Graphics *g)
{
    const int missing = GetMissingCount();
    // An item made of a single object shows no count, nor does one with nothing missing.
    if (!countable || missing <= 0 || objects.size() < 2 || !font || !g)
        return;
    g->SetColor({countColor.r, countColor.g, countColor.b, alpha});
    font->DrawText(g, L"x" + std::to_wstring(missing), cellX - cellW / 2, cellY + cellH / 2, cellW, 1, 1, 0.6f, true);
}

void CTaskItemQuest::DrawFlight(QVCommon::Graphics *g)
{
    if (state != kFlyingIn || !g)
        return;
    for (const auto &object : objects) {
        // Objects not found yet, or already landed, are left to Draw.
        if (!object->found || object->remaining <= 0)
            continue;
        QVCommon::CSpriteImage *image = object->flyingImage ? object->flyingImage : object->inventoryImage;
        const int elapsed = object->duration - object->remaining;
        if (elapsed < kPulseTime) {
            // One full sine wave over the pulse: the factor starts at 0.9, reaches 1.1 at 250 ms
            // and 0.7 at 750 ms, and is back at 0.9 at the end.
            const float pulse = 0.9f + 0.2f * std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(elapsed) / kPulseTime);
            DrawPicture(g, image, static_cast<float>(object->screenX), static_cast<float>(object->screenY),
                        cellScale * pulse);
            continue;
        }
        // Share of the flight proper, counted after the pulse. With a duration of 3000 and 2000 ms
        // elapsed it is 1000 / 2000 = 0.5.
        const float c = object->duration <= kPulseTime
                            ? 0.0f
                            : static_cast<float>(elapsed - kPulseTime) / static_cast<float>(object->duration - kPulseTime);
        // A straight line from the object's place to the cell: from 500 to 100, a share of 0.5
        // gives 300.
        const int px =
            QVCommon::TruncateToInt(static_cast<float>(cellX) * c + static_cast<float>(object->screenX) * (1.0f - c));
        const int py =
            QVCommon::TruncateToInt(static_cast<float>(cellY) * c + static_cast<float>(object->screenY) * (1.0f - c));
        DrawPicture(g, image, static_cast<float>(px), static_cast<float>(py), cellScale);
    }
}

void CTaskItemQuest::DrawOnCursor(QVCommon::Graphics *g)
{
    if ((state != kToCursor && state != kOnCursor && state != kToPanel) || !g)
        return;
    // A change of state since the last step is taken up here, so the pointer's position is current
    // before the picture is drawn.
    if (IsDirty())
        Recompute(10);
    for (const auto &object : objects) {
        QVCommon::CSpriteImage *image = object->cursorImage ? object->cursorImage : object->inventoryImage;
        if (!image)
            continue;
        if (state != kOnCursor) {
            // Without a path, as after an unanimated take, nothing is drawn until the state moves
            // on.
            if (flyPath)
                DrawPicture(g, image, flyPath->GetX(), flyPath->GetY(), flyPath->GetScale());
            continue;
        }
        // Held at the edge of the screen, the picture stays wholly on it.
        int w = 0, h = 0;
        image->GetCellSize(&w, &h);
        const int halfW = static_cast<int>(static_cast<float>(w) * cursorScale / 2.0f);
        const int halfH = static_cast<int>(static_cast<float>(h) * cursorScale / 2.0f);
        int x = cursorX, y = cursorY;
        QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
        if (const QVCommon::Rect *visible = application ? application->GetVisibleRect() : nullptr) {
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp requires. On a screen 1000 wide a half width of 60 allows 60 to 940; a
            // half width of 600 gives 600 for both bounds.
            x = std::clamp(x, visible->x + halfW, std::max(visible->x + halfW, visible->x + visible->width - halfW));
            y = std::clamp(y, visible->y + halfH, std::max(visible->y + halfH, visible->y + visible->height - halfH));
        }
        DrawPicture(g, image, static_cast<float>(x), static_cast<float>(y), cursorScale);
    }
}

void CTaskItemQuest::DrawTooltip(QVCommon::Graphics *g)
{
    if (state != kHiddenHover && state != kReadyHover) {
        // Dropped when the hover ends, so the next hover builds a bar with the name as it is then.
        tooltipBar.reset();
        return;
    }
    if (!g || !font)
        return;
    // Fades in as the hover timer runs down: 0 with 250 ms left, 128 with 125 ms left, 255 at the
    // end.
    const int opacity = remaining > 0 ? 255 - static_cast<int>(static_cast<float>(remaining) / kHoverTime * 255.0f) : 255;
    // Half of the 0.65 text scale, which centres the name on the cell: a width of 200 is drawn 130
    // wide and starts 65 to the left.
    const int x = cellX - static_cast<int>(static_cast<float>(font->GetStringWidth(name)) * 0.325f);
    if (!tooltipBar) {
        tooltipBar = std::make_unique<QVCommon::UICaptionBar>(name, L"IMAGE_UI_TOOLTIP_SMALL");
        tooltipBar->textScale = 0.65f;
        tooltipBar->font = font;
        tooltipBar->UpdateLayout();
    }
    // The clamp holds the alpha at 0 when more time is left than kHoverTime.
    g->SetColor({tooltipColor.r, tooltipColor.g, tooltipColor.b, std::clamp(opacity, 0, 255)});
    tooltipBar->Draw(g, font, x, cellY - 120);
}

} // namespace QVGame
