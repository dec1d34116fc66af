#pragma once
// Numbers read back from a save tree, held to the range the game can use: a
// save file is outside data, and a value no running game could have written
// (a state number past the last, a negative time, a size beyond any screen)
// becomes the nearest value that is sound. The reader logs once, when it
// goes, which keys it had to hold and to what.
#include <string>

namespace QVCommon {
class CDataContainer;
}

namespace QVGame {

// Positions and sizes of things on screen lie well inside this (and inside
// the range a float holds exactly).
constexpr int kMaxSavedCoordinate = 1000000;

class SavedValueReader {
public:
    // owner names the reader in the log line ("[Owner::Load]").
    SavedValueReader(const QVCommon::CDataContainer &node, const char *owner);
    ~SavedValueReader();
    SavedValueReader(const SavedValueReader &) = delete;
    SavedValueReader &operator=(const SavedValueReader &) = delete;

    bool Has(const wchar_t *key) const;
    // The int under key (fallback when absent) held to lo..hi.
    int Int(const wchar_t *key, int lo, int hi, int fallback = 0);

private:
    const QVCommon::CDataContainer &m_node;
    const char *m_owner;
    std::wstring m_held;
};

} // namespace QVGame
