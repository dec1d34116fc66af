#pragma once
// A developer's way into one scene: the splash sequence is skipped and the
// selected player's game (a first player is made when there is none)
// continues in the named scene, over the main menu as a game started from
// it would be. Pausing and leaving the game work as usual. The level editor
// can then be opened over the scene.
#include <string>

namespace flowdemo {

// False, with a log line, when there is no controller or the game knows no
// scene of that name: the demo then goes on as usual.
bool OpenSceneAtStart(const std::wstring &scene);
// The same start in the host scene of the minigame, which is then shown as
// its scene shows it, with its start items in the inventory. False, with a
// log line, for an id that is none of the game's: the demo goes on as usual.
bool OpenMinigameAtStart(const std::wstring &id);
// The play screen's "Editor" dialog over the top scene, hosting the editor of
// the kind (0 none, 1 the mask editor, 2 the movie editor). False while the
// game cannot show it yet: no running game, no scene, or the stage changing.
bool OpenEditor(int kind);
// The editor kind of a --editor word ("none", "mask", "movie"); -1 for any other.
int EditorKindOf(const std::wstring &word);

} // namespace flowdemo
