#include "framework/game/play/tasks/quest_item_support.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/play/tasks/CTaskItemQuest.h"
#include "framework/game/play/tasks/CTaskItemQuestObject.h"

#include <algorithm>
#include <cmath>

namespace QVGame {

namespace {

constexpr double kLongestFlightMs = 60000.0;

} // namespace

std::wstring LocalisedText(const std::wstring &id)
{
    const QVCommon::CTextLibrary *texts = QVCommon::GetTextLibrary();
    return texts ? texts->GetText(id) : id;
}

QVCommon::Point ImageSize(QVCommon::CSpriteImage *image)
{
    return image ? QVCommon::Point(image->GetWidth(), image->GetHeight()) : QVCommon::Point();
}

int FindObjectRecord(const std::vector<std::unique_ptr<CTaskItemQuestObject>> &records, CObject *object)
{
    for (size_t i = 0; i < records.size(); ++i) {
        records[i]->RefreshScreenPosition();
        if (object && records[i]->Resolve() == object)
            return static_cast<int>(i);
    }
    return -1;
}

int FlightTimeToCell(const CTaskItemQuestObject &record, int x, int y)
{
    // A cell or an object that data puts anywhere, even at the ends of the
    // int range, gives a flight of at most a minute (one across the screen
    // takes about three seconds): the times added to it stay within range.
    const float dx = static_cast<float>(static_cast<double>(record.screenX) - x);
    const float dy = static_cast<float>(static_cast<double>(record.screenY) - y);
    const double flight = std::sqrt(dx * dx + dy * dy) / CTaskItemQuest::kFlightSpeed;
    return QVCommon::TruncateToInt(std::min(flight, kLongestFlightMs)) + CTaskItemQuest::kPulseTime;
}

} // namespace QVGame
