/*
 * Runs the credits screen from opening to return. The constructor builds the lines and gets
 * pictures and clip; OnAddedToManager saves the player's music volume and the ambience before it
 * sets its own. The first Draw measures the lines, which needs a Graphics, and starts the roll.
 * After that Draw moves the roll by the clock and paints, while Update reads its progress to post
 * the achievement and to close. Close puts volume and ambience back and leaves for the main menu
 * or through the base class.
 */
#include "game/dialogs/CreditsDialog.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/CMusicInstanceDidor.h"
#include "framework/common/media/CSoundManagerBase.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/scene_sound.h"
#include "framework/media/video/CSpriteVideo.h"
#include "game/dialogs/dialog_controls.h"
#include "game/dialogs/screen_audio.h"

namespace Game {

namespace {

constexpr int kMusicGroup = 4;
constexpr int kCreditsMusicVolume = 75;
constexpr int kLogoFadeMs = 3000;
constexpr int kSceneWidth = 1366;
constexpr int kSceneHeight = 800;

QVCommon::QvAppBaseDidor *App()
{
    return QVCommon::GetAppBase();
}

// Asks the font for the height by the call that CreditsLine::Draw paints with, but with the last
// flag false and the box unscaled. A line without a font counts as 0 high.
int LineHeight(QVCommon::Graphics *g, const CreditsLine &line)
{
    if (!line.font)
        return 0;
    const QVCommon::Rect box(0, 0, CreditsLine::kBoxWidth, CreditsLine::kBoxHeight);
    return line.font->DrawTextInRect(g, box, line.text, -1, line.justification, -1, line.scale, false, false);
}

} // namespace

CreditsDialog::CreditsDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : CGameDialogBase(name, listener, true)
{
    runWhilePaused = true;
    BuildCreditLines(L"STR_CREDITS", m_lines, 0, QVGame::GetLocalText, IsLargerEdition());
    if (QVCommon::QvAppBaseDidor *application = App())
        if (const QVCommon::Rect *visible = application->GetVisibleRect())
            m_clip = *visible;
    // Only the top moves down, the height stays. Draw takes the margin off again before it paints
    // the logo.
    m_clip.y += CreditsRoll::kMargin;
    m_background = std::make_unique<QVCommon::CFxSprite>(L"IMAGE_UI_CREDITS_BACK", false);
    m_logo = std::make_unique<QVCommon::CFxSprite>(L"IMAGE_UI_CREDITS_LOGO", false);
    m_logo->SetPosition(kLogoX, 0);
    m_buttons.push_back(nullptr);
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager()) {
        m_video = dynamic_cast<QVCommon::CSpriteVideo *>(
            sprites->GetVideoSprite(L"VIDEO_CREDITS_LOOP", L"VIDEO_CREDITS_LOOP", true, nullptr));
        // The clip's wait for its first frame is bounded, and a clip that
        // fails to open is not waited for: the roll runs without it.
        if (m_video)
            m_video->Replay();
    }
}

CreditsDialog::~CreditsDialog()
{
    StopMusic();
    // The clip came from the sprite manager and is given back to it, which is why it is held as a
    // plain pointer.
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager(); sprites && m_video)
        sprites->ReleaseVideoSprite(m_video);
}

void CreditsDialog::LayOut(QVCommon::Graphics *g)
{
    int total = 0;
    const CreditsLine::TextMeasure measure = [g](const CreditsLine &line) { return LineHeight(g, line); };
    // Each top-level line adds the height of its whole subtree, so the total covers the full tree.
    // Measuring also stores the heights and margins that drawing uses later.
    for (const std::unique_ptr<CreditsLine> &line : m_lines)
        total += line->Measure(measure);
    m_roll.Start(total, m_clip, m_clock());
    // Update leaves the roll's progress alone until this is set, so nothing is posted or closed
    // before the roll has started.
    m_laidOut = true;
}

bool CreditsDialog::IsCovered() const
{
    QVCommon::QvAppBaseDidor *application = App();
    if (application && !application->HasFocus())
        return true;
    QVCommon::Stage *stage = QVGame::GetStage();
    // Without a stage the roll counts as uncovered and goes on; so it does without an application,
    // as far as focus is concerned.
    return stage && stage->GetTopName() != m_name;
}

void CreditsDialog::Draw(QVCommon::Graphics *g)
{
    if (!g)
        return;
    if (!m_laidOut)
        LayOut(g);
    m_roll.Advance(m_clock(), IsCovered());
    float scaleX = 1.0f, scaleY = 1.0f;
    m_background->GetScale(&scaleX, &scaleY);
    m_background->Draw(g);
    if (m_video)
        m_video->Draw(g, 0, 0, kSceneWidth, kSceneHeight);
    // The lines are cut to the lowered clip, so they vanish kMargin below the top of the visible
    // area.
    g->SetClipRect(m_clip.x, m_clip.y, m_clip.width, m_clip.height, true);
    int y = m_roll.current.y;
    for (const std::unique_ptr<CreditsLine> &line : m_lines) {
        line->Draw(g, kLinesX, y, scaleX, scaleY);
        // Must follow the line's Draw, which renews its height at the current scale; the next line
        // is placed by that fresh value.
        y += line->TotalHeight();
    }
    // Gives back the margin taken off in the constructor, so the logo and what follows may reach
    // the top of the visible area.
    g->SetClipRect(m_clip.x, m_clip.y - CreditsRoll::kMargin, m_clip.width, m_clip.height, true);
    m_logo->SetScale(scaleX, scaleY);
    m_logo->DrawWithAlpha(g, true, 1.0f);
    DrawSprites(g);
    DrawButtons(g);
}

void CreditsDialog::Update(int ms)
{
    CGameDialogBase::Update(ms);
    QVCommon::QvAppBaseDidor *application = App();
    // Without focus everything below is skipped: the clip, the progress checks and the logo's
    // fade.
    if (application && !application->HasFocus())
        return;
    // Videos are stepped from here only while audio is paused, by a tenth of the time: 20 ms is
    // passed on as 2.
    if (application && application->IsAudioPaused())
        if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
            sprites->UpdateVideos(static_cast<float>(ms) * 0.1f);
    if (m_laidOut) {
        m_background->Update(ms);
        // The achievement's mark lies below the end's and is tested first, so a roll that passes
        // both between two updates still posts it before closing.
        if (!m_achievementPosted && m_roll.progress > kAchievementAt)
            PostAchievement();
        if (m_roll.progress > kEndAt)
            Close(false);
    }
    m_logo->Update(ms);
}

void CreditsDialog::PostAchievement()
{
    // Set even when there is no controller to send to, so the message is tried once per dialog.
    m_achievementPosted = true;
    const std::wstring none;
    if (QVGame::CController *controller = QVGame::GetController())
        controller->SendMessage(kSenderCredits, kTargetGame, 1, kEventCredits, &none, nullptr);
}

void CreditsDialog::OnAddedToManager()
{
    CGameDialogBase::OnAddedToManager();
    QVCommon::QvAppBaseDidor *application = App();
    const bool audio = HasAudioDevice();
    // Read before the volume is set to 0 below; otherwise closing would restore silence.
    m_savedMusicVolume = audio ? PlayerMusicVolume() : 0;
    m_savedAmbient = CurrentAmbient();
    if (audio) {
        SetMusicVolumeNow(0);
        QVGame::PlaySceneAmbient(L"credits");
    }
    if (QVCommon::CSoundManagerBase *sounds = application ? application->GetSoundManager() : nullptr) {
        m_music = sounds->GetMusic(kMusicGroup, L"sfx/music/credits.ogg", kCreditsMusicVolume, false);
        if (m_music)
            m_music->Play(0.0f);
    }
    // The constructor let the dialog run while paused; with audio running that is taken back.
    if (application && !application->IsAudioPaused())
        runWhilePaused = false;
    if (IsLargerEdition()) {
        auto *second = new QVCommon::CFxSprite(L"IMAGE_MAINMENU_LOGO_CE", false);
        const int w = second->GetWidth(), h = second->GetHeight();
        second->SetCenter(w / 2, h / 2);
        // For a logo of 400x300 and a second picture 100 high this gives x = 200 + 58 = 258 and y
        // = 300 - 100 - 28 = 172, measured in the logo since the picture becomes its child.
        second->SetPosition(m_logo->GetWidth() / 2 + 58, m_logo->GetHeight() - h - 28);
        m_logo->AddChild(second);
        // The fade to full alpha needs a start at 0. Only the larger edition fades its logo in.
        m_logo->SetAlpha(0.0f);
        m_logo->RunAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kLogoFadeMs));
    }
    m_background->SetPosition(0, 0);
}

void CreditsDialog::StopMusic()
{
    if (m_music)
        m_music->Stop(0.0f);
}

void CreditsDialog::RestoreMusicVolume()
{
    if (HasAudioDevice())
        SetMusicVolumeNow(m_savedMusicVolume);
}

void CreditsDialog::OnRemovedFromManager()
{
    StopMusic();
    // Covers a removal that did not go through Close; after Close it only sets the same volume
    // again. The ambience is put back by Close alone.
    RestoreMusicVolume();
    CGameDialogBase::OnRemovedFromManager();
}

// Ignores its argument, and the base class is told true in either case.
void CreditsDialog::Close(bool)
{
    // The end is reached on every update past it until the stage lets go.
    if (m_closed)
        return;
    // Set before the calls below, so a Close that they bring about returns at once.
    m_closed = true;
    StopMusic();
    if (HasAudioDevice()) {
        QVGame::PlaySceneAmbient(m_savedAmbient);
        SetMusicVolumeNow(m_savedMusicVolume);
    }
    QVGame::CController *controller = QVGame::GetController();
    // The return to the main menu takes the place of the base class's close. Without a controller
    // even a dialog opened in the game closes the plain way.
    if (m_resultText == L"InGame" && controller)
        controller->ReturnToMainMenu(0);
    else
        CGameDialogBase::Close(true);
}

void CreditsDialog::MouseMove(int, int)
{
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(QVGame::CursorImplBase::kPointer);
}

void CreditsDialog::MouseDown(int x, int y, int button, int clicks)
{
    CGameDialogBase::MouseDown(x, y, button, clicks);
}

// The release of any button ends the credits; the press is only passed to the base class.
void CreditsDialog::MouseUp(int, int, int, int)
{
    Close(false);
}

} // namespace Game
