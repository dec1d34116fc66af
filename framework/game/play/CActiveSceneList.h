#pragma once
// The scenes the play screen shows, from the main scene at the bottom to the
// innermost open close-up at the top. Removing the top only empties its slot
// (the list is compacted at its next update), so every operation skips
// empty slots.
#include <string>
#include <vector>

namespace QVCommon {
class Graphics;
}

namespace QVGame {

class CScene;
struct CTransformTransition;

class CActiveSceneList {
public:
    CActiveSceneList() = default;
    explicit CActiveSceneList(CScene *scene) { m_scenes.push_back(scene); }

    CScene *GetTop() const { return GetFromTop(0); }
    // The n-th scene from the top that is not null (0 = topmost); null when there are fewer.
    CScene *GetFromTop(int n) const;
    // The bottom scene; null when there is none.
    CScene *GetMain() const;
    bool Contains(const CScene *scene) const;
    // Appends the scene unless the list holds it already.
    void Add(CScene *scene);
    // Empties the topmost slot that holds a scene; nothing with fewer than two slots.
    void RemoveTop();
    // Updates every scene, then drops the emptied slots.
    void Update(int ms);
    // Only the topmost scene when it covers the screen and no transition
    // runs; otherwise every scene from the bottom up.
    void Draw(QVCommon::Graphics *g, bool transitionRunning);
    // Leaves every scene, the top first: close-ups at once, the bottom one
    // with the transition.
    void LeaveAll(const CTransformTransition *transition, const std::wstring &nextScene);
    // The topmost scene's objects show their current states again, sorted by layer.
    void ResumeTopScene();
    // Every slot, emptied ones as null.
    const std::vector<CScene *> &GetScenes() const { return m_scenes; }
    int GetSlotCount() const { return static_cast<int>(m_scenes.size()); }

private:
    std::vector<CScene *> m_scenes;
};

} // namespace QVGame
