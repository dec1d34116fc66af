/*
 * Decides whether a point falls on a place of the map, keeps its hover state and gives the point
 * where a dropped note comes to rest. While taken is set the place refuses points, so a second
 * note cannot be put there until the first one clears the pointer.
 */
#include "game/minigames/mg5_map/Minigame5MapPlace.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/game/minigame/MinigameBase.h"

namespace Game {

Minigame5MapPlace::Minigame5MapPlace(QVGame::MinigameBase *owner, const QVCommon::Rect &area,
                                     const QVCommon::Point &point)
    : placeSprite(std::make_unique<QVCommon::CFxSprite>(L"IMAGE_5_TOWER_MAP_SELECT_PLACE", false)),
      pointSprite(std::make_unique<QVCommon::CFxSprite>(L"IMAGE_5_TOWER_MAP_SELECT_POINT", false)), rect(area),
      map(owner)
{
    placeSprite->SetPosition(area.x, area.y);
    pointSprite->SetPosition(point.x, point.y);
}

Minigame5MapPlace::~Minigame5MapPlace() = default;

bool Minigame5MapPlace::Contains(int x, int y) const
{
    // The right and bottom edges are outside: x 100 with width 50 covers 100 to 149.
    return !taken && x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

void Minigame5MapPlace::SetHover(bool on)
{
    if (on && !hovered && map) {
        float x = 0.0f, y = 0.0f;
        pointSprite->GetPosition(&x, &y);
        // The sound is given the marker's x, not the mouse's.
        map->PlaySoundAt(L"s_5_map_toggle", QVCommon::TruncateToInt(x));
    }
    hovered = on;
}

QVCommon::Point Minigame5MapPlace::GetCentre() const
{
    float x = 0.0f, y = 0.0f;
    pointSprite->GetPosition(&x, &y);
    return {QVCommon::TruncateToInt(x) + pointSprite->GetWidth() / 2,
            QVCommon::TruncateToInt(y) + pointSprite->GetHeight() / 2};
}

} // namespace Game
