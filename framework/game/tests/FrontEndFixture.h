#pragma once
// The surroundings of the front-end windows without a display: an
// application object with a 1366 x 800 screen, sprites over a manifest in a
// fresh data folder (no video layer unless a test installs one, so video
// players have no sprite and tests send the clip's notices themselves), a
// text library with its subtitles, and a controller whose game information
// the test writes.
#include "engine/tests/LogCapture.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/tests/SpriteFixture.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/scene/CGameDescription.h"

#include <filesystem>
#include <memory>
#include <string>

class FrontEndFixture : public SpriteFixture {
protected:
    FrontEndFixture()
    {
        app = std::make_unique<QVCommon::QvAppBaseDidor>();
        app->SetScreenSize(1366, 800);
        // The application object moves into the program's folder; the test's data is here.
        std::filesystem::current_path(folder.root());
    }
    ~FrontEndFixture() override
    {
        QVGame::SetController(nullptr);
        controller.reset();
        QVCommon::g_textLibrary = nullptr;
        texts.reset();
        std::filesystem::current_path(folder.root());
    }

    // Manifest entries, strings ("<ID Data=\"...\"/>" elements), subtitle
    // tracks (elements inside the library) and game information sections
    // ("<Game .../>" elements).
    void SetUpFrontEnd(const std::string &manifest, const std::string &strings, const std::string &subtitles,
                       const std::string &info)
    {
        Declare(manifest);
        folder.writeText("strings.xml", "<Strings>" + strings + "</Strings>");
        folder.writeText("subtitles.xml", "<SubtitlesLibrary Scale=\"1\" Rect=\"183,700,1000,60\">" + subtitles +
                                              "</SubtitlesLibrary>");
        folder.writeText("game_info.xml", "<!-- QVL_XML_DATA_V2 --><Info>" + info + "</Info>");
        texts = std::make_unique<QVCommon::CTextLibrary>(std::vector<std::wstring>{L"strings.xml"}, L"en");
        texts->SetSubtitlesPath(L"subtitles.xml");
        texts->LoadSubtitles();
        QVCommon::g_textLibrary = texts.get();
        controller = std::make_unique<QVGame::CController>(
            std::make_unique<QVGame::CGameDescription>(L"", L"game_info.xml"), nullptr);
        QVGame::SetController(controller.get());
    }

    LogCapture log;
    std::unique_ptr<QVCommon::QvAppBaseDidor> app;
    std::unique_ptr<QVCommon::CTextLibrary> texts;
    std::unique_ptr<QVGame::CController> controller;
};
