// Object states: drawing in three passes, with alpha, at a given record, and
// the developer outline.
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/PixelShaderCache.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/effects/CEffectLogicBase.h"
#include "framework/game/effects/ObjectShader.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/object_state_media.h"

#include <algorithm>
#include <climits>

namespace QVGame {

using QVCommon::Color;
using QVCommon::Graphics;
using QVCommon::QvTransform;

namespace {

// A width or height of zero or less means the state draws unclipped, not that everything is
// clipped away.
bool HasClip(const QVCommon::Rect &clip)
{
    return clip.width > 0 && clip.height > 0;
}

// Without a controller the answer is no, so drawing works before one exists.
bool ShowsOutlines()
{
    const CController *controller = GetController();
    return controller && controller->HasDebugFlag(0x2);
}

} // namespace

// Components are cut to whole numbers after each record, so long chains darken slightly: alphas
// 128, 128 and 128 give 64 (from 64.25), then 32. An empty chain returns a default-constructed
// Color.
Color ComposeChainColor(const std::vector<CTransformParams> &chain)
{
    Color color;
    for (size_t i = 0; i < chain.size(); ++i) {
        const CTransformParams &record = chain[i];
        if (i == 0) {
            color = Color(record.r, record.g, record.b, record.a);
            continue;
        }
        color.r = static_cast<int>(record.r * static_cast<float>(color.r) / 255.0f);
        color.g = static_cast<int>(record.g * static_cast<float>(color.g) / 255.0f);
        color.b = static_cast<int>(record.b * static_cast<float>(color.b) / 255.0f);
        color.a = static_cast<int>(record.a * static_cast<float>(color.a) / 255.0f);
    }
    return color;
}

// Runs one pass over the attached effects, in the order they are stored. The clip rectangle is set
// and cleared within the call, so the caller must not rely on a clip of its own surviving the
// state pass.
void CObjectState::DrawEffects(Graphics *g, int pass)
{
    // Only the state's own pass runs inside its clip rectangle.
    const bool clipped = pass == kPassState && HasClip(m_clipRect);
    if (clipped)
        g->SetClipRect(m_clipRect.x, m_clipRect.y, m_clipRect.width, m_clipRect.height, false);
    for (CEffectLogicBase *effect : m_effects) {
        // Whole-scene effects are the scene's to draw.
        if (effect->mode != CEffectLogicBase::kObjectEffect)
            continue;
        if (pass == kPassUnder)
            effect->DrawUnder(g);
        else if (pass == kPassState)
            effect->Draw(g);
        else
            effect->DrawOver(g);
    }
    if (clipped)
        g->ClearClipRect();
}

void CObjectState::DrawUnder(Graphics *g)
{
    LoadResources();
    DrawEffects(g, kPassUnder);
}

// With outlines on, a hidden state still reaches DrawOutline, though its picture is not drawn.
// Both steps share one chain, collected without the scene's record.
void CObjectState::DrawVisible(Graphics *g)
{
    const bool outline = ShowsOutlines();
    if (!outline && !IsVisible())
        return;
    std::vector<CTransformParams> chain;
    CollectTransforms(chain, false);
    if (IsVisible())
        DrawWithTransforms(g, chain, false, m_time);
    if (outline)
        DrawOutline(g, chain);
}

// The common end of DrawVisible, DrawWithAlpha and DrawAt, none of which draws the picture itself.
// The chain supplies both the colour and the placement, innermost record first. Visibility is not
// tested here; that is left to the callers.
void CObjectState::DrawWithTransforms(Graphics *g, std::vector<CTransformParams> &chain, bool noShift, int time)
{
    LoadResources();
    // One effect that draws instead of the state is enough to suppress image, video and text. The
    // state pass of the effects at the end still runs, so the replacement itself appears.
    bool replaced = false;
    for (CEffectLogicBase *effect : m_effects)
        replaced = replaced || effect->DrawsInsteadOfState();
    if (!m_empty && !replaced && !chain.empty()) {
        g->SetDrawMode(m_drawMode);
        const Color color = ComposeChainColor(chain);
        QvTransform transform;
        // These shifts come before the chain, so its scaling and rotation act around the state's
        // centre. The centre is always the state's own, even when DrawAt has put another record in
        // front. With centre x 20 and a frame 101 wide, the shift is -20 + 50 = 30, as the half
        // width is an integer division.
        transform.Translate(-m_transform.centerX, -m_transform.centerY);
        if (!noShift) {
            int width = 0, height = 0;
            GetFrameSize(width, height);
            transform.Translate(static_cast<float>(width / 2), static_cast<float>(height / 2));
        }
        const bool clipped = HasClip(m_clipRect);
        if (clipped)
            g->SetClipRect(m_clipRect.x, m_clipRect.y, m_clipRect.width, m_clipRect.height, false);
        ComposeChain(transform, chain);
        // The time argument affects only the image; the video and the label are drawn without it.
        if (m_image) {
            g->SetColor(color);
            g->SetColorizeImages(true);
            DrawStateImage(m_image, g, &transform, time == -1 ? m_time : time);
            g->SetColorizeImages(false);
        }
        if (m_movie && !IsMovieFinished()) {
            g->SetColor(color);
            g->SetColorizeImages(true);
            m_movie->DrawTransformed(g, &transform, false);
            g->SetColorizeImages(false);
        }
        // The label takes only the alpha of the chain colour, as a fraction from 0 to 1; red,
        // green and blue are not passed to it.
        if (m_label)
            m_label->DrawTransformed(g, transform, static_cast<float>(color.a) / 255.0f);
        if (clipped)
            g->ClearClipRect();
        // The draw mode goes back to 0 before the effects draw, so they don't inherit the state's
        // mode.
        g->SetDrawMode(0);
    }
    DrawEffects(g, kPassState);
}

void CObjectState::DrawOver(Graphics *g)
{
    LoadResources();
    if (m_movie && !IsMovieFinished() && m_movie->HasOverlay()) {
        std::vector<CTransformParams> chain;
        CollectTransforms(chain, false);
        // The overlay's alpha is multiplied as a float without cutting at each record: two alphas
        // of 128 give about 0.252.
        float alpha = 1.0f;
        for (const CTransformParams &record : chain)
            alpha *= static_cast<float>(record.a) / 255.0f;
        m_movie->DrawOverlay(g, alpha);
    }
    DrawEffects(g, kPassOver);
}

void CObjectState::DrawWithAlpha(float factor, Graphics *g)
{
    if (!IsVisible())
        return;
    std::vector<CTransformParams> chain;
    CollectTransforms(chain, false);
    // Only the collected copy is faded, so the state's own colour and its change bits stay as they
    // were. A factor of 0.5 turns alpha 255 into 127, and the enclosing objects' alphas then scale
    // that.
    chain[0].a = static_cast<int>(static_cast<float>(chain[0].a) * factor);
    DrawWithTransforms(g, chain, false, m_time);
}

// Draws the state with an extra record placed innermost, so it applies before the state's own.
// Unlike the other draws, the chain here includes the scene's record; with extraOnly it holds
// nothing but the extra one. IsVisible is not consulted.
void CObjectState::DrawAt(Graphics *g, const CTransformParams &extra, bool extraOnly, bool noShift, int time)
{
    std::vector<CTransformParams> chain;
    if (!extraOnly)
        CollectTransforms(chain, true);
    chain.insert(chain.begin(), extra);
    DrawWithTransforms(g, chain, noShift, time);
}

void CObjectState::DrawOutline(Graphics *g, std::vector<CTransformParams> &chain)
{
    // A disabled state, or one whose object takes no mouse events, gets neither outline nor hint
    // cross.
    CObject *object = GetObject();
    if (!IsEnabled() || (object && !object->HasMouseEvents()))
        return;
    LoadResources();
    int width = 0, height = 0;
    GetFrameSize(width, height);
    const bool imageForm = m_image && (m_hitTest.mode == kHitAlpha || m_hitTest.mode == kHitVisible);
    QvTransform transform;
    transform.Translate(-m_transform.centerX, -m_transform.centerY);
    // The half-frame shift matches the one used for drawing the picture. The rectangle form goes
    // without it because its corners are counted from the frame's top left corner.
    if (imageForm)
        transform.Translate(static_cast<float>(width / 2), static_cast<float>(height / 2));
    ComposeChain(transform, chain);
    if (imageForm) {
        g->SetColor(Color(255, 0, 0, 128));
        g->SetColorizeImages(true);
        g->SetDrawMode(0);
        const bool shaded = m_hitTest.mode == kHitVisible;
        if (shaded) {
            // The shader is fetched on first use and the pointer kept for later frames.
            if (!m_outlineShader)
                m_outlineShader = QVCommon::PixelShaderCache::Get(L"shaders/draw_visible_red.bin");
            ObjectShader{m_outlineShader}.Apply(g, this);
        }
        DrawStateImage(m_image, g, &transform, m_time);
        // Balances the Apply above, under the same condition, so that later drawing doesn't use
        // the outline shader.
        if (shaded)
            QVCommon::PixelShaderStack::Pop();
        g->SetColorizeImages(false);
    } else {
        const QVCommon::Rect rect =
            m_hitTest.mode == kHitGivenRect ? m_hitTest.rect : QVCommon::Rect(0, 0, width, height);
        const float xs[4] = {static_cast<float>(rect.x), static_cast<float>(rect.x + rect.width),
                             static_cast<float>(rect.x + rect.width), static_cast<float>(rect.x)};
        const float ys[4] = {static_cast<float>(rect.y), static_cast<float>(rect.y),
                             static_cast<float>(rect.y + rect.height), static_cast<float>(rect.y + rect.height)};
        // Each corner is mapped separately, so a rotated state shows a rotated outline. The modulo
        // in the drawing loop joins the last corner to the first.
        float mappedX[4], mappedY[4];
        for (int i = 0; i < 4; ++i)
            transform.GetMatrix().Apply(xs[i], ys[i], mappedX[i], mappedY[i]);
        g->SetColor(Color(255, 0, 0, 255));
        for (int i = 0; i < 4; ++i)
            g->DrawLine(QVCommon::TruncateToInt(mappedX[i]), QVCommon::TruncateToInt(mappedY[i]),
                        QVCommon::TruncateToInt(mappedX[(i + 1) % 4]), QVCommon::TruncateToInt(mappedY[(i + 1) % 4]));
    }
    g->SetDrawMode(0);
    // The hint point's cross.
    float centerX = 0, centerY = 0, extentX = 0, extentY = 0;
    GetScreenBounds(centerX, centerY, extentX, extentY, false);
    // Without a hint point the cross marks the centre of the bounds. A hint counts from their top
    // left corner: with centre x 400, width 100 and hint x 30, the cross is at 30 + 400 - 50 =
    // 380.
    float x = centerX, y = centerY;
    if (m_hintX != kUnsetValue || m_hintY != kUnsetValue) {
        x = m_hintX + centerX - extentX * 0.5f;
        y = m_hintY + centerY - extentY * 0.5f;
    }
    // Room for the cross's arms at the ends of the int range.
    const int px = std::clamp(QVCommon::TruncateToInt(x), INT_MIN + 8, INT_MAX - 8);
    const int py = std::clamp(QVCommon::TruncateToInt(y), INT_MIN + 8, INT_MAX - 8);
    g->SetColor(Color(0, 255, 0, 255));
    g->DrawLine(px - 8, py - 8, px + 8, py + 8);
    g->DrawLine(px - 8, py + 8, px + 8, py - 8);
}

} // namespace QVGame
