#include "framework/game/flow/CVideoPlayerBase.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/game/flow/CVideoPlayerSettings.h"
#include "framework/game/flow/ServiceTrace.h"

namespace QVGame {

CVideoPlayerBase::CVideoPlayerBase(const std::wstring &name, const std::wstring &clip, bool looped,
                                   const QVCommon::Rect &rect, QVCommon::ISpriteVideoListener *listener)
    : m_listener(listener), m_name(name), m_clip(clip), m_rect(rect)
{
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        m_sprite = sprites->GetVideoSprite(name, clip, looped, nullptr);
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

void CVideoPlayerBase::Update(int ms)
{
    (void)ms;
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
    width = 0;
    height = 0;
}

void CVideoPlayerBase::Draw(QVCommon::Graphics *g, float alpha, bool withOverlay)
{
    if (withOverlay)
        DrawOverlay(g, alpha);
}

void CVideoPlayerBase::DrawTransformed(QVCommon::Graphics *g, QVCommon::QvTransform *transform, bool withOverlay)
{
    (void)transform;
    if (withOverlay)
        DrawOverlay(g, 1.0f);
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
    m_playing = true;
}

void CVideoPlayerBase::Pause(bool stopSoundAlways)
{
    GetServiceTrace().Record(L"VideoPlayer", L"Pause", {m_clip, TraceArg(stopSoundAlways)});
    m_ended = true;
    m_playing = false;
}

void CVideoPlayerBase::PauseVideoSprite()
{
    GetServiceTrace().Record(L"VideoPlayer", L"PauseVideoSprite", {m_clip});
}

void CVideoPlayerBase::Finish()
{
    Pause(false);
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
