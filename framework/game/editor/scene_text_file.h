#pragma once
// The level editor's read and write of a scene file's text. The read keeps
// the text only when the file is faithful UTF-8 (a leading byte-order mark
// set aside) without a zero byte, so that writing it back cannot change a
// character the editor did not touch; the write goes to the very file that
// was read, inside the data folder, through a temporary file renamed over it.
// Every refusal and failure is logged.
#include <string>
#include <string_view>

namespace QVGame {

// A relative path that does not climb with "..": the only kind the editor
// writes.
bool IsPathInsideDataFolder(const std::wstring &path);

// The bytes of a scene file as text (a leading UTF-8 byte-order mark set
// aside): null when they are UTF-8 without a zero byte, else what keeps them
// from being written back unchanged, with the text left empty.
const char *DecodeSceneText(std::string_view bytes, std::wstring &text);

// The text of the file at `path` (the platform override folder first) and
// the name of the file read. False, both empty, when the file cannot be read
// or is not text the editor can write back unchanged.
bool ReadSceneText(const std::wstring &path, std::wstring &readPath, std::wstring &text);

// Replaces the file that was read with the text as UTF-8. False, the file
// untouched, when there is no path, the path leaves the data folder, the
// text is empty or the write fails.
bool WriteSceneText(const std::wstring &readPath, const std::wstring &text);

} // namespace QVGame
