#pragma once
// The one registry of every sprite: image, frame-animation, font, video and
// render-target sprites are made through it by name and live until it goes.
// Callers keep the pointers; the manager manages memory by the idle-time
// protocol (every sprite gets 1000 ms of idle time per second of unpaused
// play and unloads past its kind's limit; every draw resets it). It also
// reads which sprites load in high quality ("sprites.xml") and owns the
// video manager, made through the media factory hook.
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/CSpriteRenderTarget.h"
#include "framework/common/sprites/CSpriteVideoBase.h"

#include <map>
#include <memory>
#include <string>

namespace QVCommon {

class XMLReader;

class SpriteManager {
public:
    SpriteManager();
    virtual ~SpriteManager();
    SpriteManager(const SpriteManager &) = delete;
    SpriteManager &operator=(const SpriteManager &) = delete;

    // Reads the high-quality names of "sprites.xml" (the language folder's,
    // else the invariant one) afresh; a missing file lists none.
    void LoadSpriteList();
    // Adds the high-quality names of an opened list.
    void ReadSpriteList(XMLReader &reader);
    // The list's flag of the name; null when the name is not listed.
    const bool *FindSpriteHq(const std::wstring &name) const;
    // The registered sprite of the name, or null; never creates one.
    ISprite *FindSprite(const std::wstring &name) const;

    // Get-or-create by name. A name registered for another kind gives null.
    // An image resource id holding "%d" is a frame animation.
    CSpriteImage *GetImageSprite(const std::wstring &name, bool withAlpha, bool isResourceId);
    CSpriteFont *GetFontSprite(const std::wstring &fontId);
    // Null while no video layer is installed; an existing one takes the
    // listener given (null too).
    CSpriteVideoBase *GetVideoSprite(const std::wstring &name, const std::wstring &clipName, bool looped,
                                     ISpriteVideoListener *listener);
    // The size of an existing one is not compared.
    CSpriteRenderTarget *GetRenderTargetSprite(const std::wstring &name, int width, int height, bool withAlpha);
    // Unloads the sprite registered under the video's name.
    void ReleaseVideoSprite(CSpriteVideoBase *video);

    // Unloads every sprite not drawn for 150 ms.
    void PurgeIdleSprites();
    // Every sprite unloads and reloads on its next use.
    void UnloadAllSprites();
    void PurgeAllSprites();
    void DeleteAllSprites();

    // The idle accounting step, every 100 ms of unpaused play.
    void Update();
    // The per-frame video step, the frame's time in 10 ms ticks.
    void UpdateVideos(float elapsedTicks);

    size_t GetSpriteCount() const { return m_sprites.size(); }
    // The registered sprites whose pixels are in memory now.
    size_t GetLoadedSpriteCount() const;

private:
    // The sprite of the name when it is of the kind T, made by make when the
    // name is free; null when another kind holds it.
    template <typename T, typename Make> T *GetOrCreate(const std::wstring &name, Make make);

    std::map<std::wstring, bool> m_hqNames;
    std::map<std::wstring, std::unique_ptr<ISprite>> m_sprites;
    std::map<std::wstring, CSpriteVideoBase *> m_videos;
    int m_updateCount = 0;
};

// The one sprite manager; null before the application's start-up hook and
// after its shut-down.
SpriteManager *GetSpriteManager();

} // namespace QVCommon
