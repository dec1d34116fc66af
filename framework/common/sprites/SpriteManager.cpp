/*
 * Owns every registered sprite in one map by name; the getters share GetOrCreate, so a name
 * belongs to one sprite of one kind. m_videos is a second index of the videos without ownership,
 * used to give them time each frame. Update and UpdateVideos feed the idle time that makes sprites
 * unload themselves, while the objects stay registered and their pointers valid until
 * DeleteAllSprites.
 */
#include "framework/common/sprites/SpriteManager.h"

#include "framework/common/app/CQvAppBase.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/sprites/CSpriteImageAnimation.h"
#include "framework/common/sprites/PixelShaderCache.h"
#include "framework/common/sprites/SpriteImageQualityTable.h"
#include "framework/common/sprites/xml_read_errors.h"
#include "framework/common/xml/XMLReader.h"

namespace QVCommon {

namespace {

constexpr int kIdleStepMs = 1000;
// Update comes every 100 ms of play, so ten calls make up the 1000 ms of kIdleStepMs; change the
// two together.
constexpr int kAccountingStepsPerIdleStep = 10;
// Update adds idle time in steps of 1000 ms, so a single step without a reset already puts a
// sprite past this limit.
constexpr int kPurgeIdleMs = 150;

std::wstring SpriteListPath()
{
    const std::wstring file = L"sprites.xml";
    // The cast also gives null when there is no application yet, which leads to the invariant
    // folder.
    auto *application = dynamic_cast<CQvAppBase *>(GetAppBase());
    return application ? application->GetPropertyFilePath(file) : L"properties/invariant/" + file;
}

} // namespace

SpriteManager *GetSpriteManager()
{
    return g_spriteManager;
}

SpriteManager::SpriteManager()
{
    LoadSpriteList();
    CreateVideoManager();
}

SpriteManager::~SpriteManager()
{
    DeleteAllSprites();
    DeleteVideoManager();
    // Render targets may point at cached shaders, so the cache is emptied only after the sprites
    // are gone.
    PixelShaderCache::Clear();
}

void SpriteManager::LoadSpriteList()
{
    m_hqNames.clear();
    XMLReader reader;
    reader.SetReportPaths(true);
    if (reader.OpenFile(SpriteListPath()))
        ReadSpriteList(reader);
}

void SpriteManager::ReadSpriteList(XMLReader &reader)
{
    XMLElement element;
    while (reader.NextElement(element)) {
        // Only entries marked "true" are stored, so a name with any other HQ value counts as not
        // listed and gets the caller's default.
        if (element.kind == XMLElement::KindStartElement && element.name == L"Sprite" && element.path == L"Sprites" &&
            element.GetAttribute(L"HQ") == L"true")
            m_hqNames[element.GetAttribute(L"Name")] = true;
    }
    LogXmlReadError("SpriteManager::LoadSpriteList", reader);
}

const bool *SpriteManager::FindSpriteHq(const std::wstring &name) const
{
    auto found = m_hqNames.find(name);
    return found == m_hqNames.end() ? nullptr : &found->second;
}

ISprite *SpriteManager::FindSprite(const std::wstring &name) const
{
    auto found = m_sprites.find(name);
    return found == m_sprites.end() ? nullptr : found->second.get();
}

// Arguments captured by make count only on the first call for a name; later calls get the existing
// sprite unchanged. When make gives null, nothing is registered and the next call tries again.
template <typename T, typename Make> T *SpriteManager::GetOrCreate(const std::wstring &name, Make make)
{
    if (ISprite *existing = FindSprite(name))
        return dynamic_cast<T *>(existing);
    T *sprite = make();
    if (sprite)
        m_sprites[name].reset(sprite);
    return sprite;
}

CSpriteImage *SpriteManager::GetImageSprite(const std::wstring &name, bool withAlpha, bool isResourceId)
{
    return GetOrCreate<CSpriteImage>(name, [&]() -> CSpriteImage * {
        if (isResourceId && name.find(L"%d") != std::wstring::npos)
            return new CSpriteImageAnimation(name);
        const bool *listed = FindSpriteHq(name);
        // The flag is read once, at creation, so reloading the list does not alter sprites that
        // already exist.
        const bool hq = listed ? *listed : SpriteImageQualityTable::HqByDefault();
        return new CSpriteImage(hq, name, withAlpha, isResourceId);
    });
}

CSpriteFont *SpriteManager::GetFontSprite(const std::wstring &fontId)
{
    return GetOrCreate<CSpriteFont>(fontId, [&] { return new CSpriteFont(fontId); });
}

CSpriteVideoBase *SpriteManager::GetVideoSprite(const std::wstring &name, const std::wstring &clipName, bool looped,
                                                ISpriteVideoListener *listener)
{
    // Asked before GetOrCreate, because afterwards the name is registered in either case.
    const bool known = FindSprite(name) != nullptr;
    CSpriteVideoBase *video = GetOrCreate<CSpriteVideoBase>(name, [&] {
        const bool *listed = FindSpriteHq(clipName);
        return MakeVideoSprite(listed ? *listed : true, name, clipName, looped);
    });
    if (!video)
        return nullptr;
    if (!known)
        m_videos[name] = video;
    video->SetListener(listener);
    return video;
}

CSpriteRenderTarget *SpriteManager::GetRenderTargetSprite(const std::wstring &name, int width, int height,
                                                          bool withAlpha)
{
    return GetOrCreate<CSpriteRenderTarget>(name,
                                            [&] { return new CSpriteRenderTarget(name, width, height, withAlpha); });
}

void SpriteManager::ReleaseVideoSprite(CSpriteVideoBase *video)
{
    if (!video)
        return;
    // Unloads and does not purge, since a purge may keep part of a video. The sprite stays
    // registered, so the caller's pointer remains usable.
    if (ISprite *registered = FindSprite(video->GetName()))
        registered->Unload();
}

void SpriteManager::PurgeIdleSprites()
{
    for (auto &[name, sprite] : m_sprites)
        sprite->PurgeIfIdle(kPurgeIdleMs);
}

size_t SpriteManager::GetLoadedSpriteCount() const
{
    size_t loaded = 0;
    for (const auto &[name, sprite] : m_sprites)
        loaded += sprite->IsLoaded() ? 1 : 0;
    return loaded;
}

void SpriteManager::UnloadAllSprites()
{
    for (auto &[name, sprite] : m_sprites)
        sprite->Unload();
}

void SpriteManager::PurgeAllSprites()
{
    for (auto &[name, sprite] : m_sprites)
        sprite->Purge();
}

void SpriteManager::DeleteAllSprites()
{
    // These pointers refer to objects owned by m_sprites, so they are dropped first. Pointers
    // handed out to callers end here as well.
    m_videos.clear();
    m_sprites.clear();
}

void SpriteManager::Update()
{
    if (++m_updateCount % kAccountingStepsPerIdleStep != 0)
        return;
    // A render target with its limit of 5000 ms survives five steps without a draw, as 5000 is not
    // past the limit, and unloads at the sixth.
    for (auto &[name, sprite] : m_sprites)
        sprite->AddIdleTime(kIdleStepMs);
}

void SpriteManager::UpdateVideos(float elapsedTicks)
{
    // Ticks of 10 ms become milliseconds: 1.6 ticks are 16 ms, passed to the video manager as
    // 0.016 seconds and to each video as 16. The cast drops fractions of a millisecond.
    const float dt = elapsedTicks * 10.0f;
    UpdateVideoManager(dt * 0.001f);
    for (auto &[name, video] : m_videos)
        video->AddIdleTime(static_cast<int>(dt));
}

} // namespace QVCommon
