#include "tools/screengallery/shots.h"

#include "game/minigames/ce7_story/MinigameCE7Story.h"
#include "tools/screengallery/story_shot_steps.h"

namespace gallery {

namespace {

constexpr int kTextTwoShown = 9;
constexpr int kSearchThree = 17;

// The secretariat's story with its part gone in, played as far as the state.
Game::MinigameStory *SecretariatStoryAt(GalleryApp &app, int state)
{
    Game::MinigameStory *story = OpenStory(app, L"CE_7_SECRETARIAT", L"MG_CE_7_STORY");
    if (!story)
        return nullptr;
    story->ApplyRequiredItems();
    return PlayStoryTo(app, *story, state) ? story : nullptr;
}

// Text 2 standing on the scroll, the arrow that ends it shown.
int ShowSecretariatText(GalleryApp &app)
{
    return SecretariatStoryAt(app, kTextTwoShown) ? 1500 : -1;
}

// Search 3: the stone moved aside, the shields it hid and two others in
// their slots, the first shield's sparkles on their way.
int ShowSecretariatSearch(GalleryApp &app)
{
    Game::MinigameStory *story = SecretariatStoryAt(app, kSearchThree);
    if (!story)
        return -1;
    // The counter's slide and the scroll's closing are over.
    app.Step(1000);
    ClickStory(*story, 274, 500);
    ClickStory(*story, 949, 131);
    ClickStory(*story, 870, 382);
    app.Step(kStoryBurstLandedMs);
    ClickStory(*story, 267, 495);
    return 700;
}

} // namespace

std::vector<Shot> SecretariatStoryShots()
{
    return {
        {"mg_ce_7_story_text", L"MG_CE_7_STORY", ShowSecretariatText},
        {"mg_ce_7_story_search", L"MG_CE_7_STORY", ShowSecretariatSearch},
    };
}

} // namespace gallery
