#pragma once
// A named, lazily loaded piece of drawable data. Its users keep the pointer
// the sprite manager hands out for the whole run; only the data comes and
// goes: it loads on first use and unloads once the sprite has not been drawn
// for longer than its kind's idle limit (SpriteImageQualityTable).
#include <string>

namespace QVCommon {

class ISprite {
public:
    // Kind bits of GetType.
    enum Type { TypeImage = 1, TypeFont = 2, TypeVideo = 4, TypeRenderTarget = 8 };

    virtual int GetType() = 0;
    // Releases the data; the object stays usable and reloads on its next use.
    virtual void Unload() = 0;
    // Loads the data unless it is loaded.
    virtual void Load() = 0;
    // Unload, except for kinds that keep something back (videos).
    virtual void Purge() = 0;
    // Unloads (true) when the idle time is at least ms.
    virtual bool PurgeIfIdle(int ms);
    virtual void ResetIdleTime() { m_idleTime = 0; }
    // Adds to the idle time and unloads once it is past the kind's limit.
    virtual void AddIdleTime(int ms);
    // Loaded, loading first when needed.
    virtual bool EnsureLoaded();
    virtual int GetMemorySize() = 0;
    virtual bool IsLoaded() = 0;
    virtual std::wstring GetName() = 0;
    virtual bool IsReady() { return EnsureLoaded(); }
    virtual ~ISprite() = default;

    int GetIdleTime() const { return m_idleTime; }

protected:
    // The idle time past which AddIdleTime unloads the sprite.
    virtual int IdleLimit() = 0;

    int m_idleTime = 0;
};

} // namespace QVCommon
