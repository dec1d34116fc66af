#pragma once
// The barn box's seven places, their links and the six plates on them. The
// outer places form a ring 0-1-2-3-4-5; the centre place 6 is linked to every
// outer place but 4. A click slides the plate under the pointer, or the plate
// clicked last, into the free place when the two places are linked.
#include "framework/common/graphics/geometry.h"

#include <memory>
#include <vector>

namespace Game {

class Minigame1Plates;
class Minigame1PlatesItem;

class Minigame1PlatesBoard {
public:
    static constexpr int kPlaceCount = 7;

    // The origin is the cover's corner; the places lie relative to it.
    Minigame1PlatesBoard(int originX, int originY, Minigame1Plates *owner);
    ~Minigame1PlatesBoard();

    static bool Linked(int from, int to);
    // The two end points; empty when "to" is taken or not linked to "from".
    std::vector<QVCommon::Point> GetLinkPath(int from, int to) const;
    // -1 when every place is taken.
    int FirstFreeSlot() const;
    // A plate at rest, present, with an opaque pixel at the point.
    Minigame1PlatesItem *PlateAt(int x, int y);
    void Hover(int x, int y);
    void Click(int x, int y);
    void Update(int ms);
    void MakePresent(int id);
    bool AnyMoving() const;
    bool AllHome() const;
    void PlaceAllHome();
    QVCommon::Point PlacePosition(int place) const;

    int OriginX;
    int OriginY;
    std::vector<QVCommon::Point> RelativePlaces;
    std::vector<QVCommon::Point> Places;
    std::vector<std::unique_ptr<Minigame1PlatesItem>> Plates;
    Minigame1PlatesItem *LastClicked = nullptr;
    Minigame1Plates *Owner;
};

} // namespace Game
