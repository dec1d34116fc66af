/*
 * Draws the owner state's picture as four triangles that meet in one moving point. Restart
 * resolves the arguments and builds fakeState, which Update lets the trajectory move and Draw
 * reads back as the centre of the fan. Update and Draw both call Restart first if it has not run,
 * since fakeState does not exist before that.
 */
#include "framework/game/effects/CEffectTransform.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/TexturedVertex.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/text_forms.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CTrajectory.h"

namespace QVGame {

namespace {

QVCommon::TexturedVertex FanVertex(float x, float y, float u, float v)
{
    QVCommon::TexturedVertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

} // namespace

CEffectTransform::CEffectTransform(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database)
    : CEffectLogicBase(name, parent, database), parentEntry(ownerState ? ownerState->GetParent() : nullptr)
{
}

CEffectTransform::~CEffectTransform() = default;

void CEffectTransform::Restart()
{
    CEffectLogicBase::Restart();
    time = 0;
    texturePoint = QVCommon::StringToPointF(ArgumentText(0));
    if (ownerState) {
        ownerState->LoadResources();
        ownerImage = ownerState->GetImage();
    }
    trajectory = FindEffectTrajectory(this, ArgumentText(1));
    loop = ArgumentInt(2) == 1;
    // Shares the owner's parent, so that both states' scene positions are worked out under the
    // same entry.
    fakeState = std::make_unique<CObjectState>(L"fake", parentEntry, GetDatabase());
    float x = 0.0f, y = 0.0f;
    if (ownerState)
        ownerState->GetScenePosition(x, y);
    // A relative trajectory moves the point from where its keys begin.
    if (trajectory && trajectory->IsRelative()) {
        // An owner at (100, 50) with first keys 20 and -5 starts the point at (120, 45). A channel
        // without keys leaves its coordinate alone.
        if (trajectory->HasChannel(kChannelX))
            x += static_cast<float>(trajectory->Sample(kChannelX, 0));
        if (trajectory->HasChannel(kChannelY))
            y += static_cast<float>(trajectory->Sample(kChannelY, 0));
    }
    fakeState->SetPosition(x, y);
    initialised = true;
    playing = 1;
}

void CEffectTransform::Update(int ms)
{
    if (!initialised)
        Restart();
    CEffectLogicBase::Update(ms);
    time += ms;
    if (!trajectory)
        return;
    trajectory->Apply(fakeState.get(), time, ms);
    // Time past the end is dropped: with a duration of 1000, both 1000 and 1016 go back to 0.
    if (loop && trajectory->GetDuration() - time < 1)
        time = 0;
}

void CEffectTransform::Draw(QVCommon::Graphics *g)
{
    if (!initialised) {
        Restart();
        return;
    }
    if (playing != 1 || !g || !ownerState || !ownerImage)
        return;
    float ox = 0.0f, oy = 0.0f, fx = 0.0f, fy = 0.0f;
    ownerState->GetScenePosition(ox, oy);
    fakeState->GetScenePosition(fx, fy);
    const float w = static_cast<float>(ownerImage->GetWidth()), h = static_cast<float>(ownerImage->GetHeight());
    const QVCommon::TexturedVertex corners[4] = {FanVertex(ox, oy, 0.0f, 0.0f), FanVertex(ox + w, oy, 1.0f, 0.0f),
                                                 FanVertex(ox + w, oy + h, 1.0f, 1.0f),
                                                 FanVertex(ox, oy + h, 0.0f, 1.0f)};
    // The texture point is fixed while its place moves, which bends the picture. With "0.5,0.5" on
    // a 200 x 100 picture it looks undistorted when the point is 100 right of and 50 below the
    // corner.
    const QVCommon::TexturedVertex point = FanVertex(fx, fy, texturePoint.x, texturePoint.y);
    int r = 255, gr = 255, b = 255, a = 255;
    ownerState->GetColor(r, gr, b, a);
    g->SetColor(QVCommon::Color(r, gr, b, a));
    g->SetColorizeImages(true);
    for (int i = 0; i < 4; ++i)
        ownerImage->DrawTriangleTex(g, corners[i], corners[(i + 1) % 4], point, false);
    // Switched off again so that the tint does not reach pictures drawn later.
    g->SetColorizeImages(false);
}

} // namespace QVGame
