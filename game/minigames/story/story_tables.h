#pragma once
// The rows a story game describes its pictures with: the pieces of each
// picture in drawing order, the objects to find, the scenery a click moves
// aside to uncover an object, and how each piece leaves once its level is
// complete. The games keep their rows as constant tables that the tests
// walk.
#include <span>

namespace Game {

// The endless glows of the pictures: up, hold, down, hold.
enum class StoryPulse { kNone, kStreetGlow, kQuickGlow, kSlowGlow, kSpiritGlow };

struct StorySpriteRow {
    const wchar_t *image;
    int x;
    int y;
    bool additive = false;
    float alpha = 1.0f;
    StoryPulse pulse = StoryPulse::kNone;
    // One child piece, placed relative to its parent.
    const wchar_t *child = nullptr;
    int childX = 0;
    int childY = 0;
    float childAlpha = 1.0f;
    StoryPulse childPulse = StoryPulse::kNone;
    bool childAdditive = true;
    // The point the child turns about.
    int childPivotX = 0;
    int childPivotY = 0;
    int pivotX = 0;
    int pivotY = 0;
    float scale = 1.0f;
    float angle = 0.0f;
};

struct StoryObjectRow {
    const wchar_t *image;
    int x;
    int y;
    // Under a cover until the cover is moved.
    bool hidden = false;
};

enum class StoryMotion { kMove, kFade };

// One piece's way out: an optional wait, an optional small lift, then a
// move to (x + moveX + widths x W, y + moveY + heights x H), W and H being
// the level's reference sizes (or to the y of the piece yOf), or a fade.
struct StoryOutroRow {
    int sprite;
    // -1: no wait at all (a wait of 0 still takes its place in the sequence).
    int wait = -1;
    int liftMs = 0;
    int liftX = 0;
    int liftY = 0;
    StoryMotion motion = StoryMotion::kMove;
    int moveX = 0;
    int moveY = 0;
    int widths = 0;
    int heights = 0;
    int ms = 1800;
    int yOf = -1;
};

// The ways out the games' tables are made of: a lift of 10 px over liftMs,
// then a fall by the reference height and further; a fade (wait -1: none);
// a small step one way, then out the other way by the reference width.
constexpr StoryOutroRow StoryDrop(int sprite, int wait, int liftMs, int further)
{
    return {.sprite = sprite, .wait = wait, .liftMs = liftMs, .liftY = -10, .moveY = -10 + further, .heights = 1};
}
constexpr StoryOutroRow StoryFade(int sprite, int wait, int ms)
{
    return {.sprite = sprite, .wait = wait, .motion = StoryMotion::kFade, .ms = ms};
}
constexpr StoryOutroRow StoryStepAndSlide(int sprite, int step)
{
    return {.sprite = sprite, .wait = 300, .liftMs = 300, .liftX = step, .moveX = step, .widths = step > 0 ? -1 : 1};
}

struct StoryLevelTable {
    std::span<const StorySpriteRow> sprites;
    std::span<const StoryObjectRow> objects;
    // Drawn again over the objects, in this order.
    std::span<const int> overdrawn;
    std::span<const StoryOutroRow> outro;
    // The pieces whose picture gives W and H to the outro.
    int widthOf = 0;
    int heightOf = 0;
};

enum class StoryCoverMotion { kFade, kMove, kTurn };

// Scenery over a hidden object: a click on one of its pixels while the
// object is hidden moves it (by x, y), fades it (to x) or turns it (to x
// degrees, clockwise) over ms and makes the object findable.
struct StoryCoverRow {
    int level;
    int sprite;
    int object;
    StoryCoverMotion motion;
    float x;
    float y;
    int ms;
    const wchar_t *sound;
    // The sound plays at the click's x, else at the cover's.
    bool soundAtClick;
    // Only while the cover is fully opaque.
    bool whileOpaque;
    // A piece that moves along with the cover.
    int companion = -1;
    // The cover is the piece's child, not the piece.
    bool onChild = false;
};

} // namespace Game
