#pragma once
// What the effects take from the application and the game around them,
// each with the value that holds when that part is missing (tests, tools).
#include <string>

class KWindow;

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

class CEntryBase;
class CGameContainer;
class CGameDescription;

// The application's performance level, 0 to 2; 2 without an application.
int EffectPerformanceLevel();
// The application window, or null.
KWindow *EffectWindow();
// Sets one constant register of the window's pixel shaders.
void SetEffectShaderConstant(int index, float a, float b, float c, float d);
// The developer's landing-band outlines are asked for.
bool ShowsEffectOutlines();
// The data folder refuses the path for good (absolute, or climbing out).
bool IsRefusedDataPath(const std::wstring &path);
// The image sprite of a resource id, loaded; null without a sprite manager.
QVCommon::CSpriteImage *GetEffectImage(const std::wstring &id);
// The game description of the controller, or null.
CGameDescription *GetEffectGameDescription();
// The play screen the entry's scene database belongs to, or null.
CGameContainer *GetEffectContainer(const CEntryBase *entry);

} // namespace QVGame
