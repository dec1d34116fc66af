/*
 * Turns a subtitle track and its surroundings into a backdrop, either a picture or a fill, and a
 * rectangle for the text. LayOutSubtitles picks the backdrop first and the area second, because
 * the choice of picture or fill decides whether PlaceOnPicture or PlaceFill does the placing; a
 * last step then limits the text sideways. The helpers calculate in long long and narrow to int
 * only when a coordinate is stored, so extreme values stop at the int limits.
 */
#include "framework/game/flow/subtitle_layout.h"

#include "framework/common/xml/CSubtitlesLibrary.h"

#include <algorithm>
#include <climits>

namespace QVGame {

namespace {

// The line's place on a backdrop picture when the track names none.
const int kPictureTextX = 270;
const int kPictureTextTop = 12;
const int kPictureTextWidth = 826;
const int kPictureTextHeight = 66;
// A fill without a place: a band this high above the bottom margin, the line inset by these.
const int kFillBandHeight = 100;
const int kFillTextInsetX = 100;
const int kFillTextInsetY = 16;

using Wide = long long;

int Held(Wide value)
{
    // The clamp has to come before the cast: 3000000000 becomes 2147483647 instead of wrapping to
    // a negative number.
    return static_cast<int>(std::clamp<Wide>(value, INT_MIN, INT_MAX));
}

QVCommon::Rect MakeRect(Wide x, Wide y, Wide width, Wide height)
{
    return QVCommon::Rect(Held(x), Held(y), Held(width), Held(height));
}

Wide Bottom(const QVCommon::Rect &rect)
{
    return static_cast<Wide>(rect.y) + rect.height;
}

// Moves the rectangle up so that its bottom does not lie below the limit's.
bool KeepAbove(QVCommon::Rect &rect, const QVCommon::Rect &limit)
{
    // A limit without height means no limit. With a limit ending at 600, a rectangle at y 580 and
    // 66 high ends at 646, so it moves up to y 534.
    if (limit.height <= 0 || Bottom(rect) <= Bottom(limit))
        return false;
    rect.y = Held(Bottom(limit) - rect.height);
    return true;
}

void PlaceOnPicture(const QVCommon::CSubtitles &track, const SubtitleSurroundings &around,
                    const QVCommon::Rect &area, QVCommon::Point picture, SubtitleLayout &layout)
{
    const Wide width = picture.x, height = picture.y;
    // A zero width alone counts as no place here, whatever the height; PlaceFill wants both to be
    // zero.
    if (track.rect.width == 0) {
        const Wide top = static_cast<Wide>(area.y) + area.height - height - around.bottomMargin;
        layout.backdrop = MakeRect((area.width - width) / 2 + area.x, top, width, height);
        // Only y follows the backdrop; x is an absolute coordinate.
        layout.text = MakeRect(kPictureTextX, static_cast<Wide>(layout.backdrop.y) + kPictureTextTop,
                               kPictureTextWidth, kPictureTextHeight);
        return;
    }
    layout.text = track.rect;
    KeepAbove(layout.text, around.visible);
    // The backdrop is centred on the text, with half the difference on each side. A picture
    // smaller than the text gives negative margins: 700 against 800 makes dx -50 and a backdrop
    // 700 wide.
    const Wide dx = (width - layout.text.width) / 2;
    const Wide dy = (height - layout.text.height) / 2;
    layout.backdrop = MakeRect(layout.text.x - dx, layout.text.y - dy, layout.text.width + 2 * dx,
                               layout.text.height + 2 * dy);
    // The backdrop may reach lower than the text, so it can cross the limit even when the text
    // does not. The text is then rebuilt from the moved backdrop with the same margins, which
    // keeps the two aligned.
    if (KeepAbove(layout.backdrop, around.visible))
        layout.text = MakeRect(layout.backdrop.x + dx, layout.backdrop.y + dy, layout.backdrop.width - 2 * dx,
                               layout.backdrop.height - 2 * dy);
}

void PlaceFill(const QVCommon::CSubtitles &track, const SubtitleSurroundings &around, const QVCommon::Rect &area,
               SubtitleLayout &layout)
{
    layout.backdrop = track.rect;
    layout.text = track.rect;
    if (layout.backdrop.width == 0 && layout.backdrop.height == 0)
        layout.backdrop = MakeRect(area.x, static_cast<Wide>(area.y) + area.height - around.bottomMargin - kFillBandHeight,
                                   area.width, kFillBandHeight);
    // Runs after the backdrop is settled, since the text is inset from it: a backdrop 1366 wide at
    // x 0 gives text at x 100, 1166 wide.
    if (layout.text.width == 0 && layout.text.height == 0)
        layout.text = MakeRect(static_cast<Wide>(layout.backdrop.x) + kFillTextInsetX,
                               static_cast<Wide>(layout.backdrop.y) + kFillTextInsetY,
                               static_cast<Wide>(layout.backdrop.width) - 2 * kFillTextInsetX, layout.backdrop.height);
}

} // namespace

SubtitleLayout LayOutSubtitles(const QVCommon::CSubtitles &track, const SubtitleSurroundings &around,
                               const std::function<QVCommon::Point(const std::wstring &)> &pictureSize)
{
    SubtitleLayout layout;
    if (track.back.empty()) {
        if (around.defaultBackdrop)
            layout.picture = around.wideScreen ? L"IMAGE_UI_BBT_BACK_WIDE" : L"IMAGE_UI_BBT_BACK";
    } else if (track.back == L"black") {
        layout.fill = QVCommon::Color(0, 0, 0, 255);
    } else if (track.back == L"empty") {
        // Fully transparent, yet still a fill: picture stays empty, so PlaceFill handles it.
        layout.fill = QVCommon::Color(0, 0, 0, 0);
    } else {
        layout.picture = track.back;
    }

    const QVCommon::Rect area = around.defaultBackdrop ? QVCommon::Rect::Intersect(around.clip, around.screen)
                                                       : around.clip;
    if (!layout.picture.empty())
        PlaceOnPicture(track, around, area, pictureSize(layout.picture), layout);
    else
        PlaceFill(track, around, area, layout);

    // An empty visible rectangle means no limit; without the width test it would cut the text to
    // width 0.
    if (around.defaultBackdrop && around.visible.width > 0) {
        layout.text.x = std::max(layout.text.x, around.visible.x);
        layout.text.width = std::min(layout.text.width, around.visible.width);
    }
    return layout;
}

} // namespace QVGame
