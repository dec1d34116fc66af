// The game's hint and its offer to travel: targets one scene away get the
// flight to the exit, from the hint button of the screen's shape, targets two
// scenes away in a place of the table the offer (and no flight, no reload),
// others the flight, and no hint flies twice; a click on the offer's picture
// travels and hints at once, anywhere else it only closes.
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/display_modes.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/play/hints/CHintParticle.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "game/play/BlackBarText.h"
#include "game/play/hints/CHintEwk3.h"
#include "game/tests/GameAppFixture.h"
#include "platform/video/display.h"

using namespace QVGame;
using Game::CHintEwk3;
using Game::HintTeleportDialog;

namespace {

class HintTeleport : public gametest::GameAppFixture {
protected:
    void TearDown() override { Stop(); }
    void Stop()
    {
        if (app) {
            if (Stage().HasActor(HintTeleportDialog::kStageName))
                Stage().PopActor(HintTeleportDialog::kStageName, 0, 0);
            container.reset();
            app->Run();
            app.reset();
        }
    }
    // A game that has been everywhere from the barn to the sewer, whose
    // hints now lie only in the scenes of that name.
    void Play(const std::wstring &keep)
    {
        app = Start();
        container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
        for (const wchar_t *scene : {L"S_1_BARN", L"S_2_STREET", L"S_4_GATE_TOWER", L"S_5_TOWER", L"S_6_SEWER"})
            container->ChangeScene(scene, nullptr, nullptr, nullptr);
        // The ways on from the street to the sewer are open, as once the
        // street and the gate tower are done.
        for (const wchar_t *exit : {L"S_2_STREET.exit_gate", L"S_4_GATE_TOWER.exit_street",
                                    L"S_4_GATE_TOWER.exit_tower", L"S_5_TOWER.exit_gate", L"S_5_TOWER.trapdoor",
                                    L"S_6_SEWER.exit_tower"}) {
            CObject *object = container->FindObject(exit);
            ASSERT_NE(object, nullptr) << QVCommon::WStringToString(exit);
            object->SetEnabled(true);
        }
        hint = dynamic_cast<CHintEwk3 *>(container->GetHint());
        ASSERT_NE(hint, nullptr);
        CHintCache *cache = container->GetHintCache();
        ASSERT_TRUE(cache->GetTargetsByScene().count(keep)) << QVCommon::WStringToString(keep);
        for (const auto &[scene, target] : cache->GetTargetsByScene()) {
            if (scene != keep)
                cache->RemoveSceneTargets(scene);
        }
    }
    bool UseHintIn(const std::wstring &scene, HintResult *result = nullptr)
    {
        hint->ClearReload();
        hint->EndFlight();
        return hint->UseHint(container->ChangeScene(scene, nullptr, nullptr, nullptr), result);
    }
    bool Offered() { return Stage().GetTopName() == HintTeleportDialog::kStageName; }
    void ShowFully(HintTeleportDialog *dialog)
    {
        for (int t = 0; t < 400; t += 20)
            dialog->Update(20);
    }

    std::unique_ptr<gametest::TestGameApp> app;
    std::unique_ptr<CGameContainer> container;
    CHintEwk3 *hint = nullptr;
};

} // namespace

// The first run only finds the way out to the next scene; the second flies
// there, from the hint button of the wide or the narrow screen, and leaves
// the reload alone, as a hint that only shows the way is free.
TEST_F(HintTeleport, TheWayToTheNextSceneIsFlownFromTheButtonToTheExit)
{
    const struct {
        int desktopWidth;
        bool wide;
        float startX, startY;
    } cases[] = {{1366, true, 1232, 718}, {1024, false, 1062, 682}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.desktopWidth);
        platform::overrideDesktop(c.desktopWidth, 768);
        QVCommon::ForgetDisplayModes();
        Play(L"S_5_TOWER");
        ASSERT_EQ(QVCommon::GetAppBase()->IsWideScreen(), c.wide);
        HintResult near;
        ASSERT_TRUE(UseHintIn(L"S_4_GATE_TOWER", &near));
        CObject *exit = container->FindObject(L"S_4_GATE_TOWER.exit_tower");
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(near.objects, std::vector<CObject *>{exit});
        EXPECT_EQ(hint->GetReloadRemaining(), 0);
        EXPECT_FALSE(hint->FliesToExits());

        const std::vector<CHintParticle *> &sparkles = hint->GetParticles();
        ASSERT_EQ(sparkles.size(), static_cast<size_t>(CHint::kSparkleCount));
        CHintParticle &first = *sparkles.front();
        first.ApplyTrack();
        EXPECT_EQ(first.GetTransform().x, c.startX);
        EXPECT_EQ(first.GetTransform().y, c.startY);
        // At the end of its arc the sparkle stands over the middle of the exit.
        float centreX = 0, centreY = 0, width = 0, height = 0;
        exit->GetCurrentState()->GetHintBounds(centreX, centreY, width, height, true);
        first.Update(3 * CHintParticle::kArcStepMs);
        first.ApplyTrack();
        EXPECT_NEAR(first.GetTransform().x, centreX, 1.0f);
        Stop();
    }
    platform::overrideDesktop(0, 0);
    QVCommon::ForgetDisplayModes();
}

// Whatever the target, one use of the hint is one flight: a hint shown by the
// first run is not shown again by the second.
TEST_F(HintTeleport, EveryHintIsShownOnce)
{
    const struct {
        const wchar_t *target;
        const wchar_t *from;
    } cases[] = {
        {L"S_5_TOWER", L"S_5_TOWER"},       // in the scene itself
        {L"S_5_TOWER", L"S_4_GATE_TOWER"},  // one scene away
        {L"S_4_GATE_TOWER", L"S_6_SEWER"},  // two away, in no place of the table
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QVCommon::WStringToString(c.from) + " for " + QVCommon::WStringToString(c.target));
        Play(c.target);
        GetServiceTrace().Clear();
        EXPECT_TRUE(UseHintIn(c.from));
        EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(global_hog_guide"), 1);
        EXPECT_EQ(hint->GetFlightState(), CHint::kFlightFlying);
        Stop();
    }
}

TEST_F(HintTeleport, OneSceneAwayFliesTwoScenesAwayOffersTheTeleport)
{
    Play(L"S_5_TOWER");
    HintResult near;
    EXPECT_TRUE(UseHintIn(L"S_4_GATE_TOWER", &near));
    EXPECT_EQ(near.distance, 1);
    EXPECT_FALSE(Offered());
    EXPECT_EQ(hint->GetFlightState(), CHint::kFlightFlying);

    HintResult far;
    EXPECT_FALSE(UseHintIn(L"S_2_STREET", &far));
    EXPECT_EQ(far.sceneName, L"S_5_TOWER");
    EXPECT_EQ(far.distance, 2);
    EXPECT_TRUE(Offered());
    EXPECT_EQ(hint->GetReloadRemaining(), 0);
    EXPECT_NE(hint->GetFlightState(), CHint::kFlightFlying);
    HintTeleportDialog *dialog = hint->GetTeleportDialog();
    EXPECT_EQ(dialog->GetPictureId(), L"IMAGE_MAP_DM_5");
    EXPECT_EQ(dialog->GetDescriptionLabel()->GetText(), L"The Clock Tower");
    // The offer is the answer: the bar does not say there is no hint.
    Stage().PopActor(HintTeleportDialog::kStageName, 0, 0);
    container->GetMessageBar()->Clear();
    hint->ClearReload();
    container->UseHint();
    EXPECT_TRUE(Offered());
    const auto *bar = dynamic_cast<Game::BlackBarText *>(container->GetMessageBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetQueue().empty());
    // Asked again while it is on top, it is not pushed twice.
    UseHintIn(L"S_2_STREET");
    int offers = 0;
    for (const QVCommon::StageActor &actor : Stage().GetActors())
        offers += actor.GetName() == HintTeleportDialog::kStageName ? 1 : 0;
    EXPECT_EQ(offers, 1);
}

TEST_F(HintTeleport, TwoScenesAwayWithoutATableRowFlies)
{
    Play(L"S_4_GATE_TOWER");
    HintResult far;
    EXPECT_TRUE(UseHintIn(L"S_6_SEWER", &far));
    EXPECT_EQ(far.distance, 2);
    EXPECT_FALSE(Offered());
    EXPECT_EQ(hint->GetFlightState(), CHint::kFlightFlying);
}

TEST_F(HintTeleport, OnlyAClickOnThePictureOfAShownOfferTravelsAndHintsThere)
{
    Play(L"S_5_TOWER");
    UseHintIn(L"S_2_STREET");
    ASSERT_TRUE(Offered());
    HintTeleportDialog *dialog = hint->GetTeleportDialog();
    ASSERT_NE(dialog->GetPicture(), nullptr);
    const int cx = dialog->GetPictureX() + dialog->GetPicture()->GetWidth() / 2;
    const int cy = dialog->GetPictureY() + dialog->GetPicture()->GetHeight() / 2;
    // Still fading in: no travel; the click closes the offer as any click does.
    dialog->MouseDown(cx, cy, 1, 1);
    dialog->MouseUp(cx, cy, 1, 1);
    EXPECT_EQ(container->GetCurrentSceneName(), L"S_2_STREET");
    ShowFully(dialog);
    EXPECT_FALSE(Offered());
    UseHintIn(L"S_2_STREET");
    ShowFully(dialog);
    // A transparent corner of the picture only closes the offer.
    dialog->MouseUp(dialog->GetPictureX() + 2, dialog->GetPictureY() + 2, 1, 1);
    EXPECT_EQ(container->GetCurrentSceneName(), L"S_2_STREET");
    EXPECT_EQ(dialog->GetState(), CGameDialogBase::kDisappearing);
    ShowFully(dialog);
    EXPECT_FALSE(Offered());

    UseHintIn(L"S_2_STREET");
    ShowFully(dialog);
    dialog->MouseMove(cx, cy);
    EXPECT_TRUE(dialog->IsHovered());
    dialog->MouseDown(cx, cy, 1, 1);
    dialog->MouseUp(cx, cy, 1, 1);
    EXPECT_EQ(container->GetCurrentSceneName(), L"S_5_TOWER");
    EXPECT_EQ(hint->GetFlightState(), CHint::kFlightFlying);
}

TEST_F(HintTeleport, TheTableNamesPlacesExactly)
{
    app = Start();
    HintTeleportDialog dialog(HintTeleportDialog::kStageName, nullptr);
    const struct {
        const wchar_t *scene, *picture, *key;
    } cases[] = {
        {L"S_1_BARN", L"IMAGE_MAP_DM_1", L"STR_LOCATION_NAME_2"},
        {L"S_26_RITUAL_ROOM", L"IMAGE_MAP_SE_2_26", L"STR_LOCATION_NAME_25"},
        {L"S_14_X", L"IMAGE_MAP_SE_1_14_X", L"STR_LOCATION_NAME_14_X"},
        {L"CE_8_PENTHOUSE", L"IMAGE_MAP_CE_8", L"STR_LOCATION_NAME_CE_8"},
        {L"s_1_barn", L"Unknown", L"Unknown"},
        {L"S_4_ROOM", L"Unknown", L"Unknown"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QVCommon::WStringToString(c.scene));
        dialog.ShowForScene(c.scene);
        EXPECT_EQ(dialog.GetPictureId(), c.picture);
        EXPECT_EQ(dialog.GetNameKey(), c.key);
        EXPECT_EQ(HintTeleportDialog::HasScene(c.scene), std::wstring(c.picture) != L"Unknown");
    }
    EXPECT_EQ(dialog.GetPicture(), nullptr);
}
