/*
 * Drives one door plate as a small state machine whose clock is its own running fades. Press and
 * Release start the sprite actions and set the state; Update advances the sprites and moves the
 * state on once the awaited action is over. The pressed picture times the way in, the normal
 * picture the way out. The helpers at the top build the sequences and glows, and the owning door
 * plays the immediate sounds.
 */
#include "game/minigames/mg14_niches/Minigame14NumbNiche.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/media/sound/CDelayedSound.h"
#include "game/minigames/mg14_niches/Minigame14Numb.h"

#include <string>

namespace Game {

namespace {

struct NicheLayout {
    int x;
    int y;
    int pressedX;
    int pressedY;
    int greenX;
    int greenY;
    int redX;
    int redY;
};

// Row n belongs to the plate with index n. The green and red pairs are offsets within the pressed
// picture, because the glows become its children.
const NicheLayout kNicheLayouts[] = {
    {364, 71, 355, 67, 68, 63, 58, 55},  {198, 195, 199, 187, 45, 22, 30, 13}, {288, 211, 282, 203, 33, 53, 13, 43},
    {268, 43, 263, 45, 73, 22, 50, 10},  {356, 180, 350, 172, 38, 53, 25, 40}, {195, 73, 198, 73, 44, 26, 31, 15},
};
constexpr int kNicheFadeMs = 400;
constexpr int kNicheHeldWaitMs = 500;
constexpr int kNicheReleaseWaitMs = 800;
constexpr int kNicheGlowMs = 200;

QVCommon::IFxSpriteActionBase *NicheSequence(QVCommon::IFxSpriteActionBase *first, QVCommon::IFxSpriteActionBase *second)
{
    auto *sequence = new QVCommon::FxSpriteActionSequence();
    sequence->AddAction(first);
    sequence->AddAction(second);
    return sequence;
}

QVCommon::CFxSprite *NicheGlow(const std::wstring &image, int x, int y)
{
    auto *glow = new QVCommon::CFxSprite(image, true);
    glow->SetPosition(x, y);
    glow->SetAlpha(0.0f);
    return glow;
}

// A sprite without an action counts as finished too, so a state never waits on something that was
// not started.
bool NicheActionOver(const QVCommon::CFxSprite &sprite)
{
    return !sprite.GetAction() || sprite.IsActionDone();
}

} // namespace

Minigame14NumbNiche::Minigame14NumbNiche(int nicheIndex, Minigame14Numb *nicheOwner)
    : index(nicheIndex), owner(nicheOwner)
{
    // The index must be 0 to 5, as it picks the row directly. The picture names count from 1, so
    // index 3 loads the one ending in P4.
    const NicheLayout &layout = kNicheLayouts[index];
    const std::wstring image = L"IMAGE_14_GATE_MG_NICHE_P" + std::to_wstring(index + 1);
    normal = std::make_unique<QVCommon::CFxSprite>(image, false);
    normal->SetPosition(layout.x, layout.y);
    soundX = layout.x + normal->GetWidth();
    hoverSprite = std::make_unique<QVCommon::CFxSprite>(image, true);
    hoverSprite->SetPosition(layout.x, layout.y);
    hoverSprite->SetAlpha(0.5f);
    pressed = std::make_unique<QVCommon::CFxSprite>(image + L"_P", false);
    pressed->SetPosition(layout.pressedX, layout.pressedY);
    greenGlow = NicheGlow(image + L"_G_ADD", layout.greenX, layout.greenY);
    redGlow = NicheGlow(image + L"_R_ADD", layout.redX, layout.redY);
    pressed->AddChild(greenGlow);
    pressed->AddChild(redGlow);
    pressed->SetAlpha(0.0f);
}

Minigame14NumbNiche::~Minigame14NumbNiche() = default;

void Minigame14NumbNiche::PlaySound(const wchar_t *sound)
{
    owner->PlaySoundAt(sound, soundX);
}

void Minigame14NumbNiche::Press(bool correct)
{
    state = kGoingIn;
    // Kept until the way in is over, when Update reads it to choose between holding the plate and
    // pushing it out.
    hold = correct;
    (correct ? greenGlow : redGlow)
        ->RunAction(NicheSequence(new QVCommon::FxSpriteActionWait(kSoundDelayMs),
                                  new QVCommon::FxSpriteActionFadeTo(1.0f, kNicheGlowMs)));
    // The delay equals the glow's wait, so light and sound start together. PlaySound works from a
    // window position, while this object is given one with WindowX added.
    delayedSound = std::make_unique<QVCommon::CDelayedSound>(correct ? L"s_14_mg_niche_green" : L"s_14_mg_niche_red",
                                                             kSoundDelayMs, owner->WindowX + soundX);
    delayedSound->SetArmed(true);
    // This sequence is the clock of the way in: 400 ms of fading and 500 ms of waiting, then
    // Update decides. The glow is full after 400 + 200 = 600 ms, so its colour stands for the last
    // 300 ms.
    pressed->RunAction(NicheSequence(new QVCommon::FxSpriteActionFadeTo(1.0f, kNicheFadeMs),
                                     new QVCommon::FxSpriteActionWait(kNicheHeldWaitMs)));
    PlaySound(L"s_14_mg_niche_in");
    normal->RunAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kNicheFadeMs));
}

void Minigame14NumbNiche::Release()
{
    if (state != kHeld)
        return;
    // Both pictures wait 800 ms and then fade for 400 ms, so they cross over together.
    pressed->RunAction(NicheSequence(new QVCommon::FxSpriteActionWait(kNicheReleaseWaitMs),
                                     new QVCommon::FxSpriteActionFadeTo(0.0f, kNicheFadeMs)));
    state = kComingOut;
    normal->RunAction(NicheSequence(new QVCommon::FxSpriteActionWait(kNicheReleaseWaitMs),
                                    new QVCommon::FxSpriteActionFadeTo(1.0f, kNicheFadeMs)));
}

bool Minigame14NumbNiche::HitTest(int x, int y)
{
    // A held plate's picture is faded out, yet the plate is still there to be pressed again.
    return (state == kOut || state == kHeld) && normal->HitTestEx(x, y, 0, true);
}

void Minigame14NumbNiche::Update(int ms)
{
    if (delayedSound) {
        delayedSound->Update(ms);
        if (delayedSound->HasPlayed())
            delayedSound.reset();
    }
    // The sprites advance before the states are tested, so an action that ends in this step counts
    // at once.
    normal->Update(ms);
    pressed->Update(ms);
    if (state == kGoingIn && NicheActionOver(*pressed)) {
        if (hold) {
            state = kHeld;
        } else {
            PlaySound(L"s_14_mg_niche_out");
            state = kComingOut;
            pressed->RunAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kNicheFadeMs));
            normal->RunAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kNicheFadeMs));
        }
    } else if (state == kComingOut && NicheActionOver(*normal)) {
        state = kOut;
        // Cleared only now that the pressed picture has faded out: the colour stays on the plate
        // while it comes out, and the next press starts dark.
        redGlow->SetAlpha(0.0f);
        greenGlow->SetAlpha(0.0f);
    }
}

// Changes pictures only; state, hold and the glows stay as they are. An instant change is the same
// fade with 0 ms.
void Minigame14NumbNiche::SetShown(bool shown, bool instant)
{
    pressed->SetAlpha(0.0f);
    normal->RunAction(new QVCommon::FxSpriteActionFadeTo(shown ? 1.0f : 0.0f, instant ? 0 : kNicheFadeMs));
}

} // namespace Game
