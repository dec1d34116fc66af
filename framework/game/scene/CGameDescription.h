#pragma once
// The two small files that describe the game as a whole: game_desc.xml, which
// says which file holds each scene, which top scene a sub-scene lives in, the
// global scene and each chapter's start scene; and game_info.xml, a save tree
// of named sections with settings read all over the game (edition code,
// panel layouts, flags).
#include "framework/common/graphics/geometry.h"
#include "framework/common/xml/CDataContainer.h"

#include <map>
#include <memory>
#include <string>

namespace QVGame {

class CGameDescription {
public:
    struct SceneRecord {
        std::wstring name;
        std::wstring parent;
        std::wstring file;
    };

    // Reads both files through the application's property-file lookup.
    CGameDescription();
    // Reads the two files given (a path may be empty: nothing is read).
    CGameDescription(const std::wstring &descriptionPath, const std::wstring &infoPath);

    // A file that cannot be read leaves the lists as they are.
    void ReadGameDesc(const std::wstring &path);
    // A file that holds no tree leaves the information empty, with one log line.
    void ReadGameInfo(const std::wstring &path);

    std::wstring GetSceneFile(const std::wstring &name) const;
    std::wstring GetSceneParent(const std::wstring &name) const;
    bool HasScene(const std::wstring &name) const { return m_scenes.count(name) != 0; }
    std::wstring GetStartScene(const std::wstring &chapter) const;
    const std::wstring &GetGlobalScene() const { return m_globalScene; }

    // Keys of the information tree; absent sections, keys or a missing file
    // answer false, 0, zeros and empty text.
    bool HasInfo(const std::wstring &section, const std::wstring &key) const;
    int GetInfoInt(const std::wstring &section, const std::wstring &key) const;
    std::wstring GetInfoString(const std::wstring &section, const std::wstring &key) const;
    QVCommon::Point GetInfoPoint(const std::wstring &section, const std::wstring &key) const;
    QVCommon::Rect GetInfoRect(const std::wstring &section, const std::wstring &key) const;
    QVCommon::Color GetInfoColor(const std::wstring &section, const std::wstring &key) const;
    // The information tree for direct reading; null when game_info.xml could not be read.
    const QVCommon::CDataContainer *GetInfo() const { return m_info.get(); }

    // The edition code, "Global"/"Version": 101 to 103 the collector's
    // edition, 104 to 106 the standard edition.
    int GetEditionCode() const { return GetInfoInt(L"Global", L"Version"); }

private:
    const QVCommon::CDataContainer *Section(const std::wstring &section) const;

    std::wstring m_globalScene;
    std::map<std::wstring, SceneRecord> m_scenes;
    std::map<std::wstring, std::wstring> m_startScenes;
    std::unique_ptr<QVCommon::CDataContainer> m_info;
};

} // namespace QVGame
