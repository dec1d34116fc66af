#pragma once
// The list of scenes reachable from a scene, shown by the scene; it is drawn
// by the hint system's navigation and is empty here.
namespace QVCommon {
class Graphics;
}

namespace QVGame {

class CSceneNavigation {
public:
    virtual ~CSceneNavigation() = default;
    virtual void Update(int ms) { (void)ms; }
    virtual void Draw(QVCommon::Graphics *g, float alpha)
    {
        (void)g;
        (void)alpha;
    }
};

} // namespace QVGame
