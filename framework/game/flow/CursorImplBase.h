#pragma once
// The game cursor: an image drawn at the mouse position whose shape tells
// the player what a click does (point, take, look closer, use, talk, walk
// away in a direction). One lives for the whole run; the application base
// makes it at start-up through the staff creator, updates it every 10 ms
// tick and draws it last, over everything.
//
// With custom cursors off (the profile's choice) it draws nothing and, when
// it drives the application cursor, shows its kind through the application's
// cursor ids instead. It fades in and out over a second; a show or hide in
// the middle of a fade turns the fade round from where it is. Hiding works
// only while the game is on top.
#include "framework/common/graphics/geometry.h"
#include "framework/common/ui/WidgetInterfaces.h"

#include <array>
#include <string>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

class CursorImplBase : public QVCommon::IUpdateable, public QVCommon::IDrawableAlpha {
public:
    enum Kind { kPointer = 0, kHand = 1, kZoom = 2, kGears = 3, kAsk = 4, kGoAway = 5 };
    enum Fade { kHidden = 0, kAppearing = 1, kShown = 2, kDisappearing = 3 };
    static constexpr int kImageCount = 11;
    static constexpr int kFadeMs = 1000;
    // The application cursor id of a cursor that draws itself.
    static constexpr int kSoftwareCursorId = 12;
    // Modifier bit: the game is busy (the game container sets it).
    static constexpr int kBusy = 0x1;
    // The whole modifier word set to one of these alone: the cursor changes
    // its form over objects, or stays the pointer (the difficulty choice
    // writes them).
    static constexpr int kFormChangeOn = 1 << 20;
    static constexpr int kFormChangeOff = 1 << 21;

    // Loads the images; a cursor that drives the application cursor switches
    // the application to its software cursor with id 12.
    explicit CursorImplBase(bool drivesApplicationCursor);
    // Lets the images go.
    ~CursorImplBase() override;
    CursorImplBase(const CursorImplBase &) = delete;
    CursorImplBase &operator=(const CursorImplBase &) = delete;

    void Update(int ms) override;
    // A kind outside 0..5 is the pointer. Hand and zoom lean by 30 degrees,
    // pointer, gears and ask stand upright, the walk-away arrow keeps the
    // angle set before.
    virtual void SetCursorKind(int kind);
    // Degrees: 0 up, 90 right, 180 down, 270 left.
    virtual void SetAngle(int degrees) { m_angle = degrees; }
    // The arrow's direction index for the application cursor: 0 unless the
    // kind is the walk-away arrow.
    virtual int GetArrowIndex() const;
    // "Pointer" 0, "Hand" 1, "Zoom" 2, "Gears" 3, "Ask" 4, "GoAway" 5, any other name 0.
    static int ParseCursorKind(const std::wstring &name);
    // Fades in, or out (only while "Game" is the top stage).
    virtual void Show(bool visible);
    // Without the fade, for a game that draws its own cursor in the
    // pointer's place: a shown cursor becomes hidden, a hidden one shown,
    // neither with a fade left to run; any other fade state stays.
    virtual void HideAtOnce();
    virtual void ShowAtOnce();
    // Switches the application between the software cursor (id 12) and the
    // system's (id 0).
    static void EnableCustomCursor(bool enable);
    void Draw(QVCommon::Graphics *g, float alphaFactor) override;

    // The application cursor id that shows a kind at an arrow index when the
    // cursor does not draw itself.
    static int ApplicationCursorId(int kind, int arrowIndex);

    int GetKind() const { return m_kind; }
    int GetAngle() const { return m_angle; }
    int GetFadeState() const { return m_fadeState; }
    int GetFadeRemaining() const { return m_fadeRemaining; }
    int GetAlpha() const { return m_alpha; }
    bool IsShown() const { return m_fadeState == kShown || m_fadeState == kAppearing; }
    bool GetCustomCursors() const { return m_customCursors; }
    void SetCustomCursors(bool custom) { m_customCursors = custom; }
    void SetModifiers(int bits) { m_modifiers = bits; }
    int GetModifiers() const { return m_modifiers; }

    int mouseX = 0;
    int mouseY = 0;

private:
    // The image index and base angle of the walk-away arrow at the angle.
    void ArrowImage(int *index, int *baseAngle) const;
    // Turns a running fade round, or starts one from the resting state.
    void StartFade(int from, int to);

    std::array<QVCommon::CSpriteImage *, kImageCount> m_images{};
    int m_kind = kPointer;
    int m_angle = 0;
    int m_elapsed = 0;
    bool m_customCursors = true;
    int m_fadeState = kShown;
    int m_fadeRemaining = 0;
    int m_fadeTotal = 0;
    int m_alpha = 255;
    int m_modifiers = 0;
    bool m_drivesApplicationCursor;
};

// The one game cursor; null while there is none.
CursorImplBase *GetGameCursor();
void SetGameCursor(CursorImplBase *cursor);
// Where the game cursor's mouse is; (0, 0) while there is no cursor.
QVCommon::Point GameCursorPosition();

} // namespace QVGame
