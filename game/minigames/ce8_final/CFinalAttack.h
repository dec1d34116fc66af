#pragma once
// The monster's strike on the player: six screen-sized layers, of which only
// the fire pair ever flashes, and the hit sound in the update after each
// trigger. A trigger during a running flash starts it over.
#include <memory>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class CFinalAttack {
public:
    enum Layer { kMagicBlock = 0, kMagicShadow, kFireBlock, kFireShadow, kIceBlock, kIceShadow, kLayers };
    static constexpr int kFlashInMs = 50;
    static constexpr int kFlashOutMs = 500;

    CFinalAttack();
    ~CFinalAttack();

    void Trigger();
    void Update(int ms);
    // Shadows first, then the blocks, fire last.
    void Draw(QVCommon::Graphics *g, float alpha);

    std::unique_ptr<QVCommon::CFxSprite> layers[kLayers];
    // The hit sound plays in the next update.
    bool hitDue = false;
};

} // namespace Game
