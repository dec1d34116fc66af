// The rune gate's close-up frame on a test close-up of three runes (with
// and without its photo): the runes' pictures and cap kinds, the fades and
// what clicks do meanwhile, the photo's first show and its call-up, the
// order of the runes, and where the hint points.
#include "framework/common/fx/CFxSprite.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoomBase.h"
#include "game/minigames/tests/ArchAndGateFixture.h"

#include <gtest/gtest.h>

namespace {

using Game::Minigame14XZoomBase;
using Game::ZoomRune;

// Rectangles are x, y, width, height in screen coordinates. The frame covers x 333 to 1032 and y
// 90 to 589, so the rune points and the exit below lie inside it, while the photo's clicks at x
// 280 fall left of it.
const QVCommon::Rect kCloseUpFrame(333, 90, 700, 500);
const int kCloseUpRunePoints[3][2] = {{400, 200}, {550, 200}, {700, 200}};
const QVCommon::Rect kCloseUpExit(340, 500, 80, 80);

// Fills in the base's places by hand and records the callbacks, so a test can check both how often
// the close-up was solved and which rune changes it reported.
class TestCloseUp : public Minigame14XZoomBase {
public:
    explicit TestCloseUp(bool withPhoto) : Minigame14XZoomBase(nullptr)
    {
        frameRect = kCloseUpFrame;
        origin = {kCloseUpFrame.x, kCloseUpFrame.y};
        for (int index = 0; index < 3; ++index) {
            const int *point = kCloseUpRunePoints[index];
            // After the glow's point comes the cap's, here the same, so one click position serves
            // both the capped and the revealed rune. kNoPoint leaves the rune without a second
            // cap.
            runes[static_cast<size_t>(index)] = std::make_unique<ZoomRune>(
                L"IMAGE_14_X_MG_ZOOM1_RUNE" + std::to_wstring(index + 1) + L"_ADD", 0, point[0], point[1], point[0],
                point[1], ZoomRune::kNoPoint, ZoomRune::kNoPoint);
            // A rune that is not enabled is neither hit nor hinted at.
            Rune(index)->enabled = true;
        }
        // Runes are lit 1, 2, 0, which differs from their index order. The hint for caps goes by
        // index and the hint for lighting by this list, so the tests can tell the two apart.
        order = {1, 2, 0};
        hotspots[0] = {900, 400, 100, 100, L"BBT_14X_ZOOM_WRONG_WAY", true, 0, 0};
        // The exit starts inactive and the hint passes over it until a test sets active. Hotspot 0
        // is active from the start but has kind 0, and the hint does not take it for an exit.
        hotspots[1] = {kCloseUpExit.x, kCloseUpExit.y, kCloseUpExit.width, kCloseUpExit.height, std::wstring(), false, 1, 270};
        if (!withPhoto)
            return;
        photo.reset(new QVCommon::CFxSprite(L"IMAGE_14_X_MG_ZOOM1_PHOTO", false));
        auto *highlight = new QVCommon::CFxSprite(L"IMAGE_14_X_MG_ZOOM1_PHOTO_ACT", true);
        // The highlight starts invisible; moving the pointer over the part of the photo outside
        // the frame brings it to 1.
        highlight->SetAlpha(0.0f);
        photo->AddChild(highlight);
        // At rest the photo begins at x 230, so a strip 103 px wide sticks out left of the frame
        // at 333. That strip is where the pointer can light it and call it up.
        photoRestPoint = {230, 130};
        photoAsidePoint = {-308, 240};
        photoShowPoint = {380, 140};
        photo->SetPosition(photoRestPoint.x, photoRestPoint.y);
    }
    void Draw(QVCommon::Graphics *, float) override {}
    void OnSolved() override { ++solved; }
    void OnRuneChanged(int index, int change) override { changes.emplace_back(index, change); }

    int solved = 0;
    std::vector<std::pair<int, int>> changes;
};

class CloseUpFrame : public ArchAndGateFixture {
protected:
    // The number of updates is rounded up: 480 ms in steps of 30 is 16 updates, but 500 ms would
    // be 17 and run 510 ms.
    static void Step(Minigame14XZoomBase &closeUp, int ms, int step = 20)
    {
        for (int t = 0; t < ms; t += step)
            closeUp.Update(step);
    }
    // Runs exactly the opening fade. Without a photo the close-up is then open; with one it is in
    // its first photo show and needs more time.
    static void OpenNow(Minigame14XZoomBase &closeUp)
    {
        closeUp.Open();
        Step(closeUp, Minigame14XZoomBase::kFadeMs);
    }
    // Clicks the middle of the 60 x 60 glow and passes back MouseUp's answer: true means the
    // close-up kept the click, even if no rune reacted.
    static bool ClickRune(Minigame14XZoomBase &closeUp, int index)
    {
        return closeUp.MouseUp(kCloseUpRunePoints[index][0] + 30, kCloseUpRunePoints[index][1] + 30, 0, 1);
    }
    // Every cap off, the reveal's flash over.
    static void Reveal(TestCloseUp &closeUp)
    {
        for (int index = 0; index < 3; ++index) {
            ClickRune(closeUp, index);
            Step(closeUp, 500);
        }
        Step(closeUp, 700);
    }
    static QVCommon::Rect Hint(Minigame14XZoomBase &closeUp, bool *answer = nullptr)
    {
        // Starting from -1 makes outputs that GetHintRect leaves alone visible in the result, as
        // with the size of the shown photo's hint.
        QVCommon::Rect rect(-1, -1, -1, -1);
        const bool given = closeUp.GetHintRect(&rect.x, &rect.y, &rect.width, &rect.height);
        if (answer)
            *answer = given;
        return rect;
    }
    static QVCommon::Rect RuneRect(int index) { return {kCloseUpRunePoints[index][0], kCloseUpRunePoints[index][1], 60, 60}; }
};

} // namespace

TEST_F(CloseUpFrame, RunesDeriveTheirPicturesAndCapKinds)
{
    EXPECT_EQ(ZoomRune::RedGlowId(L"IMAGE_14_X_MG_ZOOM1_RUNE1_ADD"), L"IMAGE_14_X_MG_ZOOM1_RUNE1_RED_ADD");
    EXPECT_EQ(ZoomRune::CapId(L"IMAGE_14_X_MG_ZOOM1_RUNE1_ADD"), L"IMAGE_14_X_MG_ZOOM1_CAP_1");
    EXPECT_EQ(ZoomRune::CapId(L"IMAGE_14_X_MG_ZOOM5_RUNE7_ADD"), L"IMAGE_14_X_MG_ZOOM5_CAP_7");

    const std::wstring image = L"IMAGE_14_X_MG_ZOOM1_RUNE2_ADD";
    EXPECT_NE(ZoomRune(image, 0, 10, 10, 10, 10, 50, 50).secondCap, nullptr);
    // A missing x alone is enough to leave out the second cap, even for kind 1 and with a real y.
    EXPECT_EQ(ZoomRune(image, 1, 10, 10, 10, 10, ZoomRune::kNoPoint, 50).secondCap, nullptr);

    // Kind 1: the second cap fades in as the first fades out.
    ZoomRune second(image, ZoomRune::kCapWithSecond, 10, 10, 10, 10, 80, 80);
    second.Open();
    for (int t = 0; t < 500; t += 20)
        second.Update(20);
    EXPECT_EQ(second.state, ZoomRune::kOpen);
    EXPECT_FLOAT_EQ(second.cap->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(second.secondCap->GetAlpha(), 1.0f);

    // Kind 2 slides its cap away in 300 ms without fading.
    ZoomRune slides(image, ZoomRune::kCapSlides, 10, 10, 10, 10, -8, 352);
    EXPECT_EQ(slides.secondCap, nullptr);
    slides.Open();
    for (int t = 0; t < 300; t += 20)
        slides.Update(20);
    float x = 0.0f, y = 0.0f;
    slides.cap->GetPosition(&x, &y);
    EXPECT_FLOAT_EQ(x, -8.0f);
    EXPECT_FLOAT_EQ(y, 352.0f);
    EXPECT_FLOAT_EQ(slides.cap->GetAlpha(), 1.0f);
    EXPECT_EQ(slides.state, ZoomRune::kOpen);

    // Kind 3 is hit by its rectangle, not by its cap's picture.
    ZoomRune byRect(image, ZoomRune::kCapByRect, 10, 10, 100, 100, 88, 101);
    byRect.enabled = true;
    byRect.Update(0);
    EXPECT_TRUE(byRect.IsHit(187, 200));
    EXPECT_FALSE(byRect.IsHit(188, 150));
    EXPECT_FALSE(byRect.IsHit(99, 150));
    byRect.enabled = false;
    // The point lies inside the rectangle, so only the cleared flag can refuse it.
    EXPECT_FALSE(byRect.IsHit(120, 120));
}

TEST_F(CloseUpFrame, OpensOnlyWhenClosedAndSwallowsClicksWhileFading)
{
    TestCloseUp closeUp(false);
    EXPECT_FALSE(ClickRune(closeUp, 0)) << "closed: passed on";
    closeUp.Open();
    EXPECT_EQ(closeUp.state, Minigame14XZoomBase::kOpening);
    Step(closeUp, 200);
    // A second Open during the fade must not restart it: 500 - 200 leaves 300 ms.
    closeUp.Open();
    EXPECT_EQ(closeUp.timer, 300);
    EXPECT_TRUE(ClickRune(closeUp, 0));
    EXPECT_EQ(closeUp.Rune(0)->state, ZoomRune::kCapped);
    // Fade is the share of the fade already passed: 200 of 500 ms.
    EXPECT_NEAR(closeUp.Fade(), 0.4f, 0.001f);

    // 30 ms steps end the fade at -10: the close-up still opens.
    TestCloseUp stepped(false);
    stepped.Open();
    Step(stepped, 480, 30);
    EXPECT_EQ(stepped.timer, 20);
    EXPECT_EQ(stepped.state, Minigame14XZoomBase::kOpening);
    stepped.Update(30);
    // The timer is not clamped at 0, so the end of a fade must be recognised below zero as well as
    // at it.
    EXPECT_EQ(stepped.timer, -10);
    EXPECT_EQ(stepped.state, Minigame14XZoomBase::kOpen);
    EXPECT_EQ(stepped.photoStep, -1) << "no photo, no show";

    // State and timer go together: closing counts the timer down, and the close-up is closed when
    // it runs out.
    stepped.state = Minigame14XZoomBase::kClosing;
    stepped.timer = Minigame14XZoomBase::kFadeMs;
    EXPECT_TRUE(ClickRune(stepped, 0));
    EXPECT_EQ(stepped.Rune(0)->state, ZoomRune::kCapped);
    Step(stepped, 500);
    EXPECT_EQ(stepped.state, Minigame14XZoomBase::kClosed);
    stepped.Open();
    EXPECT_EQ(stepped.state, Minigame14XZoomBase::kOpening);
}

TEST_F(CloseUpFrame, ThePhotoIsShownFirstAndCalledUpFromOutsideTheFrame)
{
    TestCloseUp closeUp(true);
    OpenNow(closeUp);
    EXPECT_EQ(closeUp.state, Minigame14XZoomBase::kPhoto);
    // The first show starts at step 4, the same step a click on the called-up photo leads to;
    // steps 1 to 3 belong to the call-up.
    EXPECT_EQ(closeUp.photoStep, 4);
    EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_14x_photo_in_first,"), 1);
    // The photo's way out is heard a second after the show began.
    Step(closeUp, 980);
    EXPECT_NE(closeUp.delayedSound, nullptr);
    Step(closeUp, 20);
    EXPECT_EQ(closeUp.delayedSound, nullptr);
    Step(closeUp, 420);
    EXPECT_EQ(closeUp.photoStep, 5);
    Step(closeUp, 520);
    EXPECT_EQ(closeUp.photoStep, 0);
    EXPECT_EQ(closeUp.state, Minigame14XZoomBase::kOpen);
    float x = 0.0f, y = 0.0f;
    closeUp.photo->GetPosition(&x, &y);
    EXPECT_EQ(QVCommon::Point(static_cast<int>(x), static_cast<int>(y)), closeUp.photoRestPoint);

    // Inside the frame the photo is neither lit nor called up.
    closeUp.MouseMove(450, 400);
    EXPECT_FLOAT_EQ(closeUp.PhotoHighlight()->GetAlpha(), 0.0f);
    // The click is kept by the close-up though the photo ignores it, so the answer alone does not
    // show that something happened.
    EXPECT_TRUE(closeUp.MouseUp(450, 400, 0, 1));
    EXPECT_EQ(closeUp.photoStep, 0);
    closeUp.MouseMove(280, 300);
    EXPECT_FLOAT_EQ(closeUp.PhotoHighlight()->GetAlpha(), 1.0f);
    EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_14x_photo_toggle,"), 1);
    closeUp.MouseUp(280, 300, 0, 1);
    EXPECT_EQ(closeUp.photoStep, 1);
    EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_14x_photo_in,"), 1);
    Step(closeUp, 920);
    ASSERT_EQ(closeUp.photoStep, 3);
    bool given = false;
    const QVCommon::Rect shown = Hint(closeUp, &given);
    EXPECT_TRUE(given);
    // The point lies 320 right and 200 below photoShowPoint (380, 140); width and height keep the
    // -1 they came in with.
    EXPECT_EQ(shown, QVCommon::Rect(700, 340, -1, -1)) << "the shown photo's hint has no size";
    // The point is outside the frame and the photo's shown place, yet it sends the photo away: the
    // click need not hit the photo.
    closeUp.MouseUp(10, 10, 0, 1);
    EXPECT_EQ(closeUp.photoStep, 4);
    EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_14x_photo_out,"), 1);
}

TEST_F(CloseUpFrame, CapsRevealTheRunesWhichMustFollowTheirOrder)
{
    TestCloseUp closeUp(false);
    OpenNow(closeUp);
    ClickRune(closeUp, 0);
    Step(closeUp, 500);
    EXPECT_EQ(closeUp.enteredCount, 1);
    ClickRune(closeUp, 0);
    EXPECT_EQ(closeUp.Rune(0)->state, ZoomRune::kFlash) << "an open rune is only tried";
    EXPECT_EQ(closeUp.enteredCount, 1);
    Step(closeUp, 700);
    // The two caps are clicked with no time between them; one cap's fade does not hold back a
    // click on another rune.
    ClickRune(closeUp, 1);
    ClickRune(closeUp, 2);
    EXPECT_TRUE(closeUp.runesRevealed);
    // The same counter serves both stages: the third cap brings it to the required count, which
    // reveals the runes and starts it again at 0 for the lighting.
    EXPECT_EQ(closeUp.enteredCount, 0);
    EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_14x_runes_light,"), 1);
    // Change 0 is a cap removed, 1 an open rune tried before the reveal. The try on rune 0 is
    // reported but did not count.
    EXPECT_EQ(closeUp.changes, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {2, 0}}));
    Step(closeUp, 1200);

    // Two right, then a wrong one: all red, one entry taken back.
    ClickRune(closeUp, 1);
    ClickRune(closeUp, 2);
    EXPECT_EQ(closeUp.enteredCount, 2);
    Step(closeUp, 600);
    // Two are entered, so order[2], rune 0, is expected. Rune 1 is wrong and the count goes from 2
    // to 1, not to 0, which makes order[1] the next one again.
    ClickRune(closeUp, 1);
    EXPECT_EQ(closeUp.enteredCount, 1);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(closeUp.Rune(index)->state, ZoomRune::kRedFlash) << index;
    EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_14x_runes_wrong,"), 1);
    Step(closeUp, 700);
    EXPECT_EQ(Hint(closeUp), RuneRect(2)) << "order[1] is expected next";

    // -1 takes any rune; the last one solves.
    closeUp.order[1] = -1;
    ClickRune(closeUp, 0);
    EXPECT_EQ(closeUp.enteredCount, 2);
    Step(closeUp, 600);
    // order[2] is rune 0, which was just taken by the -1 entry. It is accepted a second time: only
    // the expected entry is compared, not whether the rune was lit before.
    ClickRune(closeUp, 0);
    EXPECT_EQ(closeUp.enteredCount, 3);
    EXPECT_EQ(closeUp.solved, 1);
    // Runes 1 and 2 before the mistake and rune 0 twice after it; the wrong click has its own
    // sound and adds none here.
    EXPECT_EQ(TraceCount(L"Sound.PlaySound(s_14x_rune_on,"), 4);
    // Solved: further clicks on runes fall through.
    ClickRune(closeUp, 1);
    EXPECT_EQ(closeUp.enteredCount, 3);
}

TEST_F(CloseUpFrame, ADisabledRuneIsNeitherHitNorHinted)
{
    TestCloseUp closeUp(false);
    OpenNow(closeUp);
    closeUp.Rune(0)->enabled = false;
    // The hint skips the disabled rune 0 and takes the next capped one.
    EXPECT_EQ(Hint(closeUp), RuneRect(1));
    ClickRune(closeUp, 0);
    EXPECT_EQ(closeUp.Rune(0)->state, ZoomRune::kCapped);
    EXPECT_EQ(closeUp.enteredCount, 0);
}

// Where the hint points in each state; when no rune qualifies or no exit
// exists, the close-up's frame (outputs left as they were would send the
// hint to the screen's corner).
TEST_F(CloseUpFrame, TheHintPointsAtTheNextStepOrTheFrame)
{
    TestCloseUp closeUp(false);
    bool given = true;
    Hint(closeUp, &given);
    EXPECT_FALSE(given) << "closed";
    OpenNow(closeUp);
    // While caps remain the hint goes by index, so it is rune 0 although order begins with rune 1.
    EXPECT_EQ(Hint(closeUp), RuneRect(0)) << "the first capped rune";
    ClickRune(closeUp, 0);
    Step(closeUp, 500);
    EXPECT_EQ(Hint(closeUp), RuneRect(1)) << "the next capped rune";
    ClickRune(closeUp, 1);
    ClickRune(closeUp, 2);
    // The answer is still true here: the frame stands in while no rune can be pointed at.
    EXPECT_EQ(Hint(closeUp, &given), kCloseUpFrame) << "every rune flashing after the reveal";
    EXPECT_TRUE(given);
    Step(closeUp, 1200);
    EXPECT_EQ(Hint(closeUp), RuneRect(1)) << "order[0]";
    // The runes are lit in order without waiting between them; a flash on one rune does not block
    // the next.
    for (const int index : {1, 2, 0})
        ClickRune(closeUp, index);
    EXPECT_EQ(Hint(closeUp, &given), kCloseUpFrame) << "solved, no exit yet";
    EXPECT_TRUE(given);
    // Solving alone does not bring the exit up; the hint moves from the frame to the exit as soon
    // as it is active.
    closeUp.hotspots[1].active = true;
    EXPECT_EQ(Hint(closeUp), kCloseUpExit);
}
