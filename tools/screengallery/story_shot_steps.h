#pragma once
// The steps the story minigames' shots share: a story opened in its host
// scene, played as far as a state, and clicked.
#include "tools/screengallery/GalleryApp.h"

namespace Game {
class MinigameStory;
}

namespace gallery {

// A found object's sparkles reach their slot, which lights, by then.
inline constexpr int kStoryBurstLandedMs = 3400;

// Null when the scene or the story does not open.
Game::MinigameStory *OpenStory(GalleryApp &app, const wchar_t *scene, const wchar_t *id);
// The story played as far as the state, every text ended and every level
// skipped on the way; false when it never gets there.
bool PlayStoryTo(GalleryApp &app, Game::MinigameStory &story, int state);
void ClickStory(Game::MinigameStory &story, int x, int y);

} // namespace gallery
