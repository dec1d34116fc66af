#pragma once
// The game cursor in the form the scene model needs: its mouse position, the
// cursor kind shown over objects, the arrow's angle and whether it is shown.
#include <string>

namespace QVGame {

class CursorImplBase {
public:
    enum Kind { kPointer = 0, kHand = 1, kZoom = 2, kGears = 3, kAsk = 4, kGoAway = 5 };

    virtual ~CursorImplBase() = default;

    // "Pointer" 0, "Hand" 1, "Zoom" 2, "Gears" 3, "Ask" 4, "GoAway" 5, any other name 0.
    static int ParseCursorKind(const std::wstring &name);

    virtual void SetCursorKind(int kind);
    virtual void SetAngle(float degrees) { m_angle = degrees; }
    virtual void Show(bool visible);

    int GetKind() const { return m_kind; }
    float GetAngle() const { return m_angle; }
    bool IsShown() const { return m_shown; }

    int mouseX = 0;
    int mouseY = 0;

private:
    int m_kind = kPointer;
    float m_angle = 0.0f;
    bool m_shown = true;
};

// The one game cursor; null while there is none.
CursorImplBase *GetGameCursor();
void SetGameCursor(CursorImplBase *cursor);

} // namespace QVGame
