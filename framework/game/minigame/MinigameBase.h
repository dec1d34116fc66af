#pragma once
// A minigame as the play screen sees it: its id, whether it is shown, done
// with, drawn in a window over the scene or over the whole screen, and its
// skip timer. The framework has no minigame of its own; the game's minigames
// derive from this and answer the questions below themselves.
#include "framework/common/ui/WidgetInterfaces.h"

#include <string>

namespace QVGame {

class MinigameBase : public QVCommon::IUpdateable, public QVCommon::IDrawable, public QVCommon::IMouseTarget {
public:
    explicit MinigameBase(std::wstring minigameId, std::wstring hostScene = std::wstring())
        : id(std::move(minigameId)), scene(std::move(hostScene))
    {
    }
    virtual ~MinigameBase() = default;

    virtual void OnShow() { m_shown = true; }
    virtual void OnHide() { m_shown = false; }
    virtual bool IsShown() const { return m_shown; }
    virtual bool CanSkip() const { return true; }
    virtual bool IsWaitingForItem() const { return false; }
    virtual bool IsFinished() const { return false; }
    // Busy: input to the scene waits (an animation of the minigame runs).
    virtual bool IsBusy() const { return false; }
    virtual void Skip() { disposed = true; }
    // The skip timer starts again at its full length.
    virtual void StartSkipTimer(int fullMs)
    {
        skipFull = fullMs;
        skipRemaining = fullMs;
    }
    virtual void Close() { disposed = true; }
    // A minigame outside a window hides the scenes below it.
    virtual bool CoversScene() const { return !windowed; }
    // Whether the point belongs to the minigame (a windowed one takes only its window).
    virtual bool CapturesMouse(int x, int y) const
    {
        (void)x;
        (void)y;
        return true;
    }

    void Update(int ms) override
    {
        skipRemaining = skipRemaining > ms ? skipRemaining - ms : 0;
    }
    void Draw(QVCommon::Graphics *g) override { (void)g; }
    void MouseMove(int, int) override {}
    void MouseDown(int, int, int, int) override {}
    void MouseUp(int, int, int, int) override {}
    void MouseDrag(int, int) override {}
    virtual void KeyDown(int key) { (void)key; }
    virtual void KeyChar(wchar_t character) { (void)character; }

    std::wstring id;
    // The main scene the minigame belongs to.
    std::wstring scene;
    bool disposed = false;
    bool windowed = false;
    int skipRemaining = 0;
    int skipFull = 0;

private:
    bool m_shown = true;
};

// A place a hint points at inside a minigame; itemName names a panel item
// when the target is one.
struct HintTargetRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::wstring itemName;
};

} // namespace QVGame
