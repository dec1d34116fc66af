#pragma once
// The widgets demo application: the adventure framework's application on a
// data folder of the caller's choice, with a logical screen of 1024 by 640
// shown one to one in a window, a stage holding the "Panel" and "Options"
// screens, and an optional input script replayed through the application's
// event queue on the fixed ticks. When a picture file is named, the frame
// presented after the script has ended is saved there and the demo ends.
#include "framework/game/flow/CGameAppBase.h"
#include "tools/uidemo/InputScript.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace uidemo {

class OptionsScreen;
class PanelScreen;

class UiDemoApp : public QVGame::CGameAppBase {
public:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 640;

    UiDemoApp(std::filesystem::path data, std::vector<ScriptStep> script, std::string shotPath);
    ~UiDemoApp() override;

    void InitHook() override;
    // The screens go before the sprites their controls use.
    void ShutdownHook() override;
    void Update() override;
    void DrawOverlay() override;
    void AutoDetectWindowDimensions(KWindow *window) override;

    // Whether the picture asked for was written.
    bool ShotSaved() const { return m_shotSaved; }

private:
    void AdvanceScript();

    std::filesystem::path m_data;
    std::unique_ptr<OptionsScreen> m_options;
    std::unique_ptr<PanelScreen> m_panel;
    std::vector<ScriptStep> m_script;
    size_t m_nextStep = 0;
    int m_waitLeft = 0;
    std::string m_shotPath;
    bool m_shotDue = false;
    bool m_shotSaved = false;
};

} // namespace uidemo
