/*
 * Fades a glow picture by a fixed step per update and lets a scene effect steer it with the
 * cursor. Updates make the glow and move its level, mouse moves only set its active flag, and
 * drawing uses the level as alpha. Mouse moves before the first update do nothing, as there is no
 * glow yet.
 */
#include "framework/game/effects/CEffectHover.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/util/text_forms.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"

namespace QVGame {

CEffectHoverStandalone::CEffectHoverStandalone(const std::wstring &imageId, int x, int y)
    : sprite(std::make_unique<QVCommon::CFxSprite>(imageId, true))
{
    sprite->SetAlpha(1.0f);
    sprite->SetPositionF(static_cast<float>(x), static_cast<float>(y));
}

CEffectHoverStandalone::~CEffectHoverStandalone() = default;

void CEffectHoverStandalone::Update(int ms)
{
    (void)ms;
    level += active ? kStep : -kStep;
    // Holds the level at its ends: 1.0 + 0.04 goes back to 1, and 0.0 - 0.04 back to 0.
    if (!(level > 0.0f && level < 1.0f))
        level = level > 0.0f ? 1.0f : 0.0f;
}

void CEffectHoverStandalone::Restart()
{
    level = 0.0f;
    active = false;
}

void CEffectHoverStandalone::Draw(QVCommon::Graphics *g)
{
    if (sprite && level >= kVisibleLevel)
        sprite->DrawWithAlpha(g, true, level);
}

CEffectHover::~CEffectHover() = default;

void CEffectHover::CreateGlow()
{
    const QVCommon::Point at = QVCommon::StringToPoint(ArgumentText(1));
    glow = std::make_unique<CEffectHoverStandalone>(ArgumentText(0), at.x, at.y);
}

void CEffectHover::Update(int ms)
{
    if (!glow)
        CreateGlow();
    glow->Update(ms);
}

void CEffectHover::Restart()
{
    glow.reset();
}

void CEffectHover::Draw(QVCommon::Graphics *g)
{
    if (glow)
        glow->Draw(g);
}

void CEffectHover::MouseMove(int x, int y)
{
    (void)x, (void)y;
    if (!glow)
        return;
    // Cleared first, so that each early return below leaves the glow fading out.
    glow->active = false;
    CursorImplBase *cursor = GetGameCursor();
    if (!ownerState || !cursor)
        return;
    CObject *object = FindParentObject(ownerState);
    const CScene *scene = ownerState->GetParentScene();
    // Both tests must hold: if the scene reports another object, the glow stays off even where
    // this state's own hit test would succeed.
    const bool underMouse = object && scene && scene->GetObjectUnderMouse() == object;
    glow->active = underMouse && ownerState->HitTest(cursor->mouseX, cursor->mouseY, true);
}

} // namespace QVGame
