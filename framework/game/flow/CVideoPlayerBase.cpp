#include "framework/game/flow/CVideoPlayerBase.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/media/video/CSpriteVideo.h"
#include "framework/game/flow/CVideoPlayerSettings.h"
#include "framework/game/flow/ServiceTrace.h"

namespace QVGame {

CVideoPlayerBase::CVideoPlayerBase(const std::wstring &name, const std::wstring &clip, bool looped,
                                   const QVCommon::Rect &rect, QVCommon::ISpriteVideoListener *listener)
    : m_listener(listener), m_name(name), m_clip(clip), m_rect(rect)
{
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        m_sprite = sprites->GetVideoSprite(name, clip, looped, this);
    if (m_rect.width == 0 && m_rect.height == 0) {
        if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
            m_rect = QVCommon::Rect(0, 0, application->GetScreenWidth(), application->GetScreenHeight());
    }
}

CVideoPlayerBase::~CVideoPlayerBase()
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    if (m_sprite && sprites)
        sprites->ReleaseVideoSprite(m_sprite);
}

QVCommon::CSpriteVideo *CVideoPlayerBase::Video() const
{
    return dynamic_cast<QVCommon::CSpriteVideo *>(m_sprite);
}

void CVideoPlayerBase::Update(int ms)
{
    (void)ms;
}

void CVideoPlayerBase::OnVideoCompleted(const std::wstring &clip)
{
    m_ended = true;
    m_playing = false;
    if (m_listener)
        m_listener->OnVideoCompleted(clip);
}

void CVideoPlayerBase::OnVideoStarted(const std::wstring &clip)
{
    m_started = true;
    if (m_listener)
        m_listener->OnVideoStarted(clip);
}

void CVideoPlayerBase::OnVideoLooped(const std::wstring &clip)
{
    if (m_listener)
        m_listener->OnVideoLooped(clip);
}

bool CVideoPlayerBase::HitTest(int x, int y, int mode)
{
    QVCommon::CSpriteVideo *video = Video();
    return video && video->HitTest(x, y, mode);
}

std::wstring CVideoPlayerBase::GetClipName()
{
    return m_sprite ? m_sprite->GetName() : m_name;
}

void CVideoPlayerBase::ApplySettings(CVideoPlayerSettings *settings)
{
    m_settings.reset(settings);
}

bool CVideoPlayerBase::IsClipAvailable()
{
    return m_sprite && m_sprite->IsReady();
}

void CVideoPlayerBase::GetFrameSize(int &width, int &height)
{
    QVCommon::CSpriteVideo *video = Video();
    const bool loaded = video && video->EnsureLoaded();
    width = loaded ? video->GetFrameWidth() : 0;
    height = loaded ? video->GetFrameHeight() : 0;
}

void CVideoPlayerBase::Draw(QVCommon::Graphics *g, float alpha, bool withOverlay)
{
    if (QVCommon::CSpriteVideo *video = Video()) {
        g->SetColorizeImages(true);
        g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(alpha * 255.0f)));
        video->Draw(g, m_rect.x, m_rect.y, m_rect.width, m_rect.height);
        g->SetColorizeImages(false);
    }
    if (withOverlay)
        DrawOverlay(g, alpha);
}

void CVideoPlayerBase::DrawTransformed(QVCommon::Graphics *g, QVCommon::QvTransform *transform, bool withOverlay)
{
    if (QVCommon::CSpriteVideo *video = Video())
        video->DrawTransformed(g, transform, video->GetFrameWidth(), video->GetFrameHeight());
    if (withOverlay)
        DrawOverlay(g, static_cast<float>(g->GetColor()->a) / 255.0f);
}

void CVideoPlayerBase::DrawOverlay(QVCommon::Graphics *g, float alpha)
{
    (void)g;
    (void)alpha;
}

void CVideoPlayerBase::Play()
{
    GetServiceTrace().Record(L"VideoPlayer", L"Play", {m_clip});
    m_ended = m_started = m_stopReported = false;
    if (QVCommon::CSpriteVideo *video = Video()) {
        if (video->EnsureLoaded())
            video->ResetIdleTime();
        video->Play();
        video->Start();
        video->WaitForFirstFrame();
    }
    m_playing = true;
}

void CVideoPlayerBase::Pause(bool stopSoundAlways)
{
    GetServiceTrace().Record(L"VideoPlayer", L"Pause", {m_clip, TraceArg(stopSoundAlways)});
    if (QVCommon::CSpriteVideo *video = Video())
        video->Pause();
    m_ended = true;
    m_playing = false;
}

void CVideoPlayerBase::PauseVideoSprite()
{
    GetServiceTrace().Record(L"VideoPlayer", L"PauseVideoSprite", {m_clip});
    if (QVCommon::CSpriteVideo *video = Video())
        video->Pause();
}

void CVideoPlayerBase::Finish()
{
    Pause(false);
    if (m_listener && !m_stopReported) {
        m_stopReported = true;
        m_listener->OnVideoStopped(m_clip);
    }
}

void CVideoPlayerBase::MouseMove(int x, int y)
{
    (void)x, (void)y;
}

void CVideoPlayerBase::MouseDown(int x, int y, int button, int clicks)
{
    (void)x, (void)y, (void)button, (void)clicks;
}

void CVideoPlayerBase::MouseUp(int x, int y, int button, int clicks)
{
    (void)x, (void)y, (void)button, (void)clicks;
}

void CVideoPlayerBase::MouseDrag(int x, int y)
{
    (void)x, (void)y;
}

} // namespace QVGame
