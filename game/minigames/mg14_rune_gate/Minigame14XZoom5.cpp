/*
 * Runs a close-up where eight capped runes are lit in four pairs and each finished pair moves a
 * door, while an owl clip plays on top. The base class counts caps and entries and calls back
 * here; the callbacks rewrite the order array as they go, with -1 for a free choice and a rune's
 * index for a required partner. The owl is one video sprite at a time, replaced when a clip runs
 * out or its rune's cap comes off.
 */
#include "game/minigames/mg14_rune_gate/Minigame14XZoom5.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/media/video/CSpriteVideo.h"
#include "game/minigames/common/minigame_sprites.h"

namespace Game {

namespace {

std::vector<CloseUpPicture> ZoomFivePictures()
{
    return {
        {L"IMAGE_14_X_MG_ZOOM5_SKY", 0, 0},
        {L"IMAGE_14_X_MG_ZOOM5_BACK", 88, 61},
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM5_FOG", 298, 230).Pulse(2500, 800, 2300, 0.5f),
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM5_BACK_ADD", 204, 136, true).Pulse(2000, 600, 1500, 0.1f),
        {L"IMAGE_14_X_MG_ZOOM5_ARROW_ADD", 0, 0, true},
        {L"IMAGE_14_X_MG_ZOOM5_WALL", 0, 0},
        {L"IMAGE_14_X_MG_ZOOM5_DOOR_SH", 179, 53},
        {L"IMAGE_14_X_MG_ZOOM5_DOOR", 199, 47},
        {L"IMAGE_14_X_MG_ZOOM5_FORWARD", 0, 281},
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM5_ADD", 0, 0, true).Pulse(2000, 1000, 2000, 0.3f),
    };
}

constexpr int kNone = ZoomRune::kNoPoint;
// The row number is the rune's index: partner joins rows 0 and 1, 2 and 3, 4 and 5, 6 and 7, and
// kOwlRune 4 is the RUNE5 row, so reordering the rows changes both.
const std::vector<CloseUpRune> kZoomFiveRunes = {
    {L"IMAGE_14_X_MG_ZOOM5_RUNE1_ADD", 0, 21, 37, 8, 27, kNone, kNone, true, 0, nullptr},
    {L"IMAGE_14_X_MG_ZOOM5_RUNE2_ADD", 0, 546, 225, 521, 226, kNone, kNone, true, 0, nullptr},
    {L"IMAGE_14_X_MG_ZOOM5_RUNE3_ADD", 0, 135, 98, 118, 86, kNone, kNone, true, 0, nullptr},
    {L"IMAGE_14_X_MG_ZOOM5_RUNE4_ADD", 0, 601, 371, 588, 361, kNone, kNone, true, 0, nullptr},
    // Under the owl: hit anywhere in 88 x 101 at its cap point.
    {L"IMAGE_14_X_MG_ZOOM5_RUNE5_ADD", ZoomRune::kCapByRect, 15, 237, 11, 211, 88, 101, true, 0, nullptr},
    {L"IMAGE_14_X_MG_ZOOM5_RUNE6_ADD", 0, 644, 132, 623, 129, kNone, kNone, true, 0, nullptr},
    {L"IMAGE_14_X_MG_ZOOM5_RUNE7_ADD", 0, 78, 357, 69, 351, kNone, kNone, true, 0, nullptr},
    {L"IMAGE_14_X_MG_ZOOM5_RUNE8_ADD", 0, 544, 33, 522, 0, kNone, kNone, true, 0, nullptr},
};

const std::vector<ZoomHotspot> kZoomFiveWays = {{220, 83, 290, 360, L"BBT_14X_Z5_WAY1", true, 0, 0}};

const QVCommon::Point kOwlFirstOffset(0, 82);
const QVCommon::Point kOwlIdleOffset(0, 213);
const QVCommon::Point kOwlFlyOffset(0, 0);

} // namespace

Minigame14XZoom5::Minigame14XZoom5(QVGame::MinigameBase *owner)
    : Minigame14XZoomPattern(owner, 5, ZoomFivePictures(), kZoomFiveRunes, kZoomFiveWays,
                             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, kRuneEntry + 0, kRuneEntry + 1, kRuneEntry + 2,
                              kRuneEntry + 3, kRuneEntry + 4, kRuneEntry + 5, kRuneEntry + 6, kRuneEntry + 7})
{
    SwitchOwl(kOwlFirst, kOwlFirstOffset);
    // The owl stands still on its first frame until the close-up first opens.
    if (owlVideo)
        owlVideo->Pause();
}

Minigame14XZoom5::~Minigame14XZoom5()
{
    QVCommon::SpriteManager *manager = QVCommon::GetSpriteManager();
    if (!manager)
        return;
    if (owlVideo)
        manager->ReleaseVideoSprite(owlVideo);
    // The sprite manager keeps the clips: none may call back a close-up gone.
    for (const wchar_t *clip : {kOwlFirst, kOwlIdle, kOwlFly})
        if (auto *video = dynamic_cast<QVCommon::CSpriteVideo *>(manager->FindSprite(clip)))
            video->SetListener(nullptr);
}

void Minigame14XZoom5::SwitchOwl(const wchar_t *clip, const QVCommon::Point &offset)
{
    QVCommon::SpriteManager *manager = QVCommon::GetSpriteManager();
    if (manager && owlVideo)
        manager->ReleaseVideoSprite(owlVideo);
    // Cleared before the early return, so a null clip leaves no released pointer for Update or
    // DrawOnTop to use.
    owlVideo = nullptr;
    owlOffset = offset;
    if (!manager || !clip)
        return;
    // Only the idle clip loops; the other two run out, and OnVideoCompleted then chooses what
    // follows. The null check must come first, since a wstring cannot be built from null.
    const bool looped = std::wstring(clip) == kOwlIdle;
    owlVideo = dynamic_cast<QVCommon::CSpriteVideo *>(manager->GetVideoSprite(clip, clip, looped, this));
    if (!owlVideo)
        return;
    if (owlVideo->EnsureLoaded())
        owlVideo->ResetIdleTime();
    owlVideo->Play();
    owlVideo->Start();
    owlVideo->WaitForFirstFrame();
}

void Minigame14XZoom5::OnVideoCompleted(const std::wstring &clip)
{
    if (clip == kOwlFirst) {
        SwitchOwl(kOwlIdle, kOwlIdleOffset);
    } else if (clip == kOwlFly) {
        SwitchOwl(nullptr, kOwlFlyOffset);
        ShowCaption(L"BBT_14X_MG_OWL_FLY");
    }
}

void Minigame14XZoom5::Update(int ms)
{
    // The base step may have just started the photo's first flight, which sets the state to
    // kPhoto; the owl and the first text then wait until the photo is back at rest.
    Minigame14XZoomBase::Update(ms);
    // Any update step opens with the timer at or below 0.
    if (state != kOpen || introShown || timer > 0)
        return;
    if (owlVideo)
        owlVideo->Play();
    ShowFirstText();
}

// Only the two runes of the failed pair turn red, not all as in the base. EnterRune then takes
// enteredCount back by one to the pair's first place, where order still holds -1, so a new pair
// can be started and finished pairs stand.
void Minigame14XZoom5::OnWrongOrder(int rune)
{
    ShowCaption(L"BBT_14X_WRONG_RUNES");
    if (pendingRune)
        pendingRune->SetLight(ZoomRune::kLightRed);
    Rune(rune)->SetLight(ZoomRune::kLightRed);
    PlaySound(L"s_14x_runes_wrong", CentreX());
}

void Minigame14XZoom5::OnRuneChanged(int index, int change)
{
    if (change == kCapRemoved) {
        PlaySound(L"s_14x_5_cap", Rune(index)->capX);
        if (index == kOwlRune)
            SwitchOwl(kOwlFly, kOwlFlyOffset);
        return;
    }
    if (change != kLitInOrder) {
        Minigame14XZoomPattern::OnRuneChanged(index, change);
        return;
    }
    // enteredCount is still this rune's own place, as EnterRune raises it only after the
    // callbacks. A -1 there marks the first of a pair, which is just remembered; the door waits
    // for the partner.
    const int position = enteredCount;
    if (order[static_cast<size_t>(position)] == -1) {
        pendingRune = Rune(index);
        return;
    }
    // pairsDone is read before it is raised, so 3 means the fourth pair: the drops are 77, 77, 77
    // and 130, 361 in all.
    const int drop = pairsDone == 3 ? kLastDoorDrop : kDoorDrop;
    ++pairsDone;
    Rune(index)->enabled = false;
    if (pendingRune)
        pendingRune->enabled = false;
    MoveLater(Slot(kDoor), kDoorWaitMs, 0, drop, kDoorMs);
    MoveLater(Slot(kDoorShadow), kDoorWaitMs, 0, drop, kDoorMs);
    // The next place is open to any rune again; the last required place has no next one to write.
    if (position < requiredCount - 1)
        order[static_cast<size_t>(position + 1)] = -1;
    pendingRune = nullptr;
    SetHotspotText(0, L"BBT_14X_Z5_WAY1_2");
    PlaySound(L"s_14x_5_gate", CentreX());
}

// Runs after OnRuneChanged and before the count rises. Lighting rune 2 at place 0 writes
// partner[2] = 3 into order[1], so only rune 3 is accepted next. For the second rune the place
// holds its index, not -1, so the -1 just set for the next pair stays.
void Minigame14XZoom5::OnRuneLit(int index)
{
    if (enteredCount + 1 < kMaxRunes && order[static_cast<size_t>(enteredCount)] == -1)
        order[static_cast<size_t>(enteredCount + 1)] = partner[static_cast<size_t>(index)];
}

bool Minigame14XZoom5::CanClick(int, int)
{
    return SpriteActionOver(*Slot(kDoor));
}

void Minigame14XZoom5::DrawOnTop(QVCommon::Graphics *g, float alpha)
{
    if (!owlVideo)
        return;
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, QVCommon::TruncateToInt(255.0f * alpha)));
    owlVideo->Draw(g, origin.x + owlOffset.x, origin.y + owlOffset.y, owlVideo->GetFrameWidth(),
                   owlVideo->GetFrameHeight());
    g->SetColorizeImages(false);
}

} // namespace Game
