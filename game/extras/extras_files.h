#pragma once
// The files the extras screen writes into the user's documents folder, under
// the game's own folder: wallpapers ("Wallpapers/<n>.bmp", the picture with
// the logo) and music tracks ("Music/track_<n>.mp3", copied byte for byte).
#include <string>

namespace Game {

// "<documents>/<game folder>/<sub>/", made with its parents.
std::wstring ExtrasDocumentsFolder(const std::wstring &sub);
// Copies "extras/music/track_<n>.mp3" and opens the folder; false when the
// track cannot be read, is empty or cannot be written.
bool CopyTrackToDocuments(int number);
// Writes wallpaper n with the logo; the written file's path, or empty (logged).
std::wstring SaveWallpaperToDocuments(int number);

} // namespace Game
