#pragma once
// The sewer's and the river's minigames without a play screen:
// the front end's application, sprites and texts, pictures of the sizes the
// game's layout counts on, and a service trace emptied for each test. The
// minigame's messages to the play screen are kept by the recording
// subclass below.
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/tests/FrontEndFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

struct SewerRiverPicture {
    const char *id;
    int width;
    int height;
};

class SewerRiverFixture : public FrontEndFixture {
protected:
    // Each picture an opaque rectangle of its size.
    void SetUpPictures(const std::vector<SewerRiverPicture> &pictures)
    {
        std::string manifest;
        for (const SewerRiverPicture &picture : pictures) {
            const std::string path = std::string("gfx/") + picture.id + ".png";
            folder.writeFilled(path, picture.width, picture.height, 0xFF808080u);
            manifest += std::string("<Image id=\"") + picture.id + "\" path=\"" + path + "\"/>";
        }
        SetUpFrontEnd(manifest, "", "", "");
        QVGame::GetServiceTrace().Clear();
    }
    static int Traced(const std::wstring &line) { return QVGame::GetServiceTrace().Count(line); }
    static int Sounds(const std::wstring &event) { return Traced(L"Sound.PlaySound(" + event + L","); }
};

// The HUD messages a minigame sends, as (sender, target, subtype, value).
template <class Minigame>
class SewerRiverRecording : public Minigame {
public:
    using Minigame::Minigame;
    void SendMessage(int sender, int target, int subtype, int value, const std::wstring *,
                     QVCommon::ISendMessageResult *) override
    {
        messages.emplace_back(sender, target, subtype, value);
    }
    std::vector<std::tuple<int, int, int, int>> messages;
};
