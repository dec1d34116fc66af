/*
 * Holds at most one effect, which Start creates, Update advances and drops when finished, and Draw
 * paints; with none held, the last two do nothing.
 */
#include "framework/game/play/tasks/WrongClickEffect.h"

#include "framework/game/effects/CEffectForStateBase.h"
#include "framework/game/play/tasks/task_services.h"
#include "framework/game/scene/CTransformParams.h"

namespace QVGame {

WrongClickEffect::WrongClickEffect() = default;

// Defined here, where CEffectForStateBase is included, because unique_ptr needs the complete type
// to delete it.
WrongClickEffect::~WrongClickEffect() = default;

void WrongClickEffect::Start(int x, int y)
{
    m_effect.reset(CreateWrongClickEffect());
    if (m_effect) {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        // Each coordinate is checked alone; one out of range becomes 0 while the other stays.
        m_effect->SetPosition(IsTransformValueInRange(fx) ? x : 0, IsTransformValueInRange(fy) ? y : 0);
        m_effect->Restart();
    }
    PlayTaskSound(L"global_hog_wrong", x);
}

void WrongClickEffect::Update(int ms)
{
    if (!m_effect)
        return;
    m_effect->Update(ms);
    if (m_effect->IsFinished())
        m_effect.reset();
}

void WrongClickEffect::Draw(QVCommon::Graphics *g)
{
    if (m_effect)
        m_effect->Draw(g);
}

} // namespace QVGame
