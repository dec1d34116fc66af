#pragma once
// The scene runner's engine on the fixture data folder (tests/data): a
// controller reading its game description, the runner, and its trace lines.
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/scene/CGameDescription.h"
#include "tools/scenerun/SceneRunner.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class RunnerFixture {
public:
    RunnerFixture()
        : m_previous(std::filesystem::current_path()),
          m_controller((std::filesystem::current_path(SCENERUN_FIXTURES),
                        std::make_unique<QVGame::CGameDescription>(L"properties/invariant/game_desc.xml",
                                                                    L"properties/invariant/game_info.xml")),
                       nullptr)
    {
        QVGame::SetController(&m_controller);
        runner = std::make_unique<scenerun::SceneRunner>([this](const std::string &line) { lines.push_back(line); });
    }
    ~RunnerFixture()
    {
        runner.reset();
        QVGame::SetController(nullptr);
        std::filesystem::current_path(m_previous);
    }

    // Runs the click list's commands; the trace lines they printed, one a line.
    std::string Run(const std::string &clickList)
    {
        std::vector<clicklist::ClickListError> errors;
        const size_t first = lines.size();
        for (const clicklist::Command &command : clicklist::ParseClickList(clickList, errors))
            runner->Perform(command);
        std::string text;
        for (size_t i = first; i < lines.size(); ++i)
            text += lines[i] + "\n";
        return text;
    }

    std::vector<std::string> lines;
    std::unique_ptr<scenerun::SceneRunner> runner;

private:
    std::filesystem::path m_previous;
    QVGame::CController m_controller;
};
