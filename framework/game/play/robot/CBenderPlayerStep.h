#pragma once
// One move of the play-through robot: take an item from the panel, use the
// held item at a point, click a point, wait, or scroll the panel to an item.
// The hint system makes steps for the targets it finds; steps travel between
// them and the robot as text (";kind;x;y;object;targetType;argument;").
#include <string>

namespace QVGame {

class CBenderPlayerStep {
public:
    enum Kind {
        NONE = 0,
        CAPTURE = 1, // take an item from the panel
        USE = 2,     // use the held item at the point
        CLICK = 3,
        WAIT = 4,
        SCROLL = 5, // scroll the panel to the item named by object
    };

    // The empty step: kind 0 at (0, 0), no object, no target.
    CBenderPlayerStep() = default;
    // A step of the kind aimed at the middle of the rectangle (integer halves).
    CBenderPlayerStep(int kind, const std::wstring &object, int x, int y, int w, int h);

    static CBenderPlayerStep Wait();
    static CBenderPlayerStep Scroll(const std::wstring &object);
    // Exactly six non-empty pieces between ";" make a step ("#" is an empty
    // text, numbers are decimal); anything else gives the empty step.
    static CBenderPlayerStep Parse(const std::wstring &text);

    std::wstring Serialize() const;
    // "<target kind>:<object>:<argument>", empty for a step that serves no
    // target: such steps are not logged.
    std::wstring LogText() const;

    bool operator==(const CBenderPlayerStep &other) const = default;

    int kind = NONE;
    int x = 0;
    int y = 0;
    std::wstring object;   // object, item or special name ("hud", "try_skip", ...)
    int targetType = -1;   // hint kind of the target served, -1 for none
    std::wstring argument; // extra text of the target (an unvisited scene's name)
};

} // namespace QVGame
