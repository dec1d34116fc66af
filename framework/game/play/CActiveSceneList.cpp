/*
 * Keeps the scenes on show in order from the bottom (main) scene to the top one, and updates,
 * draws and closes them in that order or its reverse. Removing a scene only empties its slot, and
 * the next update drops empty slots, so everything that walks the list skips nulls. No scene is
 * deleted here.
 */
#include "framework/game/play/CActiveSceneList.h"

#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"

#include <algorithm>

namespace QVGame {

// Counts filled slots only: with A, an empty slot and B, 0 gives B, 1 gives A and 2 gives null.
CScene *CActiveSceneList::GetFromTop(int n) const
{
    for (auto scene = m_scenes.rbegin(); scene != m_scenes.rend(); ++scene) {
        if (*scene && n-- == 0)
            return *scene;
    }
    return nullptr;
}

CScene *CActiveSceneList::GetMain() const
{
    const auto found = std::find_if(m_scenes.begin(), m_scenes.end(), [](const CScene *scene) { return scene; });
    return found == m_scenes.end() ? nullptr : *found;
}

bool CActiveSceneList::Contains(const CScene *scene) const
{
    return scene && std::find(m_scenes.begin(), m_scenes.end(), scene) != m_scenes.end();
}

void CActiveSceneList::Add(CScene *scene)
{
    if (!Contains(scene))
        m_scenes.push_back(scene);
}

void CActiveSceneList::RemoveTop()
{
    if (m_scenes.size() < 2)
        return;
    for (auto scene = m_scenes.rbegin(); scene != m_scenes.rend(); ++scene) {
        if (*scene) {
            *scene = nullptr;
            return;
        }
    }
}

void CActiveSceneList::Update(int ms)
{
    // A scene may change the list while it updates: walk a copy.
    const std::vector<CScene *> scenes = m_scenes;
    for (CScene *scene : scenes) {
        if (scene)
            scene->Update(ms);
    }
    // Erased only after the walk, so slots emptied while the scenes updated go too.
    m_scenes.erase(std::remove(m_scenes.begin(), m_scenes.end(), nullptr), m_scenes.end());
}

void CActiveSceneList::Draw(QVCommon::Graphics *g, bool transitionRunning)
{
    CScene *top = GetTop();
    // A full-screen top scene hides the rest, so it is drawn alone, except during a transition.
    if (top && top->IsFullScreen() && !transitionRunning) {
        top->Draw(g);
        return;
    }
    for (CScene *scene : m_scenes) {
        if (scene)
            scene->Draw(g);
    }
}

// The upper scenes leave first, from the top down and without a transition; the main scene leaves
// last and alone gets it.
void CActiveSceneList::LeaveAll(const CTransformTransition *transition, const std::wstring &nextScene)
{
    CScene *bottom = GetMain();
    for (auto scene = m_scenes.rbegin(); scene != m_scenes.rend(); ++scene) {
        if (*scene && *scene != bottom)
            (*scene)->Leave(nullptr, nextScene);
    }
    if (bottom)
        bottom->Leave(transition, nextScene);
}

void CActiveSceneList::ResumeTopScene()
{
    CScene *top = GetTop();
    if (!top)
        return;
    for (CObject *object : top->GetObjects()) {
        CObjectState *state = object->GetCurrentState();
        if (state && !state->IsActive())
            state->Activate();
        for (CObject *child : object->GetChildren())
            child->ActivateCurrentStates();
    }
    top->SortObjectsByLayer();
}

} // namespace QVGame
