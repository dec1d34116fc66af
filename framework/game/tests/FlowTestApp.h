#pragma once
// The framework's game application over a data folder with a window
// without a display: its start-up enters the folder, and each tick ends
// the run, so that Run() does one tick and then shuts down.
#include "framework/common/tests/TestWindow.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/CGameAppBase.h"

#include <filesystem>
#include <string>

class FlowTestApp : public QVGame::CGameAppBase {
public:
    FlowTestApp(const std::filesystem::path &data, const std::wstring &title, int width = 1366, int height = 800)
        : m_data(data)
    {
        SetTitle(title);
        SetGameFolderName(title);
        SetScreenSize(width, height);
        m_window = new TestWindow;
    }
    void InitHook() override
    {
        std::filesystem::current_path(m_data);
        QVGame::CGameAppBase::InitHook();
    }
    void Update() override
    {
        QVGame::CGameAppBase::Update();
        Quit(true);
    }
    // The user folder, with a trailing separator.
    std::filesystem::path UserFolder() const
    {
        return std::filesystem::path(QVCommon::WStringToString(QVCommon::GetUserDataPath()));
    }

private:
    std::filesystem::path m_data;
};
