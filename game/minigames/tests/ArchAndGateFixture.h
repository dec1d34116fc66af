#pragma once
// The minigames of the tree arch and the gate on their own: the front end's
// surroundings with solid pictures of the sizes the sample game gives the
// pieces that are hit or measured, a service trace to read the scene
// actions and sounds from, and a clock that steps a minigame's own update.
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/tests/FrontEndFixture.h"

#include <algorithm>
#include <string>
#include <vector>

class ArchAndGateFixture : public FrontEndFixture {
protected:
    struct Picture {
        std::string id;
        int width;
        int height;
    };
    // A fixture's own pictures; an id already listed takes the new size.
    virtual void AddPictures(std::vector<Picture> &pictures) { (void)pictures; }

    void SetUp() override
    {
        std::vector<Picture> pictures = {
            {"IMAGE_14_GATE_MG_NICHE_BACK", 600, 460}, {"IMAGE_14_GATE_MG_NICHE_PRUNER", 120, 80},
            {"IMAGE_14_GATE_MG_NICHE_TWEEZERS", 110, 50},
            {"IMAGE_14_GATE_MG_HEAD_BACK", 650, 480},    {"IMAGE_14_GATE_MG_HEAD_ITEM", 110, 110},
            {"IMAGE_14_GATE_MG_HEAD_GET_ITEM", 130, 160}, {"IMAGE_14_GATE_MG_HEAD_CRYSTAL", 120, 60},
        };
        // A close-up of the rune gate: three runes with their red glows and caps, a photo.
        for (int rune = 1; rune <= 3; ++rune) {
            const std::string stem = "IMAGE_14_X_MG_ZOOM1_";
            for (const std::string &id : {stem + "RUNE" + std::to_string(rune) + "_ADD",
                                          stem + "RUNE" + std::to_string(rune) + "_RED_ADD",
                                          stem + "CAP_" + std::to_string(rune), stem + "CAP_" + std::to_string(rune) + "_2"})
                pictures.push_back({id, 60, 60});
        }
        // The rune gate's map: its back, the ways, the glowing points, the flare.
        pictures.push_back({"IMAGE_14_X_MG_BACK", 1366, 800});
        for (int place = 0; place < 6; ++place) {
            pictures.push_back({"IMAGE_14_X_MG_WAY_" + std::to_string(place) + "_ADD", 100, 100});
            pictures.push_back({"IMAGE_14_X_MG_POINT_" + std::to_string(place + 1) + "_ADD", 80, 80});
        }
        pictures.push_back({"IMAGE_14_X_MG_FLARE_X2_ADD", 200, 200});
        pictures.push_back({"IMAGE_14_X_MG_ZOOM1_PHOTO", 640, 400});
        pictures.push_back({"IMAGE_14_X_MG_ZOOM1_PHOTO_ACT", 640, 400});
        for (const char *colour : {"BLUE", "GREEN", "RED", "YELLOW"})
            pictures.push_back({std::string("IMAGE_11_TREE_MG_") + colour, 78, 66});
        for (int number = 1; number <= 15; ++number)
            for (const char *side : {"_NORMAL", "_FOR_EYE"})
                pictures.push_back({"IMAGE_14_GATE_MG_EYES_" + std::to_string(number) + side, 90, 120});
        for (int plate = 1; plate <= 6; ++plate)
            pictures.push_back({"IMAGE_14_GATE_MG_NICHE_P" + std::to_string(plate), 72, 72});
        std::vector<Picture> own;
        AddPictures(own);
        for (const Picture &picture : own) {
            auto listed = std::find_if(pictures.begin(), pictures.end(),
                                       [&](const Picture &known) { return known.id == picture.id; });
            if (listed != pictures.end())
                *listed = picture;
            else
                pictures.push_back(picture);
        }
        std::string manifest;
        for (const Picture &picture : pictures) {
            const std::string path = "gfx/" + std::to_string(picture.width) + "x" + std::to_string(picture.height) + ".png";
            folder.writeFilled(path, picture.width, picture.height, 0xFF8C7A5Au);
            manifest += "<Image id=\"" + picture.id + "\" path=\"" + path + "\"/>";
        }
        SetUpFrontEnd(manifest, "", "", "");
        QVGame::GetServiceTrace().Clear();
    }

    // The minigame's own update in the play screen's 20 ms steps.
    template <class Minigame> static void Advance(Minigame &minigame, int ms)
    {
        for (int t = 0; t < ms; t += 20)
            minigame.UpdateGame(20);
    }
    static bool Traced(const std::wstring &line)
    {
        const auto &lines = QVGame::GetServiceTrace().Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static int TraceCount(const std::wstring &prefix) { return QVGame::GetServiceTrace().Count(prefix); }
};
