#pragma once
// The mask editor (mode 0) and the movie editor (mode 1) over the play
// screen's top-most scene. A press picks the top-most object state under the
// pointer (in mode 1 only one showing a movie) or, in mode 0, grabs a handle
// of the picked state: its corner 2 and edge midpoints 5 and 6 resize it,
// point 8 is its hint point. Dragging with the left button moves what the
// press chose, with the right button it turns the state about its screen
// centre; the state follows live and every release (and every arrow key
// release, a one-pixel drag) is one undoable step, from where the press found
// the state to where the release leaves it, that also rewrites the state's
// attributes in the scene text. Mode 0 shows every state's outline;
// mode 1 pauses the scenes and makes the picked state blink.
#include "framework/common/graphics/geometry.h"
#include "framework/game/editor/CEditorLevelBase.h"

#include <map>
#include <string>

namespace QVCommon {
class CSpriteFont;
}

namespace QVGame {

class CEditorLevelMaskOperationChangeAttribute;
class CObjectState;

class CEditorLevelMask : public CEditorLevelBase {
public:
    enum Mode { kModeMask = 0, kModeMovie = 1 };
    // Handle numbers: corners 0 to 3, edge midpoints 4 to 7, the hint point 8.
    enum Handle { kHandleCorner = 2, kHandleWidth = 5, kHandleHeight = 6, kHandleHint = 8, kHandleNone = 9 };
    static constexpr int kHandleCount = 9;
    static constexpr int kHandleReach = 8;

    CEditorLevelMask(CGameContainer *container, int mode);
    ~CEditorLevelMask() override;

    void Start() override;
    void Stop() override;
    // "Close": every state picked since the editor started gets the values
    // it had then.
    void OnCloseButton() override { RestoreStartValues(); }
    void RestoreStartValues();

    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    void KeyUp(int key) override { Nudge(key); }
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g, float alpha) override;

    bool SelectAt(int x, int y);
    void RememberStartValues(CObjectState *state);
    void EndHighlight();
    void ComputeHandles();
    int HandleAt(int x, int y) const;
    void DrawOverlay(QVCommon::Graphics *g);
    void Nudge(int key);
    void Drag(int x, int y, bool record);
    void ScreenToLocal(int &x, int &y) const;
    static float Bearing(float centerX, float centerY, float x, float y);
    // The status line drawn at the top.
    std::wstring GetStatusText() const;

    int GetMode() const { return m_mode; }
    CObjectState *GetSelected() const { return m_selected; }
    int GetActiveHandle() const { return m_activeHandle; }
    const QVCommon::Vector2 &GetHandle(int i) const { return m_handles[i]; }
    float GetRememberedAlpha() const { return m_rememberedAlpha; }
    bool HasStartValues(int kind, const std::wstring &path) const;

private:
    using StartValues = std::map<std::wstring, CEditorLevelMaskOperationChangeAttribute *>;
    // The start-value maps in the order they are remembered and restored.
    static constexpr int kStartKinds[4] = {1, 2, 4, 3};

    // A new operation of the kind on the selected state, executed.
    void Change(int kind, float deltaX, float deltaY, bool record);
    // Remembers the selected state's values, where the next recorded step starts.
    void BeginStep();
    // Records the change of the kind since BeginStep as one step.
    void RecordStep(int kind);
    // Gives the selected state that alpha, as a change of its colour.
    void SetSelectedAlpha(int alpha);
    // The change of the Angle for a right-button drag from the last position to (x, y).
    float TurnDegrees(int x, int y) const;

    int m_mode;
    int m_time = 0;
    CObjectState *m_selected = nullptr; // not owned
    int m_lastX = -1;
    int m_lastY = -1;
    QVCommon::Vector2 m_handles[kHandleCount];
    int m_activeHandle = kHandleNone;
    bool m_leftButton = true;
    float m_rememberedAlpha = 1.0f;
    QVCommon::CSpriteFont *m_font = nullptr;
    StartValues m_startValues[4]; // by kStartKinds
    float m_stepFrom[5][2] = {}; // by change kind
};

} // namespace QVGame
