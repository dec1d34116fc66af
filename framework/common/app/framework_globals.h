#pragma once
// Process-wide values of the framework: the defaults of the application
// object, the names of the property files, the default character set for
// the text faces, and the globals through which all code reaches the
// application object and the framework's services. The "%" layout macro
// table is the XML reader's (GetLayoutMacroTable, xml/CMacroTable.h).
#include "framework/common/app/FpsCounter.h"

#include <string>

namespace QVCommon {

class CTextLibrary;
class QvAppBaseDidor;
class CImageBase;
class CFontBase;
class Graphics;
class SpriteManager;
class CSoundControllerBase;

inline const std::wstring kDefaultCompanyFolder = L"Tessellaria";
inline const std::wstring kDefaultApplicationName = L"Unnamed";
inline const std::wstring kDefaultVersion = L"1.0";
inline const std::wstring kDefaultPropertiesFile = L"properties/default.xml";
inline const std::wstring kSettingsFile = L"properties/settings.xml";
inline const std::wstring kResourcesFile = L"properties/resources.xml";

// The printable ASCII characters, blank to "~", in code order: the glyphs the
// TrueType faces prepare at start-up.
const wchar_t *DefaultCharacterSet();

// The one application object (registered by its constructor; null before
// and after it lives).
QvAppBaseDidor *GetAppBase();
void SetAppBase(QvAppBaseDidor *application);

// Null before the framework creates it and after shut-down.
CTextLibrary *GetTextLibrary();

extern CTextLibrary *g_textLibrary;          // CQvAppBase constructor .. ShutdownHook
extern SpriteManager *g_spriteManager;       // CQvAppBase::InitHook .. ShutdownHook
extern CSoundControllerBase *g_soundController;
extern bool g_useRenderBuffer;               // on by default; off when the render buffer cannot be made
extern CImageBase *g_renderBufferImage;      // AppBase::Init .. the application's destructor
extern CFontBase *g_debugFont;               // nothing installs these two; the
extern Graphics *g_debugGraphics;            // application's destructor frees them
extern int g_maxTextureWidth;
extern int g_maxTextureHeight;

extern FpsCounter g_drawFps;
extern FpsCounter g_dirtyFps;
extern FpsCounter g_updateFps;
extern FpsCounter g_updateFFps;

// Truncates toward zero.
int FloatToInt(float value);

} // namespace QVCommon
