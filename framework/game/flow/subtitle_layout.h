#pragma once
// Where a clip's subtitle backdrop and line go. The track names its backdrop
// ("black" and "empty" fills, a picture id, or nothing: the standard picture
// when the player keeps the default backdrop) and may name the line's place;
// without one the backdrop sits at the bottom of the clip's rectangle. With
// the default backdrop the line stays inside the visible part of the screen.
// Every number may come from data: the sums are taken wide and held within int.
#include "framework/common/graphics/geometry.h"

#include <functional>
#include <string>

namespace QVCommon {
class CSubtitles;
}

namespace QVGame {

struct SubtitleSurroundings {
    QVCommon::Rect clip;    // where the frame is drawn
    QVCommon::Rect screen;  // (0, 0, screen width, screen height)
    QVCommon::Rect visible; // the part of the screen the player sees; empty: no limit
    int bottomMargin = 0;
    bool defaultBackdrop = true;
    bool wideScreen = false;
};

struct SubtitleLayout {
    std::wstring picture;                  // empty: the backdrop is a fill
    QVCommon::Color fill{0, 0, 0, 255};    // the fill's colour
    QVCommon::Rect backdrop;
    QVCommon::Rect text;
};

// pictureSize answers a picture's width and height (0, 0 when unknown).
SubtitleLayout LayOutSubtitles(const QVCommon::CSubtitles &track, const SubtitleSurroundings &around,
                               const std::function<QVCommon::Point(const std::wstring &)> &pictureSize);

} // namespace QVGame
