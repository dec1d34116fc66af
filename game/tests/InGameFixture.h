#pragma once
// The game's in-game screens over the sample game's data without a window:
// a controller with the game's factory (so the play screen gets the game's
// diary, map and hint) in the build's game folder, and the engine log in a
// file of the test's own.
#include "framework/common/tests/AppFakes.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/game/flow/CController.h"
#include "framework/game/scene/CGameDescription.h"
#include "game/factory/CGameStaffCreator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

class InGameFixture : public ::testing::Test {
protected:
    InGameFixture()
        : controller(std::make_unique<QVGame::CGameDescription>(L"properties/invariant/game_desc.xml",
                                                                L"properties/invariant/game_info.xml"),
                     std::make_unique<Game::CGameStaffCreator>())
    {
        QVGame::SetController(&controller);
    }
    ~InGameFixture() override { QVGame::SetController(nullptr); }

    static std::vector<unsigned char> Bytes(const std::string &text) { return {text.begin(), text.end()}; }

    DataFolder game{std::filesystem::path(ADVENTURE_GAME_DIR)};
    LogFile log;
    QVGame::CController controller;
};

} // namespace gametest
