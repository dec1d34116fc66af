#pragma once
// A warning box with one OK button, owned by no window. Without a display
// (headless runs, SDL_VIDEODRIVER=offscreen or dummy) the text goes to stderr.
#include <string>

namespace platform {

// Returns 1 when the box was shown and closed, 0 when it went to stderr.
int showMessageBox(const std::string &caption, const std::string &text);

} // namespace platform
