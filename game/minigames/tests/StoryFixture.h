#pragma once
// The story minigames on the game folder's pictures, with the sound
// log of the minigame tests, the panel messages they send, and a recording
// graphics to draw them into.
#include "game/minigames/ce7_story/MinigameCE7Story.h"
#include "game/minigames/story/CStoryCounter.h"
#include "game/minigames/story/CStoryFindItem.h"
#include "game/minigames/story/Minigame15Story.h"
#include "game/minigames/story/Minigame16Story.h"
#include "game/minigames/story/Minigame19Story.h"
#include "game/minigames/tests/MinigameFixture.h"
#include "testsupport/DrawRecorder.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace storytest {

using minigametest::SoundLog;

struct PanelLog {
    virtual ~PanelLog() = default;
    // subtype x 10 + value of each message.
    std::vector<int> panel;
};

// A story that keeps the panel messages it sends.
template <class Kind> class Recorded : public Kind, public PanelLog {
public:
    using Kind::Kind;
    void SendMessage(int, int, int subtype, int value, const std::wstring *, QVCommon::ISendMessageResult *) override
    {
        panel.push_back(subtype * 10 + value);
    }
};

struct StoryGame {
    const char *name;
    const wchar_t *id;
    std::function<Game::MinigameStory *(QVGame::MinigameManagerBase *)> make;
    const Game::StoryGameRules &(*rules)();
};

inline void PrintTo(const StoryGame &game, std::ostream *out)
{
    *out << game.name;
}

template <class Kind> Game::MinigameStory *MakeStory(QVGame::MinigameManagerBase *manager, const wchar_t *id)
{
    return new Recorded<Kind>(manager, std::wstring(), id);
}

inline std::vector<StoryGame> StoryGames()
{
    return {
        {"Street", L"MG_15_STORY", [](auto *m) { return MakeStory<Game::Minigame15Story>(m, L"MG_15_STORY"); },
         &Game::Minigame15Story::Rules},
        {"Boulevard", L"MG_16_STORY", [](auto *m) { return MakeStory<Game::Minigame16Story>(m, L"MG_16_STORY"); },
         &Game::Minigame16Story::Rules},
        {"Healer", L"MG_19_STORY", [](auto *m) { return MakeStory<Game::Minigame19Story>(m, L"MG_19_STORY"); },
         &Game::Minigame19Story::Rules},
    };
}

// The frame's three games and the bonus chapter's story, which numbers the
// frame's states one later: for what depends on the tables, not the states.
inline std::vector<StoryGame> StoryTableGames()
{
    std::vector<StoryGame> games = StoryGames();
    games.push_back({"Secretariat", L"MG_CE_7_STORY",
                     [](auto *m) { return MakeStory<Game::MinigameCE7Story>(m, L"MG_CE_7_STORY"); },
                     &Game::MinigameCE7Story::Rules});
    return games;
}

class StoryFixture : public minigametest::MinigameFixture {
protected:
    Game::MinigameStory &MakeGame(const StoryGame &game)
    {
        manager = std::make_unique<Game::MinigameManager>();
        Game::MinigameStory *story = game.make(manager.get());
        manager->Minigames[game.id].reset(story);
        story->Reset();
        return *story;
    }
    static std::vector<int> &Panel(Game::MinigameStory &story)
    {
        return dynamic_cast<PanelLog &>(story).panel;
    }
    // Updated and drawn every 10 ms.
    void Play(Game::MinigameStory &story, int ms)
    {
        for (int elapsed = 0; elapsed < ms; elapsed += 10) {
            story.UpdateGame(10);
            story.DrawGame(&screen, 255);
        }
    }
    // Straight into a state, as the frame's own step into it would.
    static void Enter(Game::MinigameStory &story, int state, int time)
    {
        story.GameState = state - 1;
        story.SetState(state, time);
    }
    static bool Sounded(const std::wstring &event)
    {
        return minigametest::SoundLog::Count(event) > 0;
    }
    static bool Traced(const std::wstring &call)
    {
        return QVGame::GetServiceTrace().Contains(call);
    }

    DrawRecorder screen;
};

} // namespace storytest
