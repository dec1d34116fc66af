#pragma once
// Small services the game's quest items share: texts, picture sizes, and
// finding an object among an item's records with its flight time.
#include "framework/common/graphics/geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

class CObject;
class CTaskItemQuestObject;

// The id itself when there is no library or it holds no such text.
std::wstring LocalisedText(const std::wstring &id);
// (0, 0) without a picture.
QVCommon::Point ImageSize(QVCommon::CSpriteImage *image);
// The index of the object's record, each record up to it refreshing its
// place on screen on the way; -1 when no record is the object.
int FindObjectRecord(const std::vector<std::unique_ptr<CTaskItemQuestObject>> &records, CObject *object);
// How long a found object takes into the cell centred at (x, y): a pulse of
// 1000 ms where it was, then 0.7 pixels a millisecond, for at most a minute.
int FlightTimeToCell(const CTaskItemQuestObject &record, int x, int y);

} // namespace QVGame
