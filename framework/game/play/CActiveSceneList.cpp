#include "framework/game/play/CActiveSceneList.h"

#include <algorithm>

namespace QVGame {

CScene *CActiveSceneList::GetFromTop(int n) const
{
    for (auto scene = m_scenes.rbegin(); scene != m_scenes.rend(); ++scene) {
        if (*scene && n-- == 0)
            return *scene;
    }
    return nullptr;
}

CScene *CActiveSceneList::Pop()
{
    if (m_scenes.empty())
        return nullptr;
    CScene *top = m_scenes.back();
    m_scenes.pop_back();
    return top;
}

bool CActiveSceneList::Contains(const CScene *scene) const
{
    return std::find(m_scenes.begin(), m_scenes.end(), scene) != m_scenes.end();
}

} // namespace QVGame
