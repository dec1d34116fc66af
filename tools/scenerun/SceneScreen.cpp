/*
 * Paints the widget opaque black, so no earlier picture shows where the scenes leave gaps, then
 * lets the runner draw on it. Input goes straight to the runner, held by reference, which must
 * outlive the screen.
 */
#include "tools/scenerun/SceneScreen.h"

#include "framework/common/graphics/Graphics.h"
#include "tools/scenerun/SceneRunner.h"

namespace scenerun {

void SceneScreen::Draw(QVCommon::Graphics *g)
{
    g->SetColor(QVCommon::Color(0, 0, 0, 255));
    g->FillRect(0, 0, GetRect().width, GetRect().height);
    m_runner.Draw(g);
}

void SceneScreen::MouseMove(int x, int y)
{
    m_runner.MouseMove(x, y);
}

void SceneScreen::MouseDrag(int x, int y)
{
    // The runner knows no separate drag: it is a move, as in the click list.
    m_runner.MouseMove(x, y);
}

void SceneScreen::MouseDown(int x, int y, int button, int)
{
    // The click count is dropped; the runner reports a count of 1 to the scene for each press.
    m_runner.MouseDown(x, y, button);
}

void SceneScreen::MouseUp(int x, int y, int button, int)
{
    m_runner.MouseUp(x, y, button);
}

void SceneScreen::KeyDown(int key)
{
    m_runner.KeyDown(key);
}

} // namespace scenerun
