/*
 * Reads integers from one save node, clamps each to the caller's range and collects the
 * corrections in one string, which the destructor logs as a single line.
 */
#include "framework/game/scene/saved_value_reader.h"

#include "engine/core/log.h"
#include "framework/common/xml/CDataContainer.h"

#include <algorithm>

namespace QVGame {

// The node is held by reference and owner as a bare pointer, so both must outlive the reader; the
// destructor still prints owner.
SavedValueReader::SavedValueReader(const QVCommon::CDataContainer &node, const char *owner)
    : m_node(node), m_owner(owner)
{
}

SavedValueReader::~SavedValueReader()
{
    if (!m_held.empty())
        logMessage("[%s] !!! The save holds values no game can have; read as: %ls.", m_owner, m_held.c_str());
}

bool SavedValueReader::Has(const wchar_t *key) const
{
    return m_node.HasInt(key);
}

int SavedValueReader::Int(const wchar_t *key, int lo, int hi, int fallback)
{
    const int value = m_node.GetInt(key, fallback);
    // The fallback is clamped too, and lo must not exceed hi. With range 0..10, a stored 120
    // returns 10 and notes "key 120 -> 10".
    const int held = std::clamp(value, lo, hi);
    if (held != value)
        m_held += (m_held.empty() ? L"" : L", ") + std::wstring(key) + L" " + std::to_wstring(value) + L" -> " + std::to_wstring(held);
    return held;
}

} // namespace QVGame
