#pragma once
// The background soundscape: one ambient set is current at a time, asked for
// by name ("0_menu.ini" for the menus, a scene's ini file name); entering the
// menu remembers the scene's set so that leaving it can play it again. The
// states that scene logic gives the sets are saved under "Ambients".
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/media/sound/CAmbientSet.h"

#include <map>
#include <memory>
#include <string>

namespace QVCommon {

class CAmbientDatabase;
class CSoundManagerBase;

class CAmbientSystem final : public CProgressKeeper {
public:
    // Sets come from "sfx/ambient/ambient.xml" when it exists and holds them,
    // else from the ini files in iniFolder.
    CAmbientSystem(const std::wstring &iniFolder, CSoundManagerBase &manager);
    ~CAmbientSystem();
    CAmbientSystem(const CAmbientSystem &) = delete;
    CAmbientSystem &operator=(const CAmbientSystem &) = delete;

    // The set of that name, loaded on first use (a set found nowhere is
    // empty); its sounds get their instances and it takes its saved state.
    CAmbientSet *GetAmbientSet(const std::wstring &name);
    // Stops the current set and starts the named one, unless it is current;
    // an empty name leaves no set current.
    void PlayAmbient(const std::wstring &name);
    // Remembers the current set's file name and plays "0_menu.ini".
    void ToMenu();
    // Every 100 ms of game time.
    void Update();
    // The file name of the current set, or empty.
    std::wstring GetCurrentAmbient() const;
    const std::wstring &GetMenuReturnName() const { return m_menuReturnName; }
    void ClearMenuReturnName() { m_menuReturnName.clear(); }
    // 0-100; the current set takes it at the next update.
    void SetVolume(float volume) { m_volume = volume; }
    float GetVolume() const { return m_volume; }
    CAmbientSet *GetCurrentSet() const { return m_current; }

    // The node is the one holding "Ambients": one child per set, with its
    // int "status" unless the state is 1.
    void Load(CDataContainer *node) override;
    void Save(CDataContainer *node) override;

private:
    std::map<std::wstring, std::unique_ptr<CAmbientSet>> m_sets;
    std::map<std::wstring, int> m_savedStates;
    float m_volume = 0.0f;
    CAmbientSet *m_current = nullptr;
    std::wstring m_iniFolder;
    std::wstring m_menuReturnName;
    std::unique_ptr<CAmbientDatabase> m_database;
    CSoundManagerBase &m_manager;
};

} // namespace QVCommon
