#pragma once
// The five indicators below the rune sphere, dark at first; each finished
// level lights the next one with its glow.
#include <memory>
#include <vector>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class CSphereIndicators {
public:
    static constexpr int kLightMs = 300;

    // Takes the sprites, each with its glow as its child.
    explicit CSphereIndicators(std::vector<std::unique_ptr<QVCommon::CFxSprite>> sprites);
    // The five of the sphere's layout, all dark.
    static std::unique_ptr<CSphereIndicators> FromLayout();
    ~CSphereIndicators();

    // Past the last one there is none to light.
    void LightNext();
    void Update(int ms);
    void Draw(QVCommon::Graphics *g, float alpha) const;

    std::vector<std::unique_ptr<QVCommon::CFxSprite>> indicators;
    int next = 0;
};

} // namespace Game
