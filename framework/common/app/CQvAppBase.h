#pragma once
// The framework application: it chooses the language, keeps the "%" layout
// macros and the localised text library, builds the user data path before
// start-up, and in its start-up hook reads the resource manifest with its
// variants and creates the sprite manager and the sound controller, which it
// drives every tick.
#include "framework/common/app/QvAppBaseDidor.h"

#include <string>
#include <vector>

namespace QVCommon {

class CQvAppBase : public QvAppBaseDidor {
public:
    CQvAppBase();
    ~CQvAppBase() override;

    bool Init() override;
    void InitHook() override;
    void ShutdownHook() override;
    void Update() override;
    void UpdateF(float step) override;
    void EnableSound(bool paused) override;
    void PurgeIdleSprites() override;

    // Fills the layout macros: LANG and the screen's margins and visible size.
    virtual void InitMacros();                       // 103
    // Reads "resources.xml" (its failure shows the error and quits: false)
    // and then, on a worker thread while this one keeps the window
    // answering, the language and platform variants.
    virtual bool LoadResources(bool initial);        // 104
    virtual void OpenURL(const std::wstring &url);   // 105

    // "en", "de", "fr", "jp" or "ru" from the whole text of properties/lang.dat
    // ("ja" reads as "jp"); "en" for anything else or no file.
    static std::wstring ReadLanguage();
    // properties/<language>/<file> when it exists, else properties/invariant/<file>.
    std::wstring GetPropertyFilePath(const std::wstring &file) const;
    // The variant manifests in reading order: language, platform, platform
    // and language ("resources_en.xml", "resources_win.xml", ...).
    std::vector<std::wstring> GetResourceVariantFiles() const;
    // The user data folder's last level: the title made safe as a file name.
    void SetGameFolderName(const std::wstring &title);
    void SafeDeleteWidget(CSafeDeletable *widget) { AddToSafeDeleteList(widget); }
    const std::wstring &GetLanguage() const { return m_language; }

protected:
    // Chooses the language and replaces the layout macro table and the text
    // library (with its subtitles) by new ones for it; the constructor's work.
    void InitLanguageAndTexts();

    std::wstring m_language;
};

} // namespace QVCommon
