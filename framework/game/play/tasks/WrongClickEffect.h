#pragma once
// What a task shows for a click on the scene that hit nothing: the game's
// wrong-click effect (when its factory makes one) at the point, and the
// sound "global_hog_wrong". A new click replaces the running effect.
#include <memory>

namespace QVCommon {
class Graphics;
}

namespace QVGame {

class CEffectForStateBase;

class WrongClickEffect {
public:
    WrongClickEffect();
    ~WrongClickEffect();
    WrongClickEffect(const WrongClickEffect &) = delete;
    WrongClickEffect &operator=(const WrongClickEffect &) = delete;

    void Start(int x, int y);
    // The effect goes once it reports itself finished.
    void Update(int ms);
    void Draw(QVCommon::Graphics *g);
    bool IsRunning() const { return m_effect != nullptr; }

private:
    std::unique_ptr<CEffectForStateBase> m_effect;
};

} // namespace QVGame
