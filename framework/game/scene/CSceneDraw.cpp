// Drawing a scene: through its render target (re-rendered only while it is
// the live top scene) with the whole-scene effects around the picture, or
// directly with its transform; the shade behind a close-up and its border.
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransformDidor.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/game/dialogs/BookDialogBase.h"
#include "framework/game/effects/CEffectLogicBaseForScene.h"
#include "framework/game/effects/CEffectManager.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CZoomBorderBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/navigation/CSceneNavigation.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/play/CAchievementManagerBase.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"

namespace QVGame {

// Runs its setup once; the flag is raised first, so later calls return at once and a changed size
// or border style is not picked up. Without a sprite manager the target stays null, and Draw then
// takes the direct path.
void CScene::InitRenderTarget()
{
    if (m_renderSetUp)
        return;
    m_renderSetUp = true;
    int width = 0, height = 0;
    GetSize(width, height);
    if (IsSubScene() && !IsFullScreen()) {
        m_border.reset(CurrentStaffCreator().CreateZoomBorder(width, height));
        m_border->SetMode(borderStyle);
        // A close-up with a nonzero border style is drawn directly, without going through a render
        // target.
        m_directDraw = borderStyle != 0;
    }
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        m_renderTarget = sprites->GetRenderTargetSprite(GetPathText(), width, height, m_directDraw);
    m_navigation = std::make_unique<CSceneNavigation>();
}

bool CScene::NeedsRender() const
{
    if (!m_renderTarget || !m_renderTarget->IsLoaded())
        return true;
    const CGameContainer *container = GetContainer();
    BookDialogBase *book = container ? container->GetBookDialog() : nullptr;
    // When this is false, Draw stretches the picture the target already holds, so the scene stands
    // still under an active book or an open map.
    return m_liveRender && IsTopActive() && !(book && book->IsActive()) && !(container && container->IsMapOpen());
}

void CScene::DrawShade(QVCommon::Graphics *g)
{
    if (!IsSubScene())
        return;
    int width = 0, height = 0;
    GetLogicalScreenSize(width, height);
    // The shade depends on the upper half of the scene's opacity: alpha 128 gives 0, 192 gives 64
    // * 220 / 128 = 110, and 255 gives 218.
    g->SetColor(QVCommon::Color(0, 0, 0, (m_transform.a - 128) * 220 / 128));
    g->FillRect(0, 0, width, height);
}

void CScene::DrawObjects(QVCommon::Graphics *g)
{
    for (CObject *object : m_objects)
        object->Draw(g);
    if (m_navigation)
        m_navigation->Draw(g, 1.0f);
}

void CScene::Draw(QVCommon::Graphics *g)
{
    InitRenderTarget();
    // A target the device cannot make (a scene of an absurd size, or one
    // refused again and again) leaves the scene drawn straight to the screen.
    if (m_directDraw || !m_renderTarget || !m_renderTarget->EnsureLoaded()) {
        DrawDirect(g);
        return;
    }
    // The transform must be current before the shade, the tint and the screen rectangle are taken
    // from it.
    if (m_dirty)
        Recompute(10);
    DrawShade(g);
    const auto &effects = m_effectManager->GetSceneEffects();
    for (CEffectLogicBaseForScene *effect : effects) {
        // No target is offered yet, because the record is filled only after the scene has been
        // rendered.
        effect->SetSceneTarget(nullptr);
        effect->DrawUnder(g);
    }
    if (NeedsRender()) {
        if (QVCommon::Graphics *target = m_renderTarget->BeginRender()) {
            // The whole target is cleared to opaque black, so nothing of the previous picture
            // shows where no object draws. Objects are drawn here without the scene's transform;
            // the stretch further down places and scales the picture.
            target->SetColor(QVCommon::Color(0, 0, 0, 255));
            target->FillRect(0, 0, m_renderTarget->GetWidth(), m_renderTarget->GetHeight());
            DrawObjects(target);
            m_renderTarget->EndRender();
        }
    }
    // Only top scenes and full-screen close-ups are tinted and faded by colour; a smaller close-up
    // is stretched without this.
    if (!IsSubScene() || IsFullScreen()) {
        g->SetColorizeImages(true);
        g->SetColor(QVCommon::Color(m_transform.r, m_transform.g, m_transform.b, m_transform.a));
    }
    SceneTarget record;
    record.target = m_renderTarget;
    GetScreenRect(record.x, record.y, record.width, record.height);
    for (CEffectLogicBaseForScene *effect : effects) {
        effect->SetSceneTarget(&record);
        effect->Draw(g);
    }
    // The rectangle is read from the same record the effects were given, after their Draw calls.
    m_renderTarget->DrawStretched(g, record.x, record.y, record.width, record.height);
    for (CEffectLogicBaseForScene *effect : effects) {
        effect->SetSceneTarget(&record);
        effect->DrawOver(g);
    }
    if (m_border)
        m_border->Draw(g, m_transform.a / 255.0f);
    // Colouring is switched off again so that the tint does not carry over to whatever is drawn
    // next.
    g->SetColorizeImages(false);
}

void CScene::DrawDirect(QVCommon::Graphics *g)
{
    // Does nothing when called from Draw, but a direct call needs the border and navigation made
    // first. The whole-scene effects are not drawn on this path.
    InitRenderTarget();
    if (m_dirty)
        Recompute(10);
    // Drawn before the transform is pushed, as the shade covers the screen and must not move or
    // scale with the scene.
    DrawShade(g);
    if (!IsSubScene() || IsFullScreen()) {
        g->SetColorizeImages(true);
        g->SetColor(QVCommon::Color(m_transform.r, m_transform.g, m_transform.b, m_transform.a));
    }
    // The drawing context composes, and hands the device, only transforms
    // that carry the device's matrix (whose translation runs the other way).
    QVCommon::QvTransformDidor transform;
    transform.Translate(-m_transform.x, -m_transform.y);
    transform.Scale(m_transform.scaleX, m_transform.scaleY);
    // The context is given the address of a local, so the pop has to come before this method
    // returns.
    g->PushTransform(&transform);
    DrawObjects(g);
    g->PopTransform();
    if (m_border)
        m_border->Draw(g, m_transform.a / 255.0f);
    g->SetColorizeImages(false);
}

// Draw does not call this, so the caller decides at which point the task is painted over the
// scene.
void CScene::DrawActiveTask(QVCommon::Graphics *g)
{
    if (CTaskBase *task = GetActiveTask())
        task->Draw(g);
}

} // namespace QVGame
