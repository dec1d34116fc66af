#pragma once
// The framework application: it chooses the language, builds the user data
// path before start-up, and around the engine application creates the sprite
// manager and the sound controller and drives them every tick.
//
// The layout macros, the text library and the subtitles come with their own
// subsystems; InitMacros is where they hook in.
#include "framework/common/app/QvAppBaseDidor.h"

#include <string>
#include <vector>

namespace QVCommon {

class CQvAppBase : public QvAppBaseDidor {
public:
    CQvAppBase();
    ~CQvAppBase() override = default;

    bool Init() override;
    void InitHook() override;
    void ShutdownHook() override;
    void Update() override;
    void UpdateF(float step) override;
    void EnableSound(bool paused) override;
    void PurgeIdleSprites() override;

    virtual void InitMacros();                       // 103
    // Reads "resources.xml" (its failure shows the error and quits) and then
    // the language and platform variants.
    virtual bool LoadResources(bool initial);        // 104
    virtual void OpenURL(const std::wstring &url);   // 105

    // "en", "de", "fr", "jp" or "ru" from properties/lang.dat; "en" otherwise.
    static std::wstring ReadLanguage();
    // properties/<language>/<file> when it exists, else properties/invariant/<file>.
    std::wstring GetPropertyFilePath(const std::wstring &file) const;
    // The user data folder's last level: the title made safe as a file name.
    void SetGameFolderName(const std::wstring &title);
    void SafeDeleteWidget(CSafeDeletable *widget) { AddToSafeDeleteList(widget); }
    const std::wstring &GetLanguage() const { return m_language; }
    // The variant manifests in reading order: language, platform, platform
    // and language ("resources_en.xml", "resources_win.xml", ...).
    std::vector<std::wstring> GetResourceVariantFiles() const;

protected:
    std::wstring m_language;
};

} // namespace QVCommon
