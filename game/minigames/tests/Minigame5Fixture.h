/*
 * Writes one plain picture per sprite id that the three minigames use, declares them all in one
 * manifest and afterwards reads back what the games asked of their services. DeclarePictures comes
 * first in a test: it fills the folder, hands the manifest to the base fixture and empties the
 * service trace at the end. Traced filters that trace by the start of its lines, and Actions and
 * Sounds are built on it. The trace is reached through a global accessor, so two games living in
 * one test write to the same list.
 */
#pragma once
// The tower's three minigames over opaque placeholder pictures of the sample
// game's sizes (a pixel hit test then hits the whole picture), without a
// play screen: scene actions and sounds are read from the service trace.
#include "framework/common/tests/SpriteFixture.h"
#include "framework/game/flow/ServiceTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The id names the picture in the manifest and also its file under gfx/; width and height are in
// pixels and decide which clicks can hit the sprite.
struct Minigame5Picture {
    std::string id;
    int width;
    int height;
};

class Minigame5Fixture : public SpriteFixture {
protected:
    // Every picture of the three minigames; pictures not listed do not exist.
    void DeclarePictures(const std::vector<Minigame5Picture> &extra = {})
    {
        std::string manifest;
        // File and manifest entry come from the same id, so they cannot drift apart:
        // IMAGE_5_TOWER_MG_ROPE is written to gfx/IMAGE_5_TOWER_MG_ROPE.png and declared with that
        // path. The id goes into the XML without escaping, so it must hold no quotes or angle
        // brackets.
        const auto add = [&](const std::string &id, int width, int height) {
            const std::string path = "gfx/" + id + ".png";
            folder.writeFilled(path, width, height, 0xFF8A6A4Au);
            manifest += "<Image id=\"" + id + "\" path=\"" + path + "\"/>";
        };
        for (const Minigame5Picture &picture : Pictures())
            add(picture.id, picture.width, picture.height);
        // An extra picture whose id is already in Pictures() gets a second manifest entry; it does
        // not take the first one out.
        for (const Minigame5Picture &picture : extra)
            add(picture.id, picture.width, picture.height);
        Declare(manifest);
        // Cleared last, so that nothing traced while the pictures were being declared counts in a
        // test's expectations.
        QVGame::GetServiceTrace().Clear();
    }

    static std::vector<Minigame5Picture> Pictures()
    {
        std::vector<Minigame5Picture> list = {
            {"IMAGE_5_TOWER_MG2_BACK", 1366, 800},     {"IMAGE_5_TOWER_MG2_MOONS", 730, 720},
            {"IMAGE_5_TOWER_MG2_FEATHER", 150, 90},    {"IMAGE_5_TOWER_MG2_LEAVES", 200, 130},
            {"IMAGE_5_TOWER_MG2_LEAVES_2", 200, 130},  {"IMAGE_5_TOWER_MG2_PAPER", 220, 150},
            {"IMAGE_5_TOWER_MG2_LOCK12", 100, 110},    {"IMAGE_5_TOWER_MG2_LOCK6", 100, 110},
            {"IMAGE_5_TOWER_MG2_HANDS", 200, 200},     {"IMAGE_5_TOWER_MG2_ARROW_0", 180, 70},
            {"IMAGE_5_TOWER_MG2_ARROW_0_SH", 180, 70}, {"IMAGE_5_TOWER_MG2_ARROW_1", 120, 60},
            {"IMAGE_5_TOWER_MG2_ARROW_1_SH", 120, 60}, {"IMAGE_5_TOWER_MG2_CENTER", 50, 50},
            {"IMAGE_5_TOWER_MG2_CENTER_FINAL", 50, 50}, {"IMAGE_5_TOWER_MG2_P_ACT_ADD", 60, 212},
            {"IMAGE_5_TOWER_MG2_M_ACT_ADD", 94, 94},   {"IMAGE_5_TOWER_MG2_D0_LOC1", 70, 70},
            {"IMAGE_5_TOWER_MG2_D2_LOC1", 70, 70},     {"IMAGE_5_TOWER_MAP_BACK", 1366, 800},
            {"IMAGE_5_TOWER_MAP_ARROW", 100, 60},      {"IMAGE_5_TOWER_MAP_COVER", 160, 100},
            {"IMAGE_5_TOWER_MAP_BACK_CAP", 160, 80},   {"IMAGE_5_TOWER_MAP_PATCH", 140, 100},
            {"IMAGE_5_TOWER_MAP_SELECT", 230, 70},     {"IMAGE_5_TOWER_MAP_SELECT_PLACE", 219, 165},
            {"IMAGE_5_TOWER_MAP_SELECT_POINT", 30, 30}, {"IMAGE_5_TOWER_MAP_NOTE_4", 180, 45},
            {"IMAGE_5_TOWER_MAP_NOTE_3", 200, 60},     {"IMAGE_5_TOWER_MAP_NOTE_2", 170, 55},
            {"IMAGE_5_TOWER_MAP_NOTE_1", 220, 50},     {"IMAGE_5_TOWER_MG_BACK", 900, 540},
            {"IMAGE_5_TOWER_MG_ROPE", 80, 250},        {"IMAGE_5_TOWER_MG_DOOR_1", 190, 260},
            {"IMAGE_5_TOWER_MG_DOOR_2", 190, 260},     {"IMAGE_5_TOWER_MG_DOOR_MASK", 40, 280},
            {"IMAGE_5_TOWER_MG_SWORDS_MASK", 860, 40}, {"IMAGE_5_TOWER_MG_BOARD_SEL", 640, 80},
        };
        for (int i = 0; i < 10; ++i) {
            list.push_back({"IMAGE_5_TOWER_MG2_P" + std::to_string(i), 90, 90});
            list.push_back({"IMAGE_5_TOWER_MG2_D" + std::to_string(i), 60, 60});
        }
        for (int i = 0; i < 4; ++i)
            list.push_back({"IMAGE_5_TOWER_MG2_D" + std::to_string(i) + "_LOC", 70, 70});
        for (int i = 0; i < 12; ++i)
            list.push_back({"IMAGE_5_TOWER_MG2_M" + std::to_string(i), 90, 90});
        // These ids count from 1, unlike the loops above. The _SEL picture is 16 pixels larger
        // each way than its sword, 96 by 436 against 80 by 420.
        for (int i = 1; i <= 4; ++i) {
            list.push_back({"IMAGE_5_TOWER_MG_SWORD_" + std::to_string(i), 80, 420});
            list.push_back({"IMAGE_5_TOWER_MG_SWORD_" + std::to_string(i) + "_SEL", 96, 436});
            list.push_back({"IMAGE_5_TOWER_MG_VAR_" + std::to_string(i), 640, 80});
        }
        return list;
    }

    // The trace lines that start with the prefix, in order.
    static std::vector<std::wstring> Traced(const std::wstring &prefix)
    {
        std::vector<std::wstring> lines;
        // rfind with position 0 can match only at the very start, so a line that holds the prefix
        // further on is left out. An empty prefix would match every line.
        for (const std::wstring &line : QVGame::GetServiceTrace().Lines())
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        return lines;
    }
    static std::vector<std::wstring> Actions() { return Traced(L"Minigame.ExecuteAction"); }
    static int Sounds(const std::wstring &event)
    {
        // The comma ends the event name, so counting s_5_mg_in_1 would not pick up a longer name
        // such as s_5_mg_in_10.
        return static_cast<int>(Traced(L"Sound.PlaySound(" + event + L",").size());
    }
};
