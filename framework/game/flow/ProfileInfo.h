#pragma once
// One player profile: the name, the save file's name and the player's
// settings and progress, with the values a new profile starts with.
#include <map>
#include <string>

namespace QVGame {

// The longest play time a profile or save can hold: 500 hours, far beyond
// any player's, and four days short of the int's end, where the game's
// count stops. A file beyond it was not written by a running game.
constexpr int kLongestPlayTimeMs = 500 * 3600 * 1000;

// Bits of ProfileInfo::Completed.
enum CompletedChapter { kChapterSE = 1, kChapterCE = 2, kChapterHE = 4 };

struct ProfileInfo {
    std::wstring Name;                  // compared ignoring letter case
    std::wstring FileName;              // "profile_<n>.xml"; empty until the first save
    int Sound = 50;                     // volumes and brightness 0..100
    int Ambient = 50;
    int Music = 50;
    int Gamma = 50;
    bool CustomCursors = true;          // the game draws its own cursor
    bool Extras = false;                // the extras are open
    bool Started = false;               // a game was entered once
    int Time = 0;                       // play time in ms
    int Completed = 0;                  // CompletedChapter bits
    std::map<std::wstring, int> Extra;  // named values kept for the game
};

} // namespace QVGame
