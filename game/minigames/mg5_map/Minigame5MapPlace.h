#pragma once
// One place of the map where a note can be put down: the area that takes a
// dropped note, its marker point and the note lying on it.
#include "framework/common/graphics/geometry.h"

#include <memory>

namespace QVCommon {
class CFxSprite;
}
namespace QVGame {
class MinigameBase;
}

namespace Game {

class Minigame5MapItem;

class Minigame5MapPlace {
public:
    Minigame5MapPlace(QVGame::MinigameBase *map, const QVCommon::Rect &rect, const QVCommon::Point &point);
    ~Minigame5MapPlace();
    Minigame5MapPlace(const Minigame5MapPlace &) = delete;
    Minigame5MapPlace &operator=(const Minigame5MapPlace &) = delete;

    // Inside the area, and no note lies there.
    bool Contains(int x, int y) const;
    // Sounds only when the highlight turns on.
    void SetHover(bool on);
    // The middle of the marker point's picture; its top-left without one.
    QVCommon::Point GetCentre() const;

    std::unique_ptr<QVCommon::CFxSprite> placeSprite;
    std::unique_ptr<QVCommon::CFxSprite> pointSprite;
    QVCommon::Rect rect;
    Minigame5MapItem *taken = nullptr;
    bool hovered = false;
    QVGame::MinigameBase *map;
};

} // namespace Game
