#pragma once
// The scenes the play screen shows, from the main scene at the bottom to the
// innermost open close-up at the top.
#include <vector>

namespace QVGame {

class CScene;

class CActiveSceneList {
public:
    // The n-th scene from the top that is not null (0 = topmost); null when there are fewer.
    CScene *GetFromTop(int n) const;
    // The bottom scene; null when the list is empty.
    CScene *GetMain() const { return m_scenes.empty() ? nullptr : m_scenes.front(); }
    void Push(CScene *scene) { m_scenes.push_back(scene); }
    CScene *Pop();
    void Clear() { m_scenes.clear(); }
    bool Contains(const CScene *scene) const;
    const std::vector<CScene *> &GetScenes() const { return m_scenes; }

private:
    std::vector<CScene *> m_scenes;
};

} // namespace QVGame
