/*
 * Defines the framework's shared pointers, switches and frame counters. They are plain globals
 * without a lock, and the pointers start as null, so code that may run before they are set has to
 * check them.
 */
#include "framework/common/app/framework_globals.h"

namespace QVCommon {

namespace {
QvAppBaseDidor *g_application = nullptr;
} // namespace

CTextLibrary *g_textLibrary = nullptr;
SpriteManager *g_spriteManager = nullptr;
CSoundControllerBase *g_soundController = nullptr;
bool g_useRenderBuffer = true;
CImageBase *g_renderBufferImage = nullptr;
CFontBase *g_debugFont = nullptr;
Graphics *g_debugGraphics = nullptr;
int g_maxTextureWidth = 0;
int g_maxTextureHeight = 0;

FpsCounter g_drawFps(L"DrawFPS");
FpsCounter g_dirtyFps(L"DirtyFPS");
FpsCounter g_updateFps(L"Update  FPS");
FpsCounter g_updateFFps(L"UpdateF FPS");

const wchar_t *DefaultCharacterSet()
{
    // Built on the first call and kept, so the returned pointer stays valid. Both ends are
    // included: 0x20 to 0x7E, 95 characters.
    static const std::wstring characters = [] {
        std::wstring text;
        for (wchar_t c = L' '; c <= L'~'; ++c)
            text += c;
        return text;
    }();
    return characters.c_str();
}

QvAppBaseDidor *GetAppBase()
{
    return g_application;
}

void SetAppBase(QvAppBaseDidor *application)
{
    g_application = application;
}

CTextLibrary *GetTextLibrary()
{
    return g_textLibrary;
}

int FloatToInt(float value)
{
    // 2.9 gives 2 and -2.9 gives -2. The truncated value must fit an int, as the cast is undefined
    // otherwise.
    return static_cast<int>(value);
}

} // namespace QVCommon
