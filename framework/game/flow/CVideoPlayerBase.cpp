/*
 * Ties one video sprite to a skip button, a subtitle line and a listener. The constructor gathers
 * these from the sprite manager, the movie resource and the game description; Update then runs the
 * clocks, and drawing builds the subtitle parts when they are first needed. The sprite's notices
 * set the started, playing and ended flags before they go on to the listener. Mouse input reaches
 * the buttons first and can end in Finish, which pauses the clip, stops its sound and reports the
 * stop.
 */
#include "framework/game/flow/CVideoPlayerBase.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CSubtitlesLibrary.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CVideoPlayerSettings.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/flow/subtitle_layout.h"
#include "framework/game/flow/subtitle_opacity.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/media/sound/CSoundController.h"
#include "framework/media/video/CSpriteVideo.h"

#include <algorithm>

namespace QVGame {

namespace {

// Stands unless the game description has a VideoSkipBtnTextColor entry.
const QVCommon::Color kSkipCaptionColour{173, 255, 246, 255};

const CGameDescription *Description()
{
    CController *controller = GetController();
    return controller ? controller->GetGameDescription() : nullptr;
}

// The clip's movie resource, as its sprite reads it.
QVCommon::MovieResourceInfo MovieInfo(const std::wstring &clip)
{
    QVCommon::ResourceManager *resources = QVCommon::GetSpriteResources();
    return resources ? resources->GetMovieInfo(clip) : QVCommon::MovieResourceInfo();
}

struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// All four margins stay 0 while there is no application, so the skip button then keeps no distance
// from the edge.
Margins ScreenMargins()
{
    Margins margins;
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
        application->GetScreenMargins(&margins.left, &margins.top, &margins.right, &margins.bottom);
    return margins;
}

QVCommon::Rect ScreenRect()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    return application ? QVCommon::Rect(0, 0, application->GetScreenWidth(), application->GetScreenHeight())
                       : QVCommon::Rect();
}

QVCommon::Rect VisibleRect()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    const QVCommon::Rect *visible = application ? application->GetVisibleRect() : nullptr;
    return visible ? *visible : QVCommon::Rect();
}

} // namespace

CVideoPlayerBase::CVideoPlayerBase(const std::wstring &name, const std::wstring &clip, bool option,
                                   const QVCommon::Rect &rect, QVCommon::ISpriteVideoListener *listener)
    : m_name(name), m_clip(clip), m_rect(rect), m_listener(listener)
{
    // The player registers itself as the sprite's listener, so notices arrive here first and
    // m_listener hears of them only through the On... methods below.
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        m_sprite = sprites->GetVideoSprite(name, clip, option, this);
    const QVCommon::MovieResourceInfo movie = MovieInfo(clip);
    if (!movie.subtitles.empty()) {
        const QVCommon::CTextLibrary *texts = QVCommon::GetTextLibrary();
        if (const QVCommon::CSubtitlesLibrary *library = texts ? texts->GetSubtitles() : nullptr)
            m_subtitles = library->CreateSubtitles(movie.subtitles);
    }
    // This flag stands for a non-null m_subtitles; the methods below test it before they
    // dereference the track.
    m_hasSubtitles = m_subtitles != nullptr;
    // Both sides must be 0 for the whole screen to be used; a 0 x 100 rectangle is kept as given.
    if (m_rect.width == 0 && m_rect.height == 0)
        m_rect = ScreenRect();
    MakeSkipButton();
    // Skip modes 1 "complete" and 2 "skip" offer the button.
    m_skipEnabled = movie.skipMode == 1 || movie.skipMode == 2;
    m_skipDelay = m_skipEnabled ? kDefaultSkipDelay : 0;
}

CVideoPlayerBase::~CVideoPlayerBase()
{
    // The listener is taken off before the release, so the sprite cannot send a notice to a
    // destroyed player if it lives on elsewhere.
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    if (m_sprite && sprites) {
        m_sprite->SetListener(nullptr);
        sprites->ReleaseVideoSprite(m_sprite);
    }
}

void CVideoPlayerBase::MakeSkipButton()
{
    // Id 0 is the one OnButtonPressed answers to, and GetSkipButton expects this button at the
    // front of m_buttons.
    auto button = std::make_unique<QVCommon::UIButton>(0, this);
    button->SetImages(L"IMAGE_UI_SKIP_BTN");
    button->caption = GetLocalText(L"STR_SKIP");
    button->SetColor(kSkipCaptionColour, false, 6);
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        button->font = sprites->GetFontSprite(L"FONT_DEFAULT");
    button->SetState(QVCommon::UIButton::kHidden);
    if (const CGameDescription *description = Description()) {
        // The rectangle's x and y serve as caption offsets within the button, not as a place on
        // the screen.
        if (description->HasInfo(L"Game", L"VideoSkipBtnRect")) {
            const QVCommon::Rect caption = description->GetInfoRect(L"Game", L"VideoSkipBtnRect");
            button->captionOffsetX = caption.x;
            button->captionOffsetY = caption.y;
            button->captionWidth = caption.width;
            button->captionHeight = caption.height;
        }
        if (description->HasInfo(L"Game", L"VideoSkipBtnTextColor"))
            button->SetColor(description->GetInfoColor(L"Game", L"VideoSkipBtnTextColor"), false, 6);
    }
    const Margins margins = ScreenMargins();
    // The place comes from the screen, not from m_rect, so a clip in a small rectangle still has
    // its button in the screen's corner. With a width of 1024, a right margin of 100 and a button
    // 80 wide, x is 844.
    button->SetPosition(ScreenRect().width - margins.right - button->GetWidth(), margins.top);
    m_buttons.push_back(std::move(button));
}

QVCommon::CSpriteVideo *CVideoPlayerBase::Video() const
{
    // The cast also gives null for a sprite of another class, so m_sprite can be set while this
    // returns null.
    return dynamic_cast<QVCommon::CSpriteVideo *>(m_sprite);
}

void CVideoPlayerBase::Update(int ms)
{
    if (m_hasSubtitles) {
        m_subtitles->time += ms;
        // The label exists only after Prepare; until then just the clock moves, and MakeLabel
        // picks up the text due at that time.
        if (m_label)
            m_label->SetText(m_subtitles->GetCurrentText());
    }
    if (m_skipEnabled) {
        // Clamping at 0 matters for the guard, which OnButtonPressed compares with exactly 0: 100
        // less two steps of 60 ms gives 40, then 0, not -20.
        m_skipDelay = std::max(0, m_skipDelay - ms);
        m_startGuard = std::max(0, m_startGuard - ms);
    }
    if (m_clickToSkip)
        m_clickDelay = std::max(0, m_clickDelay - ms);
    // Comes after the countdown, so the button is revealed in the same update that uses up the
    // delay.
    UpdateSkipButton(false, ms);
}

void CVideoPlayerBase::UpdateSkipButton(bool force, int ms)
{
    if (!m_skipEnabled || (!force && m_skipDelay > 0))
        return;
    QVCommon::UIButton *button = GetSkipButton();
    if (!button)
        return;
    // The revealing call only sets opacity 0 and shows the cursor; its ms are not added. Later
    // calls add ms / 1000, so 250 ms give 0.25 and a full fade takes 1000 ms.
    if (button->state == QVCommon::UIButton::kHidden) {
        button->SetState(QVCommon::UIButton::kNormal);
        button->alpha = 0.0f;
        if (CursorImplBase *cursor = GetGameCursor())
            cursor->Show(true);
    } else {
        // Held at 1: the fade multiplies the button's opacity.
        button->alpha = std::min(1.0f, button->alpha + static_cast<float>(ms) / 1000.0f);
    }
}

bool CVideoPlayerBase::CanClickToSkip()
{
    // Neither m_started nor the start guard counts here; those hold back the skip button only.
    return m_clickToSkip && m_clickDelay <= 0;
}

void CVideoPlayerBase::Prepare()
{
    if (m_prepared)
        return;
    // Set even for a clip without subtitles, and not cleared again. The layout is therefore made
    // once, and a defaultBackdrop applied after the first draw no longer has an effect.
    m_prepared = true;
    m_backdrop.reset();
    m_label.reset();
    if (!m_hasSubtitles)
        return;
    SubtitleSurroundings around;
    around.clip = m_rect;
    around.screen = ScreenRect();
    around.visible = VisibleRect();
    around.bottomMargin = ScreenMargins().bottom;
    around.defaultBackdrop = m_defaultBackdrop;
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    around.wideScreen = application && application->IsWideScreen();
    // The callback creates the backdrop picture when the layout asks for one and returns its size
    // for the calculation. If it is not called, m_backdrop stays null and DrawSubtitles fills a
    // plain rectangle instead.
    const SubtitleLayout layout = LayOutSubtitles(*m_subtitles, around, [this](const std::wstring &picture) {
        m_backdrop = std::make_unique<QVCommon::CFxSprite>(picture, false);
        return QVCommon::Point(m_backdrop->GetWidth(), m_backdrop->GetHeight());
    });
    m_backdropRect = layout.backdrop;
    m_textRect = layout.text;
    m_backdropColor = layout.fill;
    if (m_backdrop)
        m_backdrop->SetPosition(m_backdropRect.x, m_backdropRect.y);
    MakeLabel();
}

// Needs a subtitle track and a finished m_textRect, whose size the label takes here; its position
// is passed at each draw.
void CVideoPlayerBase::MakeLabel()
{
    m_label = std::make_unique<QVCommon::UILabel>(m_clip + L"_subtitles", m_subtitles->font, m_textRect.width,
                                                  m_textRect.height, false);
    m_label->SetScale(m_subtitles->scale);
    m_label->SetColor(m_subtitles->color);
    m_label->SetHorizontalAlign(0);
    m_label->SetVerticalAlign(-1);
    m_label->SetText(m_subtitles->GetCurrentText());
}

void CVideoPlayerBase::DrawSubtitles(QVCommon::Graphics *g, float alpha)
{
    if (!m_hasSubtitles || !g)
        return;
    Prepare();
    // An empty line is reported to the opacity rule, so the backdrop can react to a gap between
    // subtitles.
    const float k = SubtitleOpacity(*m_subtitles, m_label && m_label->GetText().empty());
    if (m_backdrop) {
        m_backdrop->DrawWithAlpha(g, true, k * alpha);
    } else {
        QVCommon::Color fill = m_backdropColor;
        fill.a = static_cast<int>(static_cast<float>(fill.a) * k);
        g->SetColor(fill);
        g->FillRectR(m_backdropRect);
    }
    if (m_label && m_label->visible)
        m_label->Draw(g, m_textRect.x, m_textRect.y, k * alpha, true);
}

void CVideoPlayerBase::DrawButtons(QVCommon::Graphics *g, float alpha)
{
    for (const auto &button : m_buttons)
        button->Draw(g, alpha);
}

std::wstring CVideoPlayerBase::GetClipName()
{
    return m_sprite ? m_sprite->GetName() : m_name;
}

std::wstring CVideoPlayerBase::GetClipSource()
{
    QVCommon::CSpriteVideo *video = Video();
    return video ? QVCommon::StringToWString(video->GetFile()) : std::wstring();
}

void CVideoPlayerBase::ApplySettings(CVideoPlayerSettings *settings)
{
    if (!settings)
        return;
    // Ownership passes here, so the record must come from new and the caller must not touch it
    // afterwards.
    std::unique_ptr<CVideoPlayerSettings> owned(settings);
    if (owned->skipEnabled) {
        // One positive coordinate is enough: (0, 40) moves the button, while (0, 0) keeps the
        // default corner. An empty text likewise keeps the STR_SKIP caption.
        if (owned->skipPosition.x > 0 || owned->skipPosition.y > 0)
            SetSkipPosition(owned->skipPosition);
        if (!owned->skipText.empty())
            SetSkipText(owned->skipText);
    }
    // These replace what the constructor took from the movie resource. A record with an untouched
    // skipDelay thus turns the 2000 ms into 0.
    m_skipEnabled = owned->skipEnabled;
    m_skipDelay = owned->skipDelay;
    m_clickToSkip = owned->clickToSkip;
    m_clickDelay = owned->clickDelay;
    m_defaultBackdrop = owned->defaultBackdrop;
}

bool CVideoPlayerBase::IsClipAvailable()
{
    return m_sprite && m_sprite->IsReady();
}

void CVideoPlayerBase::GetFrameSize(int &width, int &height)
{
    QVCommon::CSpriteVideo *video = Video();
    // Asking for the size may load the clip. Both outputs are written in either case.
    const bool loaded = video && video->EnsureLoaded();
    width = loaded ? video->GetFrameWidth() : 0;
    height = loaded ? video->GetFrameHeight() : 0;
}

bool CVideoPlayerBase::HitTest(int x, int y, int mode)
{
    QVCommon::CSpriteVideo *video = Video();
    return video && video->HitTest(x, y, mode);
}

void CVideoPlayerBase::Draw(QVCommon::Graphics *g, float alpha, bool withOverlay)
{
    if (QVCommon::CSpriteVideo *video = Video()) {
        g->SetColorizeImages(true);
        // Opacity travels in the colour's alpha, with alpha expected in 0..1: 0.5 gives 127.5, cut
        // to 127. Colourizing is switched off afterwards so that it does not carry over to later
        // images.
        g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(alpha * 255.0f)));
        video->Draw(g, m_rect.x, m_rect.y, m_rect.width, m_rect.height);
        g->SetColorizeImages(false);
    }
    if (withOverlay)
        DrawOverlay(g, alpha);
}

// The clip is drawn at its own frame size and m_rect is ignored. The overlay does not receive the
// transform and keeps its screen positions.
void CVideoPlayerBase::DrawTransformed(QVCommon::Graphics *g, QVCommon::QvTransform *transform, bool withOverlay)
{
    if (QVCommon::CSpriteVideo *video = Video())
        video->DrawTransformed(g, transform, video->GetFrameWidth(), video->GetFrameHeight());
    if (withOverlay)
        DrawOverlay(g, static_cast<float>(g->GetColor()->a) / 255.0f);
}

void CVideoPlayerBase::DrawOverlay(QVCommon::Graphics *g, float alpha)
{
    DrawSubtitles(g, alpha);
    DrawButtons(g, alpha);
}

void CVideoPlayerBase::Play()
{
    GetServiceTrace().Record(L"VideoPlayer", L"Play", {m_clip});
    // Cleared before the sprite is touched, so a start notice sent during the calls below is not
    // wiped out. Clearing m_stopReported lets Finish report once more for this run.
    m_ended = m_started = m_stopReported = false;
    if (QVCommon::CSpriteVideo *video = Video()) {
        if (video->EnsureLoaded())
            video->ResetIdleTime();
        video->Play();
        video->Start();
        video->WaitForFirstFrame();
    }
    if (m_hasSubtitles)
        m_subtitles->time = 0;
    m_playing = true;
}

void CVideoPlayerBase::Pause(bool stopSoundAlways)
{
    GetServiceTrace().Record(L"VideoPlayer", L"Pause", {m_clip, TraceArg(stopSoundAlways)});
    if (QVCommon::CSpriteVideo *video = Video())
        video->Pause();
    // A paused clip counts as ended, and Play starts it over. PauseVideoSprite stops only the
    // picture and leaves the flags and the sound alone.
    m_ended = true;
    m_playing = false;
    StopSound(stopSoundAlways);
}

void CVideoPlayerBase::StopSound(bool force)
{
    const QVCommon::MovieResourceInfo movie = MovieInfo(m_clip);
    // Sound mode 1 is "free": the sound outlives the clip unless forced.
    if (movie.sound.empty() || (!force && movie.soundMode == 1))
        return;
    if (auto *controller = dynamic_cast<QVCommon::CSoundController *>(QVCommon::g_soundController))
        controller->StopSound(movie.sound);
}

void CVideoPlayerBase::PauseVideoSprite()
{
    GetServiceTrace().Record(L"VideoPlayer", L"PauseVideoSprite", {m_clip});
    if (QVCommon::CSpriteVideo *video = Video())
        video->Pause();
}

// Pause(false) spares a "free" sound, so the forced StopSound after it is what silences that one
// too.
void CVideoPlayerBase::Finish()
{
    Pause(false);
    StopSound(true);
    if (m_listener && !m_stopReported) {
        // Set before the call, so a listener that calls Finish again from its handler is not
        // notified twice.
        m_stopReported = true;
        m_listener->OnVideoStopped(m_clip);
    }
}

void CVideoPlayerBase::SetSkipText(const std::wstring &text)
{
    if (QVCommon::UIButton *button = GetSkipButton())
        button->caption = text;
}

void CVideoPlayerBase::SetSkipPosition(const QVCommon::Point &position)
{
    if (QVCommon::UIButton *button = GetSkipButton())
        button->SetPosition(position.x - button->GetWidth(), position.y);
}

void CVideoPlayerBase::SetSkipVisible(bool visible)
{
    if (QVCommon::UIButton *button = GetSkipButton())
        button->SetState(visible ? QVCommon::UIButton::kNormal : QVCommon::UIButton::kHidden);
}

void CVideoPlayerBase::OnVideoCompleted(const std::wstring &clip)
{
    // A clip that runs to its end reports completion here; one that is cut short reports
    // OnVideoStopped through Finish.
    m_ended = true;
    m_playing = false;
    if (m_listener)
        m_listener->OnVideoCompleted(clip);
}

void CVideoPlayerBase::OnVideoStarted(const std::wstring &clip)
{
    m_started = true;
    m_startGuard = kStartGuard;
    if (m_listener)
        m_listener->OnVideoStarted(clip);
}

void CVideoPlayerBase::OnVideoLooped(const std::wstring &clip)
{
    if (m_listener)
        m_listener->OnVideoLooped(clip);
}

void CVideoPlayerBase::OnButtonPressed(int id)
{
    // The guard is also 0 before the first frame, hence the separate test of m_started.
    if (id == 0 && m_started && m_startGuard == 0)
        Finish();
}

void CVideoPlayerBase::MouseMove(int x, int y)
{
    for (const auto &button : m_buttons)
        button->MouseMove(x, y);
}

void CVideoPlayerBase::MouseDown(int x, int y, int, int)
{
    for (const auto &button : m_buttons) {
        const int state = button->state;
        if (state != QVCommon::UIButton::kHeld && state != QVCommon::UIButton::kDisabled &&
            state != QVCommon::UIButton::kHidden && button->HitTest(x, y))
            button->SetState(QVCommon::UIButton::kPressed);
    }
}

void CVideoPlayerBase::MouseUp(int x, int y, int, int)
{
    for (const auto &button : m_buttons)
        button->MouseUp(x, y);
    // If the button's release has already finished the clip, this second Finish sends no second
    // notice, thanks to m_stopReported.
    if (CanClickToSkip())
        Finish();
    // Members are still used after Finish, so a listener must not delete the player from inside
    // OnVideoStopped.
    UpdateSkipButton(true, 500);
}

} // namespace QVGame
