/*
 * Lets drops fall from a list of sources read from the effect's arguments. Init has to run before
 * any source can be stepped or shown, so Update, once running, and Draw both call it while it is
 * still due. Each source then cycles between waiting and forming on one timer and moves its own
 * drops, while the effect supplies the pictures, the release time and the range of waits.
 */
#include "framework/game/effects/CEffectDrop.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/text_forms.h"
#include "framework/game/effects/effect_random.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/effects/effect_warm_up.h"
#include "framework/game/scene/CObjectState.h"

namespace QVGame {

CDropSource::CDropSource(CEffectDrop *owner, float x0, float y0, float x1, float y1, int clockPercent)
    : effect(owner), startX(x0), startY(y0), endX(x1), endY(y1),
      wait(RandomBetween(owner->waitMin, owner->waitMax)), speed(static_cast<float>(clockPercent) / 100.0f)
{
    // The sideways pull that brings a drop to the end x as it reaches the end
    // y; a source without a fall has none (its drop ends at its first step).
    const float fall = (2.0f * endY - 2.0f * startY) / ay;
    // From (100, 0) to (150, 98), fall, the squared time, is 196 / 9.8 = 20 and ax is 100 / 20 =
    // 5, so x gains 5 * 20 / 2 = 50 on the way.
    ax = fall != 0.0f ? (2.0f * endX - 2.0f * startX) / fall : 0.0f;
}

void CDropSource::Release()
{
    // With nine drops in flight this cycle's drop is left out; Step marks it released all the
    // same.
    if (dropCount >= kMaxDrops)
        return;
    auto drop = std::make_unique<CDropParticle>();
    drop->x = startX;
    drop->y = startY;
    drops[dropCount++] = std::move(drop);
}

void CDropSource::Step(int ms)
{
    for (int i = 0; i < dropCount;) {
        CDropParticle &drop = *drops[i];
        drop.Fall(speed, startX, startY, ax, ay);
        if (drop.y >= endY) {
            // The last drop fills the gap, so i stays put for that drop to be moved in this step
            // as well.
            drops[i] = std::move(drops[dropCount - 1]);
            --dropCount;
        } else {
            ++i;
        }
    }
    timer += ms;
    // Tested before the phase change, which sets the timer to 0: a release time equal to the
    // animation's length still counts.
    if (!released && timer >= effect->releaseTime) {
        Release();
        released = true;
    }
    if (phase == kForming && timer >= (effect->dripImage ? effect->dripImage->GetAnimDuration() : 0)) {
        phase = kWaiting;
        timer = 0;
    }
    if (phase == kWaiting && timer >= wait) {
        phase = kForming;
        timer = 0;
        wait = RandomBetween(effect->waitMin, effect->waitMax);
        released = false;
    }
}

void CDropSource::Draw(QVCommon::Graphics *g, int alpha, float scaleX, float scaleY)
{
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, alpha));
    if (QVCommon::CSpriteImage *drip = effect->dripImage) {
        // While waiting, the sheet rests on its cel at time 0, because the timer then counts the
        // wait and not the animation.
        const QVCommon::Rect source = drip->GetAnimCelRect(phase == kWaiting ? 0 : timer);
        const int w = QVCommon::TruncateToInt(source.width * scaleX), h = QVCommon::TruncateToInt(source.height * scaleY);
        drip->DrawRectScaled(g, QVCommon::Rect(QVCommon::TruncateToInt(startX) - w / 2,
                                               QVCommon::TruncateToInt(startY) - h / 2, w, h),
                             source);
    }
    if (QVCommon::CSpriteImage *picture = effect->dropImage) {
        QVCommon::QvTransform scale;
        scale.Scale(scaleX, scaleY);
        for (int i = 0; i < dropCount; ++i)
            picture->DrawTransform(g, &scale, drops[i]->x, drops[i]->y + 3.0f);
    }
    g->SetColorizeImages(false);
}

CEffectDrop::~CEffectDrop() = default;

void CEffectDrop::Init(const std::wstring &text)
{
    (void)text;
    const std::wstring drip = ArgumentText(0);
    dripImage = drip.empty() ? nullptr : GetEffectImage(drip);
    releaseTime = ArgumentInt(1);
    waitMin = ArgumentInt(2);
    waitMax = ArgumentInt(3);
    const std::wstring fourth = ArgumentText(4);
    const QVCommon::Rect asSource = QVCommon::StringToRectEx(fourth, nullptr);
    int first = 4;
    // Reading as 0, 0 marks the argument as a picture name and the sources begin at 5; otherwise
    // it is itself the first source and dropImage stays as it was.
    if (asSource.x == 0 && asSource.y == 0) {
        dropImage = GetEffectImage(fourth);
        first = 5;
    }
    sources = {};
    sourceCount = 0;
    for (int index = first; index < kMaxArguments && index < ArgumentCount(); ++index) {
        const std::wstring line = ArgumentText(index);
        if (line.empty())
            break;
        int clock = 100;
        const QVCommon::Rect points = QVCommon::StringToRectEx(line, &clock);
        // The rectangle's width and height hold the end point here, not a size. The source draws
        // its first wait from waitMin and waitMax, which therefore have to be read before.
        sources[sourceCount++] =
            std::make_unique<CDropSource>(this, static_cast<float>(points.x), static_cast<float>(points.y),
                                          static_cast<float>(points.width), static_cast<float>(points.height), clock);
    }
    initialised = true;
}

void CEffectDrop::Update(int ms)
{
    CEffectLogicBase::Update(ms);
    if (runState == kRunning && !initialised)
        Init(settings);
    for (int i = 0; i < sourceCount; ++i)
        sources[i]->Step(ms);
}

void CEffectDrop::Draw(QVCommon::Graphics *g)
{
    int r = 255, gr = 255, b = 255, a = 255;
    float scaleX = 1.0f, scaleY = 1.0f;
    if (ownerState) {
        ownerState->GetColor(r, gr, b, a);
        ownerState->GetScale(scaleX, scaleY);
    }
    if (!initialised)
        Init(settings);
    // The warm-up steps go through Update and need the sources, hence the Init above.
    WarmUpOnce(warmedUp, kWarmUpSteps, kWarmUpStepMs, [this](int ms) { Update(ms); });
    if (!g)
        return;
    for (int i = 0; i < sourceCount; ++i)
        sources[i]->Draw(g, a, scaleX, scaleY);
}

} // namespace QVGame
