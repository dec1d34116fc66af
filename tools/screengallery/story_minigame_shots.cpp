#include "tools/screengallery/story_shot_steps.h"

#include "tools/screengallery/shots.h"

#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CAchievementManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "game/minigames/minigame_start.h"
#include "game/minigames/story/MinigameStory.h"

namespace gallery {

namespace {

constexpr int kStoryStepMs = 100;
// Longer than any story's way from its start to its last level.
constexpr int kStoryPlayLimitMs = 180000;

} // namespace

Game::MinigameStory *OpenStory(GalleryApp &app, const wchar_t *scene, const wchar_t *id)
{
    QVGame::CGameContainer *container = InScene(app, scene);
    if (!container || !Game::ShowMinigameInHostScene(*container, id))
        return nullptr;
    // The host scene's task, done on the way in, awards no window over the story.
    if (QVGame::CAchievementManagerBase *achievements = container->GetAchievementManager())
        achievements->ClosePopups(0, 0, 0, 1);
    return dynamic_cast<Game::MinigameStory *>(container->GetMinigameManager()->FindMinigame(id));
}

bool PlayStoryTo(GalleryApp &app, Game::MinigameStory &story, int state)
{
    for (int ms = 0; story.GameState < state && ms < kStoryPlayLimitMs; ms += kStoryStepMs) {
        if (Game::MinigameStory::ShownText(story.StoryState()) >= 0 ||
            Game::MinigameStory::PlayedLevel(story.StoryState()) != 0)
            story.Skip();
        app.Step(kStoryStepMs);
    }
    return story.GameState == state;
}

void ClickStory(Game::MinigameStory &story, int x, int y)
{
    story.GameMouseDown(x, y, 0, 1);
    story.GameMouseUp(x, y, 0, 1);
}

namespace {

// The street's third picture in play: the first crystal's patch gone, two
// crystals in their slots, the third crystal's sparkles on their way.
int ShowStreetStory(GalleryApp &app)
{
    Game::MinigameStory *street = OpenStory(app, L"S_15_STREET", L"MG_15_STORY");
    if (!street || !PlayStoryTo(app, *street, 16))
        return -1;
    // The counter's slide and the scroll's closing are over.
    app.Step(1000);
    ClickStory(*street, 568, 359);
    app.Step(400);
    ClickStory(*street, 543, 330);
    ClickStory(*street, 225, 293);
    app.Step(kStoryBurstLandedMs);
    ClickStory(*street, 970, 79);
    return 700;
}

// The boulevard's first text rolling up in the middle of its time, the
// arrow that ends it shown.
int ShowBoulevardStory(GalleryApp &app)
{
    Game::MinigameStory *boulevard = OpenStory(app, L"S_16_BOULEVAR", L"MG_16_STORY");
    if (!boulevard || !PlayStoryTo(app, *boulevard, 2))
        return -1;
    return boulevard->GameTimeFull / 2;
}

// The healer's first picture dropping away over the second, the counter
// with its four slots lit.
int ShowHealerStory(GalleryApp &app)
{
    Game::MinigameStory *healer = OpenStory(app, L"S_19_HEALER_HOUSE", L"MG_19_STORY");
    if (!healer || !PlayStoryTo(app, *healer, 5))
        return -1;
    return 900;
}

} // namespace

std::vector<Shot> StoryMinigameShots()
{
    return {
        {"mg_15_story", L"MG_15_STORY", ShowStreetStory},
        {"mg_16_story", L"MG_16_STORY", ShowBoulevardStory},
        {"mg_19_story", L"MG_19_STORY", ShowHealerStory},
    };
}

} // namespace gallery
