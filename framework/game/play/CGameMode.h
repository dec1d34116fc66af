#pragma once
// The difficulty settings of the running game: fifteen named integers, loaded
// by mode id from "game_mode.xml" (a save tree with one child per mode) and
// kept in the save tree under "GameMode".
#include "framework/common/xml/CDataContainer.h"
#include "framework/common/xml/CProgressKeeper.h"

#include <string>

namespace QVGame {

class CGameMode : public QVCommon::CProgressKeeper {
public:
    enum Param {
        kModeId,
        kHintReloadTime,      // ms
        kHintCount,
        kSkipReloadTime,      // ms
        kSkipCount,
        kCommonHintAvailable,
        kSparklesAvailable,
        kGlintsAvailable,
        kHoComplexity,
        kHoItemCount,
        kMinigameComplexity,
        kMapHintAvailable,
        kMapGotoAvailable,
        kTutorialAvailable,
        kCursorFormChange,
        kParamCount
    };
    enum Mode { kDebug, kEasy, kNormal, kHard, kCustom, kModeCount };

    CGameMode();
    virtual ~CGameMode() = default;

    // The saved "GameMode" node replaces the values; without one they stay.
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;
    // Takes the mode's values from the file and sets ModeId; an unknown id, a
    // file that cannot be read or a missing mode element change nothing.
    // Returns the current ModeId.
    virtual int LoadMode(int id);
    // The current mode: nothing; Custom: only ModeId changes; else LoadMode.
    virtual void SetMode(int id);
    // 0 for an unknown index or an absent value.
    virtual int GetParam(int index);
    // An unknown index does nothing.
    virtual void SetParam(int index, int value);

    // Null for an unknown index.
    static const wchar_t *GetParamName(int index);
    static const wchar_t *GetModeName(int id);
    // "game_mode.xml" through the application's property-file lookup (the
    // language's folder, then "invariant"); the invariant file without an
    // application.
    static std::wstring GetModeFilePath();

private:
    // Replaces the values with source's, each held to its range (logged by reader).
    void Take(const QVCommon::CDataContainer &source, const char *reader);

    QVCommon::CDataContainer m_data;
};

} // namespace QVGame
