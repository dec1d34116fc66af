#pragma once
// The gallery's table of shots: each a name and a set-up on the started
// game. Every screen of the game adds its shots here, in a function of its
// own area that Shots() joins.
#include "tools/screengallery/GalleryApp.h"

#include <string>
#include <vector>

namespace gallery {

struct Shot {
    std::string name;
    ShotSetUp setUp;
};

// Every shot, in the order they are taken.
std::vector<Shot> Shots();

// The splash sequence, message boxes and cursor.
std::vector<Shot> FrontEndShots();
// The play screen's message bar, item window, close-up frames and take effect.
std::vector<Shot> PlayShots();

} // namespace gallery
