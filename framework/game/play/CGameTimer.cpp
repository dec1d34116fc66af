/*
 * Counts the milliseconds passed to Update, keeps the total in the save tree and formats it as
 * hours and minutes. Load takes the total from the "Timer" node through a range-checked reader.
 * Save writes it back and also hands it to the profile list, so both hold the same number.
 */
#include "framework/game/play/CGameTimer.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/flow/ProfilesManager.h"
#include "framework/game/play/data_text_format.h"
#include "framework/game/scene/saved_value_reader.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace QVGame {

namespace {

const wchar_t kTimerNode[] = L"Timer";
const wchar_t kTimeKey[] = L"Time";
const wchar_t kFormatId[] = L"STR_TIME_FORMAT_UNNAMED";

std::wstring ChooseTimeFormat()
{
    const QVCommon::CTextLibrary *texts = QVCommon::GetTextLibrary();
    if (texts && texts->HasText(kFormatId))
        return texts->GetText(kFormatId);
    return L"%d:%02d";
}

} // namespace

CGameTimer::CGameTimer(ProfilesManager *profiles) : m_profiles(profiles)
{
    // Written at every save.
    m_changed = true;
}

void CGameTimer::Update(int ms)
{
    // The sum is made in 64 bits so that the clamp sees the true value; an int sum would overflow
    // before it could be limited.
    m_total = static_cast<int>(std::clamp<int64_t>(int64_t(m_total) + ms, INT_MIN, INT_MAX));
}

void CGameTimer::Load(QVCommon::CDataContainer *node)
{
    const QVCommon::CDataContainer *timer = node ? node->GetContainer(kTimerNode) : nullptr;
    if (!timer)
        return;
    m_total = SavedValueReader(*timer, "GameTimer::Load").Int(kTimeKey, 0, kLongestPlayTimeMs);
    m_changed = true;
}

void CGameTimer::Save(QVCommon::CDataContainer *node)
{
    if (!node || !m_changed)
        return;
    QVCommon::CDataContainer *timer = node->AddContainer(kTimerNode, true);
    // The profile gets the total even when it is 0 and no "Time" key is written.
    if (m_profiles)
        m_profiles->SetTime(m_total);
    if (m_total != 0)
        timer->SetInt(kTimeKey, m_total);
}

std::wstring CGameTimer::FormatTime(int ms)
{
    // Chosen once per run, so a string table that arrives after the first call no longer changes
    // the format.
    static const std::wstring format = ChooseTimeFormat();
    const int seconds = ms / 1000;
    const int hours = seconds / 3600;
    // 5430000 ms are 5430 s: 1 hour, then (5430 - 3600) / 60 = 30 minutes, shown as "1:30" by the
    // built-in format.
    const int minutes = (seconds - hours * 3600) / 60;
    return FormatDataText(format, {hours, minutes});
}

} // namespace QVGame
