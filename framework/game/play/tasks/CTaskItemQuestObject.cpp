/*
 * Gathers what is needed to draw one quest object: its sprites, its place on screen, its glow and
 * how far its flight has come. LoadImages resolves the scene object, looks its sprites up by name
 * and finishes by refreshing the position. BuildHighlight works from the inventory sprite, so it
 * yields nothing until LoadImages has found one. GetFlightProgress reads only the timer that the
 * base record's MarkFound starts and its CountDown runs down.
 */
#include "framework/game/play/tasks/CTaskItemQuestObject.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/media/CImageBase.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/game/play/tasks/quest_highlight.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"

#include <algorithm>

namespace QVGame {

namespace {

// Gives null for an empty name or while there is no sprite manager, so users of the picture
// pointers must expect null.
QVCommon::CSpriteImage *ImageSprite(const std::wstring &name)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    return sprites && !name.empty() ? sprites->GetImageSprite(name, true, true) : nullptr;
}

bool IsKnownImage(const std::wstring &name)
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    const QVCommon::ResourceManager *resources = application ? application->GetResourceManager() : nullptr;
    return resources && resources->FindImage(name);
}

constexpr int kPulseTime = 1000;
// How far off the screen a found object's place is held.
constexpr int kFarOff = 1 << 20;

} // namespace

CTaskItemQuestObject::CTaskItemQuestObject(const std::wstring &objectPath, CSceneDatabase *database)
    : CTaskObjectRecord(objectPath, database)
{
}

CTaskItemQuestObject::~CTaskItemQuestObject() = default;

void CTaskItemQuestObject::LoadImages()
{
    CObject *resolved = Resolve();
    if (!resolved)
        return;
    const std::wstring inventoryName = resolved->GetInventoryImage();
    inventoryImage = ImageSprite(inventoryName);
    const std::wstring locked = inventoryName + L"_LOCKED";
    // The variant is requested only when the resources know it; otherwise both pointers share one
    // sprite and the cell looks the same before and after arrival.
    panelImage = !inventoryName.empty() && IsKnownImage(locked) ? ImageSprite(locked) : inventoryImage;
    flyingImage = ImageSprite(resolved->GetFlyingImage());
    cursorImage = ImageSprite(resolved->GetCursorImage());
    RefreshScreenPosition();
}

void CTaskItemQuestObject::RefreshScreenPosition()
{
    CObjectState *state = GetCurrentState();
    if (!state)
        return;
    float cx = 0.0f, cy = 0.0f, ex = 0.0f, ey = 0.0f;
    state->GetScreenBounds(cx, cy, ex, ey, true);
    // A state that data scales beyond any screen (or beyond the int range)
    // is held a long way off it: the flights from it, their times and what
    // is added to them stay well within the int range.
    screenX = std::clamp(QVCommon::TruncateToInt(cx), -kFarOff, kFarOff);
    screenY = std::clamp(QVCommon::TruncateToInt(cy), -kFarOff, kFarOff);
}

void CTaskItemQuestObject::BuildHighlight(float scale)
{
    highlight.reset();
    if (!inventoryImage)
        return;
    // The glow is built from the sprite's image, so that has to be loaded first.
    if (!inventoryImage->IsLoaded())
        inventoryImage->Load();
    highlight.reset(MakeQuestHighlightImage(inventoryImage->GetImage(), scale));
}

float CTaskItemQuestObject::GetFlightProgress(int &phase) const
{
    // With duration 1500 and remaining 250, elapsed is 1250: phase 1, at 250 / 500 = 0.5.
    const int elapsed = duration - remaining;
    if (elapsed < kPulseTime) {
        phase = 0;
        return static_cast<float>(elapsed) / kPulseTime;
    }
    phase = 1;
    // A flight of exactly 1000 ms reaches this point when it ends, and the division below would be
    // by zero. Shorter ones never leave phase 0.
    if (duration <= kPulseTime)
        return 0.0f;
    return static_cast<float>(elapsed - kPulseTime) / static_cast<float>(duration - kPulseTime);
}

} // namespace QVGame
