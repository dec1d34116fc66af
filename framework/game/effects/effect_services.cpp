/*
 * Small lookups through the application, the controller and the sprite manager, so that effects
 * need not test for these themselves. Each function fetches its source anew on every call and
 * keeps nothing between calls.
 */
#include "framework/game/effects/effect_services.h"

#include "engine/window/KWindow.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/CController.h"
#include "framework/game/scene/CEntryBase.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "platform/fs/PathResolver.h"

namespace QVGame {

int EffectPerformanceLevel()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    return application ? application->GetPerformanceLevel() : 2;
}

KWindow *EffectWindow()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    return application ? application->GetWindow() : nullptr;
}

void SetEffectShaderConstant(int index, float a, float b, float c, float d)
{
    // The window takes the four values as one array; without a window they are dropped.
    const float values[4] = {a, b, c, d};
    if (KWindow *window = EffectWindow())
        window->setPixelShaderConstant(index, values);
}

bool ShowsEffectOutlines()
{
    const CController *controller = GetController();
    // A single bit of the controller's debug flags; without a controller the outlines stay off.
    return controller && controller->HasDebugFlag(0x4);
}

bool IsRefusedDataPath(const std::wstring &path)
{
    // Only a refusal by the resolver counts here. The path is narrowed first, as the resolver
    // takes a narrow string.
    return platform::fs::dataPathResolver().resolve(QVCommon::WStringToString(path)).refused();
}

QVCommon::CSpriteImage *GetEffectImage(const std::wstring &id)
{
    // An empty id ends here and is not looked up.
    if (id.empty() || !QVCommon::g_spriteManager)
        return nullptr;
    return QVCommon::g_spriteManager->GetImageSprite(id, true, true);
}

CGameDescription *GetEffectGameDescription()
{
    const CController *controller = GetController();
    return controller ? controller->GetGameDescription() : nullptr;
}

CGameContainer *GetEffectContainer(const CEntryBase *entry)
{
    // Two links can be missing, the entry and its database; either one gives null.
    const CSceneDatabase *database = entry ? entry->GetDatabase() : nullptr;
    return database ? database->GetGameContainer() : nullptr;
}

} // namespace QVGame
