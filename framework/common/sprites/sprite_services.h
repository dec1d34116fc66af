#pragma once
// What the sprites take from the application: its resource manager and
// whether it is quitting (then nothing loads). Code that runs without the
// application object (tests, tools) names a resource manager here.
namespace QVCommon {

class ResourceManager;

// The one set here, else the application's; null without either.
ResourceManager *GetSpriteResources();
// Null goes back to the application's.
void SetSpriteResources(ResourceManager *resources);
// True once the application's main loop is quitting.
bool IsApplicationQuitting();

} // namespace QVCommon
