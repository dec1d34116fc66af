/*
 * Swings a slide along a bar by the sine of a running phase and reads the aim from that same
 * phase. Update moves the phase only in the moving state, so a stop freezes both the picture and
 * the value that IsCentred and Aim work out.
 */
#include "game/minigames/mg26_skulls/CAimBar.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg26_skulls/skull_fight_tables.h"

#include <cmath>

namespace Game {

namespace {

constexpr float kAimBarTwoPi = 6.28f;
constexpr float kAimBarEnd = 0.99f;
constexpr int kAimBarGlowPower = 6;

} // namespace

CAimBar::CAimBar(int barKind, int x, int y) : kind(barKind)
{
    // The vertical bar takes row 0 and pictures ending in 1, the horizontal bar row 1 and pictures
    // ending in 2.
    const AimBarRow &row = kAimBars[kind == kHorizontal ? 1 : 0];
    const std::wstring m = std::to_wstring(kind + 1);
    slideX = row.slideX;
    slideY = row.slideY;
    bar.reset(MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_BAR_" + m, x, y, 1.0f));
    slide = MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_SLIDE_" + m, slideX, slideY, 1.0f);
    bar->AddChild(slide);
    glow = MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_GLOW_" + m, row.glowX, row.glowY, 0.0f, true);
    slide->AddChild(glow);
}

CAimBar::~CAimBar() = default;

void CAimBar::Update(int ms)
{
    bar->Update(ms);
    if (state != kMoving)
        return;
    // The phase moves by a fixed step per call, whatever ms is; a full swing takes about 126 calls
    // (6.28 / 0.05).
    phase += kPhaseStep;
    if (phase > kAimBarTwoPi)
        phase -= kAimBarTwoPi;
    const float s = std::sin(phase);
    const float swing = static_cast<float>(kAmplitude) * s;
    if (kind == kHorizontal)
        slide->SetPositionF(static_cast<float>(slideX) + swing, static_cast<float>(slideY));
    else
        slide->SetPositionF(static_cast<float>(slideX), static_cast<float>(slideY) + swing);
    const int centre = QVGame::CurrentMinigameScreen().width / 2;
    // The steps rarely land on the exact peak, so a narrow band near -1 or 1 stands for the end of
    // the swing.
    if (s < -kAimBarEnd)
        QVGame::PlaySceneSound(kind == kHorizontal ? L"s_26_skulls_bar_h_left" : L"s_26_skulls_bar_v_up", centre);
    else if (s > kAimBarEnd)
        QVGame::PlaySceneSound(kind == kHorizontal ? L"s_26_skulls_bar_h_right" : L"s_26_skulls_bar_v_dn", centre);
    // The even power keeps the alpha positive in both directions and narrows the glow to the
    // middle: phase 0 gives 1, phase 0.5 about 0.46.
    glow->SetAlpha(static_cast<float>(std::pow(std::cos(phase), kAimBarGlowPower)));
}

bool CAimBar::IsCentred() const
{
    // Phase 0.1 gives about 3.0 and counts as centred; phase 0.15 gives about 4.5 and does not.
    return state == kStopped && std::fabs(kAimReach * std::sin(phase)) < kCentredWithin;
}

float CAimBar::Aim() const
{
    return state == kIdle ? 0.0f : kAimReach * std::sin(phase);
}

void CAimBar::Draw(QVCommon::Graphics *g, float alpha)
{
    bar->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
