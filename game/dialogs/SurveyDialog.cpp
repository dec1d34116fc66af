/*
 * Builds an animated painting from thirty sprites in one list, slides first, so a sprite's index
 * also sets its place in the drawing order. The constructor makes the sprites, starts their
 * looping actions and then builds four grids from the placed sprites, which are drawn instead of
 * them. OnAddedToManager switches the sound over and starts the fade-in. Update then advances the
 * slide timer, rain, grids and fade, and Draw only reads the resulting m_visibility and m_alpha.
 * The timer and a click both lead to NextSlide.
 */
#include "game/dialogs/SurveyDialog.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/game/effects/CGridAnimation.h"
#include "framework/game/effects/CRainSystem.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/scene_sound.h"
#include "game/dialogs/dialog_controls.h"
#include "game/dialogs/screen_audio.h"

#include <algorithm>
#include <initializer_list>

namespace Game {

namespace {

using QVCommon::IFxSpriteActionBase;

// A finite loop count that is long enough in practice: even the shortest loop here, the 2.5 s
// blink, would run for nearly 29 days.
constexpr int kForever = 999999;

struct SurveySprite {
    const wchar_t *image;
    int x, y;
    float alpha;
};

// Indexes 8 to 29; the slides 0 to 7 come first.
constexpr SurveySprite kPainting[] = {
    {L"IMAGE_SURVEY_FOG_1", -91, 58, 0.0f},        {L"IMAGE_SURVEY_FOG_1", 109, 58, 1.0f},
    {L"IMAGE_SURVEY_FOG_2", -83, 401, 0.0f},       {L"IMAGE_SURVEY_FOG_2", 117, 401, 1.0f},
    {L"IMAGE_SURVEY_ST_MAGE", 25, 46, 1.0f},       {L"IMAGE_SURVEY_CLOTH_DOWN", -50, 375, 1.0f},
    {L"IMAGE_SURVEY_BACK_WALLPAPER", 294, 11, 1.0f}, {L"IMAGE_SURVEY_FRAME", 335, 155, 1.0f},
    {L"IMAGE_SURVEY_GLOW_HAND_ST_M", 212, 280, 1.0f}, {L"IMAGE_SURVEY_HAND_STMAGE", 213, 401, 1.0f},
    {L"IMAGE_SURVEY_CLOTH_UP", -56, 400, 1.0f},    {L"IMAGE_SURVEY_LOGO", 438, -1, 1.0f},
    {L"IMAGE_SURVEY_GLOW_DADOV", 953, 20, 1.0f},   {L"IMAGE_SURVEY_ARM_L", 1064, 321, 1.0f},
    {L"IMAGE_SURVEY_DADOV", 972, 49, 1.0f},        {L"IMAGE_SURVEY_CHEST", 1042, 218, 1.0f},
    {L"IMAGE_SURVEY_HAND_GLOW", 1214, 365, 1.0f},  {L"IMAGE_SURVEY_ARM", 1203, 241, 1.0f},
    {L"IMAGE_SURVEY_HAIR_L", 1061, 75, 1.0f},      {L"IMAGE_SURVEY_HAIR_R", 1127, 77, 1.0f},
    {L"IMAGE_SURVEY_EYES_CLOSE", 1092, 121, 0.0f}, {L"IMAGE_SURVEY_FRAME_LETTER", 460, 557, 1.0f},
};

// Positions in m_sprites, which are the row in kPainting plus the eight slides: the upper cloth is
// row 10, so 18. Inserting a picture shifts every later value here, and also kSpriteCount and the
// split in Draw.
enum SpriteIndex {
    kFogA1 = 8, kFogB1 = 9, kFogA2 = 10, kFogB2 = 11, kClothDownSprite = 13, kFrame = 15, kGlowHand = 16,
    kClothUpSprite = 18, kGlowDadov = 20, kArmLeft = 21, kChest = 23, kHairLeftSprite = 26, kHairRightSprite = 27,
    kEyes = 28
};

struct GridPlace {
    int sprite;
    const wchar_t *file;
};

// In the order of SurveyDialog::Grid.
constexpr GridPlace kGridPlaces[] = {
    {kClothUpSprite, L"effects/grid_survey_cloth_up.xml"},
    {kClothDownSprite, L"effects/grid_survey_cloth_down.xml"},
    {kHairLeftSprite, L"effects/grid_survey_hair_l.xml"},
    {kHairRightSprite, L"effects/grid_survey_hair_r.xml"},
};

// Takes the composite by its own type, because AddAction is called on that, but returns the base
// type so that calls can be nested inside one another.
template <typename Composite> IFxSpriteActionBase *Compose(std::initializer_list<IFxSpriteActionBase *> actions,
                                                           Composite *composite)
{
    for (IFxSpriteActionBase *action : actions)
        composite->AddAction(action);
    return composite;
}

IFxSpriteActionBase *Seq(std::initializer_list<IFxSpriteActionBase *> actions)
{
    return Compose(actions, new QVCommon::FxSpriteActionSequence);
}

IFxSpriteActionBase *Par(std::initializer_list<IFxSpriteActionBase *> actions)
{
    return Compose(actions, new QVCommon::FxSpriteActionParallel);
}

IFxSpriteActionBase *Loop(IFxSpriteActionBase *action)
{
    return Compose({action}, new QVCommon::FxSpriteActionLoop(kForever));
}

IFxSpriteActionBase *Fade(float alpha, int ms)
{
    return new QVCommon::FxSpriteActionFadeTo(alpha, ms);
}

IFxSpriteActionBase *Move(float x, float y, int ms)
{
    return new QVCommon::FxSpriteActionMoveTo(x, y, ms, false);
}

IFxSpriteActionBase *Wait(int ms)
{
    return new QVCommon::FxSpriteActionWait(ms);
}

// One copy fades in over the first 200 pixels while its twin fades out over
// the next 200; then each jumps back.
IFxSpriteActionBase *FogComingIn(float x, float y)
{
    // With x = -91 the copy runs to 109 while appearing, then to 309 while vanishing, and jumps
    // back at alpha 0, so the jump is not seen. One round takes 8 s.
    return Loop(Seq({Par({Fade(1, 4000), Move(x + 200, y, 4000)}), Par({Fade(0, 4000), Move(x + 400, y, 4000)}),
                     Move(x, y, 0)}));
}

// The same round entered half way: this copy must start at x + 200 with alpha 1, as its kPainting
// row places it (109 for x = -91). The two copies then stay 4 s apart, and one grows as the other
// fades.
IFxSpriteActionBase *FogGoingOut(float x, float y)
{
    return Loop(Seq({Par({Fade(0, 4000), Move(x + 400, y, 4000)}), Move(x, y, 0),
                     Par({Fade(1, 4000), Move(x + 200, y, 4000)})}));
}

IFxSpriteActionBase *GlowPulse()
{
    return Loop(Seq({Fade(1, 2000), Wait(1000), Fade(0.5f, 2000), Wait(1000)}));
}

} // namespace

SurveyDialog::SurveyDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : CGameDialogBase(name, listener, true)
{
    m_back = QVCommon::GetControlImage(L"IMAGE_SURVEY_BACK");
    // Button ids double as indexes and start at 1, so slot 0 stays null and code that walks
    // m_buttons has to expect that.
    m_buttons.assign(kSlides + 1, nullptr);
    m_buttons[kQuit] = MakeButton(kQuit, this, {L"IMAGE_SURVEY_BTN", L"", kDialogGold, kHitOpaquePixels, L"", L""},
                                  452, 646);
    // A click area without a picture, laid over the slides; its size is set by hand because no
    // image supplies one.
    auto *slides = new QVCommon::UIButton(kSlides, this);
    slides->SetPosition(348, 177);
    slides->width = 680;
    slides->height = 398;
    m_buttons[kSlides] = slides;
    // The order matters: Animate and MakeGrids index into the list MakeSprites fills, and the
    // grids take their place and size from those sprites.
    MakeSprites();
    Animate();
    MakeGrids();
    m_rain = std::make_unique<QVGame::CRainSystem>(L"effects/rain_survey.xml", QVCommon::Rect(0, 0, 1366, 800),
                                                   1500.0f, L"IMAGE_PARTICLE_RAIN");
}

SurveyDialog::~SurveyDialog()
{
    // Each grid's image was fetched separately in MakeGrids, so it is released here, while the
    // grids still exist to name it; the unique_ptrs destroy them only after this body.
    for (const std::unique_ptr<QVGame::CGridAnimation> &grid : m_grids)
        if (grid)
            QVCommon::UnloadControlSprite(grid->image);
    QVCommon::UnloadControlSprite(m_back);
}

void SurveyDialog::MakeSprites()
{
    for (int slide = 1; slide <= kSlideCount; ++slide) {
        auto *sprite = new QVCommon::CFxSprite(L"IMAGE_SURVEY_SCR" + std::to_wstring(slide) + L"_N", false);
        sprite->SetPosition(348, 177);
        // Only the first slide starts visible, matching m_slide = 0.
        sprite->SetAlpha(slide == 1 ? 1.0f : 0.0f);
        m_sprites.push_back(sprite);
    }
    for (const SurveySprite &place : kPainting) {
        auto *sprite = new QVCommon::CFxSprite(place.image, false);
        sprite->SetPosition(place.x, place.y);
        sprite->SetAlpha(place.alpha);
        m_sprites.push_back(sprite);
    }
    QVCommon::CFxSprite *arm = m_sprites[kArmLeft];
    arm->SetCenter(110, 25);
    arm->SetPosition(1064, 321);
    QVCommon::CFxSprite *chest = m_sprites[kChest];
    // The chest scales about its middle, so its position moves by half its size along with the
    // centre; otherwise the picture would shift away from its table place of 1042, 218.
    const int w = chest->GetWidth(), h = chest->GetHeight();
    chest->SetCenter(w / 2, h / 2);
    chest->SetPosition(1042 + w / 2, 218 + h / 2);
    chest->SetAngle(0.0001f);
}

void SurveyDialog::Animate()
{
    m_sprites[kFogA1]->RunAction(FogComingIn(-91, 58));
    m_sprites[kFogB1]->RunAction(FogGoingOut(-91, 58));
    m_sprites[kFogA2]->RunAction(FogComingIn(-83, 401));
    m_sprites[kFogB2]->RunAction(FogGoingOut(-83, 401));
    m_sprites[kGlowHand]->RunAction(GlowPulse());
    m_sprites[kGlowDadov]->RunAction(GlowPulse());
    m_sprites[kChest]->RunAction(Loop(Seq({new QVCommon::FxSpriteActionScaleTo(1.02f, 1.0f, 1000),
                                           new QVCommon::FxSpriteActionScaleTo(1.0f, 1.0f, 1000), Wait(1000)})));
    // One sway takes 4 s: 0 to -3 degrees, back through 0 to 3, and back to 0. The flag is true on
    // the two turns where the angle grows.
    m_sprites[kArmLeft]->RunAction(Loop(Seq({new QVCommon::FxSpriteActionRotateTo(-3.0f, false, 1000),
                                             new QVCommon::FxSpriteActionRotateTo(0.0f, true, 1000),
                                             new QVCommon::FxSpriteActionRotateTo(3.0f, true, 1000),
                                             new QVCommon::FxSpriteActionRotateTo(0.0f, false, 1000)})));
    // The closed-eyes picture lies over the open ones at alpha 0. The first blink comes after 2 s
    // and the next ones every 2.5 s (200 + 100 + 200 + 2000 ms).
    m_sprites[kEyes]->RunAction(Seq({Wait(2000), Loop(Seq({Fade(1, 200), Wait(100), Fade(0, 200), Wait(2000)}))}));
}

void SurveyDialog::MakeGrids()
{
    for (int grid = 0; grid < kGridCount; ++grid) {
        const GridPlace &place = kGridPlaces[grid];
        QVCommon::CFxSprite *sprite = m_sprites[place.sprite];
        float x = 0.0f, y = 0.0f;
        sprite->GetPosition(&x, &y);
        // Subtracting the slides turns a sprite index back into its kPainting row: 18 - 8 = 10,
        // the upper cloth.
        QVCommon::CSpriteImage *image = QVCommon::GetControlImage(kPainting[place.sprite - kSlideCount].image);
        m_grids[grid] = std::make_unique<QVGame::CGridAnimation>(
            image, QVCommon::Rect(QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y), sprite->GetWidth(),
                                  sprite->GetHeight()));
        m_grids[grid]->Load(place.file);
        m_grids[grid]->SetPosition(x, y);
    }
}

QVGame::CGridAnimation *SurveyDialog::GridFor(int spriteIndex) const
{
    for (int grid = 0; grid < kGridCount; ++grid)
        if (kGridPlaces[grid].sprite == spriteIndex)
            return m_grids[grid].get();
    return nullptr;
}

void SurveyDialog::OnAddedToManager()
{
    CGameDialogBase::OnAddedToManager();
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->Show(true);
    // The old sounds must stop before the new ones start, or the closing sound would be cut off
    // with them.
    const bool audio = HasAudioDevice();
    if (audio)
        StopAllDesignSounds();
    QVGame::PlaySceneSound(L"s_survey_end", ScreenSize().x / 2);
    if (audio) {
        QVGame::PlaySceneAmbient(L"survey.ini");
        QVGame::PlaySceneMusic(L"survey_music");
    }
    // Starts from fully transparent; Update counts m_fadeIn down to 0.
    m_fadeIn = kFadeInMs;
    m_alpha = 0;
    m_visibility = 0.0f;
}

// True when the current slide has finished fading in. The first slide has never been given an
// action, hence the null test.
bool SurveyDialog::SlideAtRest() const
{
    const QVCommon::CFxSprite *slide = m_sprites[m_slide];
    return !slide->GetAction() || slide->IsActionDone();
}

void SurveyDialog::Update(int ms)
{
    CGameDialogBase::Update(ms);
    if (SlideAtRest()) {
        // The hold is counted only once the fade is over, so a slide turns about every 3 s: 1 s of
        // fade and 2 s of rest. With 30 ms steps the hold ends at 2010 ms.
        m_slideTimer += ms;
        // Steps that do not divide the hold still turn the show.
        if (m_slideTimer >= kHoldMs)
            NextSlide();
    }
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    // Rain is loaded on the first update at a sufficient performance level, so weaker devices
    // never load it; Draw therefore tests the loaded flag as well.
    if (application && application->GetPerformanceLevel() >= 1) {
        if (!m_rain->loaded)
            m_rain->Load(m_rain->path);
        m_rain->Update(ms);
    }
    for (Grid grid : {kClothDown, kClothUp, kHairLeft, kHairRight})
        m_grids[grid]->Update(ms);
    if (m_fadeIn > 0) {
        m_fadeIn = std::max(0, m_fadeIn - ms);
        // After 250 ms, 750 are left: visibility is 0.25 and alpha 63, as the cast drops the
        // fraction.
        m_visibility = 1.0f - static_cast<float>(m_fadeIn) / static_cast<float>(kFadeInMs);
        m_alpha = static_cast<int>(m_visibility * 255.0f);
    }
}

// The old slide stays opaque until the new one has covered it, and only then vanishes in 10 ms.
// Fading both at once would let the wallpaper show through. Callers check SlideAtRest first, so
// that a running fade is not interrupted.
void SurveyDialog::NextSlide()
{
    m_slideTimer = 0;
    const int previous = m_slide;
    m_slide = (m_slide + 1) % kSlideCount;
    m_sprites[m_slide]->RunAction(Seq({Fade(1, kSlideFadeMs)}));
    m_sprites[previous]->RunAction(Seq({Wait(kSlideFadeMs), Fade(0, 10)}));
}

void SurveyDialog::OnButtonPressed(int id)
{
    if (id == kQuit) {
        if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
            application->Quit(true);
    } else if (id == kSlides && SlideAtRest()) {
        NextSlide();
    }
}

// Draws both ends of the range. A sprite with a grid is skipped in favour of the grid, or a still
// copy would show behind the moving one.
void SurveyDialog::DrawRange(QVCommon::Graphics *g, int first, int last)
{
    for (int index = first; index <= last; ++index) {
        if (QVGame::CGridAnimation *grid = GridFor(index))
            grid->Draw(g);
        else
            m_sprites[index]->DrawWithAlpha(g, true, m_visibility);
    }
}

void SurveyDialog::Draw(QVCommon::Graphics *g)
{
    if (!g)
        return;
    DrawImageWithAlpha(g, m_back, 0, 0, m_alpha);
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    if (application && application->GetPerformanceLevel() >= 1 && m_rain->loaded)
        m_rain->Draw(g);
    m_buttons[kSlides]->Draw(g, m_visibility);
    // Index 14 is the wallpaper and 15 the frame, so splitting here puts the slides on the wall
    // and under the frame's edge.
    DrawRange(g, 0, 14);
    // The slide fading in lies above the one it replaces, both above the fog.
    m_sprites[GetPreviousSlide()]->DrawWithAlpha(g, true, m_visibility);
    m_sprites[m_slide]->DrawWithAlpha(g, true, m_visibility);
    DrawRange(g, kFrame, kSpriteCount - 1);
    m_buttons[kQuit]->Draw(g, m_visibility);
}

} // namespace Game
