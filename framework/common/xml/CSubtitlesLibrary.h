#pragma once
// Subtitles of the video cut-scenes: named tracks read from the language's
// "subtitles.xml", each with its look (background, font, scale, place, colour)
// and its timed lines. A playing video asks for a copy of its track and
// advances the copy's clock itself.
#include "framework/common/graphics/geometry.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QVCommon {

struct SubtitleItem {
    std::wstring text; // string id, resolved by the text library when shown
    int start = 0;     // first millisecond shown
    int end = 0;       // last millisecond shown (inclusive)
};

struct SubtitleTrackInfo {
    std::wstring name;
    std::wstring back; // background image id; empty for none
    std::wstring font = L"FONT_DEFAULT";
    Rect rect;
    Color color{255, 255, 255, 255};
    float scale = 1.0f;
    std::vector<SubtitleItem> items; // in file order
};

// One playing copy of a track; it does not depend on the library.
class CSubtitles {
public:
    explicit CSubtitles(const SubtitleTrackInfo &track);

    // The text of the first line (in file order) whose time span holds the
    // current time, resolved through the text library; empty when none does.
    std::wstring GetCurrentText() const;
    // When the current time lies in the gap between two consecutive lines, the
    // distances to the earlier line's end and to the later line's start (the
    // last such gap wins); the outs are left as they are otherwise.
    void GetCurrentItemDistance(int *toPreviousEnd, int *toNextStart) const;

    std::wstring name;
    std::wstring back;
    std::wstring font;
    float scale = 1.0f;
    Rect rect;
    Color color;
    std::vector<SubtitleItem> items;
    int time = 0;           // milliseconds; the owner advances it
    int lastEnd = 0;        // largest line end, 0 without lines
    int firstStart = 999999; // smallest line start, 999999 without lines
};

class CSubtitlesLibrary {
public:
    // Reads the file; a file that cannot be read gives an empty library.
    explicit CSubtitlesLibrary(const std::wstring &path);

    // A copy of the track for a playing video, or none without such a track.
    std::unique_ptr<CSubtitles> CreateSubtitles(const std::wstring &trackName) const;
    // The stored track, created with the default values when missing.
    SubtitleTrackInfo &GetTrack(const std::wstring &trackName);

private:
    void Load();

    std::map<std::wstring, SubtitleTrackInfo> m_tracks;
    std::wstring m_path;
};

} // namespace QVCommon
