#pragma once
// The music events of "sfx/music.xml": small scripts of operations (PLAY a
// file to its end, PAUSE for some milliseconds, START marking where a LOOP
// goes back to, LOOP). The plain form is a root "Events" of "Event" elements
// named by "Name", each holding "Operation" elements with "Type" and
// "Parameter"; the workbook form has rows of event name, operation type (in
// lower case) and parameter. An event named "menu" is menu music (group 2),
// every other one game music (group 1).
#include <map>
#include <string>
#include <vector>

namespace QVCommon {

// The menu's music event.
inline constexpr wchar_t kMenuEvent[] = L"menu";

enum MusicOperationType {
    kMusicUnknown = -1, // completes as soon as it starts
    kMusicPause = 0,
    kMusicPlay = 1,
    kMusicStart = 2,
    kMusicLoop = 3,
};

struct MusicOperationDefinition {
    int group = 1;
    int type = kMusicUnknown;
    int number = 0;    // PAUSE: milliseconds
    std::wstring text; // PLAY: the file, relative to the program folder
};

struct MusicEventDefinition {
    int group = 1;
    std::wstring name;
    std::vector<MusicOperationDefinition> operations;
};

using MusicDefinitions = std::map<std::wstring, MusicEventDefinition>;

// Adds the events of the file to definitions; an event named twice gets the
// later operations appended, and operations before any event are ignored. A
// missing file adds nothing silently; a malformed one adds what came before
// the fault, with a log line.
void ReadMusicDefinitions(const std::wstring &path, MusicDefinitions &definitions);

} // namespace QVCommon
