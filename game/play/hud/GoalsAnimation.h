#pragma once
// The goals announcement: a speech-bubble tail rises from the HUD's goals
// button (high above it while the panel is out, just above it while the
// panel is hidden), types the goal's text into a box that grows with it,
// shows it for three seconds, erases it and sinks back. A click on the box
// while the text is shown starts the erasing at once.
//
// Phases: 0 idle, 1 rising, 2 typing, 3 shown, 4 erasing, 5 returning.
// The text is revealed by the share of the typing time that has passed, so
// the whole text shows when the typing ends whatever the updates' lengths;
// an update of no time changes nothing.
#include "framework/common/graphics/geometry.h"

#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class CSpriteFont;
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace Game {

class Hud;

class cGoalsAnimation {
public:
    enum Phase { kIdle = 0, kRising = 1, kTyping = 2, kShown = 3, kErasing = 4, kReturning = 5 };
    static constexpr float kLettersPerUnit = 0.075f;
    static constexpr float kTextScale = 0.8f;

    // The tail starts at the goals button's place (x, y).
    cGoalsAnimation(Hud *owner, int x, int y);
    ~cGoalsAnimation();
    cGoalsAnimation(const cGoalsAnimation &) = delete;
    cGoalsAnimation &operator=(const cGoalsAnimation &) = delete;

    // Moves on only from the phase before step (and from 5 with 0).
    void Advance(int step);
    void Update(int ms);
    void Draw(QVCommon::Graphics *g);
    // Half-open: the box's right and bottom edges are outside.
    bool IsInTextBox(int x, int y) const;

    QVCommon::CFxSprite *tail = nullptr; // owned, with its three children
    QVCommon::Point home;
    QVCommon::Point high;
    QVCommon::Point low;
    bool panelOut = false;
    int phase = kIdle;
    int phaseTime = 0;
    int phaseFullTime = 0;
    bool started = false;
    std::wstring shownText;
    std::wstring fullText;
    int revealed = 0;
    int riseTime = 500;
    int returnTime = 500;
    int typingTime = 1000;
    int shownTime = 3000;
    int erasingTime = 1000;
    QVCommon::CSpriteFont *font = nullptr;
    QVCommon::Rect textBox;
    Hud *hud; // not owned

private:
    void Enter(int newPhase);
    // How far revealed grows over a whole typing: the text's width, or more
    // when that is too little to reveal every letter.
    int RevealExtent();
    void UpdateShownText();
    void DrawBox(QVCommon::Graphics *g, float alpha);

    QVCommon::CFxSprite *m_sim = nullptr; // a child of the tail
    QVCommon::CSpriteImage *m_left = nullptr;
    QVCommon::CSpriteImage *m_middle = nullptr;
    QVCommon::CSpriteImage *m_right = nullptr;
};

} // namespace Game
