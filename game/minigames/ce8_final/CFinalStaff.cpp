/*
 * Builds the staff from nested sprites and moves it in three independent ways: sway, hover and
 * recoil. StartIdle gives the sway to the inner copy and the hover to the outer sprite, and Update
 * drives them. The recoil is no action but a countdown: Recoil sets it, Update lowers it, and Draw
 * turns the time left into an x just before drawing.
 */
#include "game/minigames/ce8_final/CFinalStaff.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"

#include <algorithm>

namespace Game {

namespace {

const wchar_t *const kStaffMagicImage = L"IMAGE_CE_8_PENTHOUSE_MG_MAGIC_LOOP";
constexpr int kStaffMagicX = -139;
constexpr int kStaffMagicY = -133;
constexpr float kStaffMagicScale = 2.0f;
constexpr int kStaffMagicLoops = 9999999;
constexpr int kStaffIdleLoops = 999999;
constexpr float kStaffSway = 2.0f;
constexpr int kStaffHoverUp = 5;
constexpr int kStaffHoverDown = 10;
constexpr int kStaffQuarterMs = 2000;
constexpr int kStaffHalfMs = 4000;

} // namespace

CFinalStaff::CFinalStaff(const std::wstring &image, int x, int y, int pivotX, int pivotY)
    : staff(std::make_unique<QVCommon::CFxSprite>(image, false)), restX(x), restY(y)
{
    staff->SetCenter(pivotX, pivotY);
    staff->SetPosition(x, y);
    innerStaff = new QVCommon::CFxSprite(image, false);
    innerStaff->SetCenter(pivotX, pivotY);
    innerStaff->SetPosition(pivotX, pivotY);
    staff->AddChild(innerStaff);
    magicLoop = new QVCommon::CFxSprite(kStaffMagicImage, true);
    magicLoop->SetScale(kStaffMagicScale, kStaffMagicScale);
    magicLoop->SetPosition(kStaffMagicX - pivotX, kStaffMagicY - pivotY);
    // The loop action steps the frames, so the sprite's own animation stays off. Its 9999999
    // rounds of 2160 ms last about 250 days, as good as endless.
    magicLoop->animationTime = 0;
    magicLoop->animationRunning = false;
    auto *loop = new QVCommon::FxSpriteActionLoop(kStaffMagicLoops);
    loop->AddAction(new QVCommon::FxSpriteActionAnimTo(0, kMagicLoopMs));
    magicLoop->RunAction(loop);
    innerStaff->AddChild(magicLoop);
}

CFinalStaff::~CFinalStaff() = default;

// Both loops last 2000 + 4000 + 2000 = 8000 ms and end where they began, so they repeat without a
// jump and stay in step with each other.
void CFinalStaff::StartIdle()
{
    auto *sway = new QVCommon::FxSpriteActionSequence;
    sway->AddAction(new QVCommon::FxSpriteActionRotateTo(-kStaffSway, false, kStaffQuarterMs));
    sway->AddAction(new QVCommon::FxSpriteActionRotateTo(kStaffSway, true, kStaffHalfMs));
    sway->AddAction(new QVCommon::FxSpriteActionRotateTo(0.0f, false, kStaffQuarterMs));
    auto *swayLoop = new QVCommon::FxSpriteActionLoop(kStaffIdleLoops);
    swayLoop->AddAction(sway);
    innerStaff->RunAction(swayLoop);

    const float x = static_cast<float>(restX), y = static_cast<float>(restY);
    auto *hover = new QVCommon::FxSpriteActionSequence;
    hover->AddAction(new QVCommon::FxSpriteActionMoveTo(x, y - kStaffHoverUp, kStaffQuarterMs, false));
    hover->AddAction(new QVCommon::FxSpriteActionMoveTo(x, y + kStaffHoverDown, kStaffHalfMs, false));
    hover->AddAction(new QVCommon::FxSpriteActionMoveTo(x, y, kStaffQuarterMs, false));
    auto *hoverLoop = new QVCommon::FxSpriteActionLoop(kStaffIdleLoops);
    hoverLoop->AddAction(hover);
    staff->RunAction(hoverLoop);
}

void CFinalStaff::Update(int ms)
{
    if (recoilLeft > 0)
        recoilLeft = std::max(0, recoilLeft - ms);
    staff->Update(ms);
}

void CFinalStaff::Recoil()
{
    recoilLeft = recoilLength = kRecoilMs;
}

// The push goes out and back evenly and peaks at half of kRecoilReach: with 525 of 700 ms left it
// is 25 pixels, with 350 left 50, with 175 left 25 again. Testing the time left first also keeps
// the zero length before the first Recoil out of the division.
float CFinalStaff::RecoilX(float currentX) const
{
    const float left = static_cast<float>(recoilLeft), length = static_cast<float>(recoilLength);
    if (recoilLeft > 0 && length / 2.0f < left && recoilLeft <= recoilLength)
        return static_cast<float>(restX) + kRecoilReach * (1.0f - left / length);
    if (recoilLeft > 0 && left <= length / 2.0f)
        return static_cast<float>(restX) + kRecoilReach * left / length;
    return currentX;
}

void CFinalStaff::Draw(QVCommon::Graphics *g, float alpha)
{
    // The x depends only on the time left, so a second draw without an update lands on the same
    // spot; the battle draws the staff twice a frame.
    float x = 0.0f, y = 0.0f;
    staff->GetPosition(&x, &y);
    staff->SetPositionF(RecoilX(x), y);
    innerStaff->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
