#pragma once
// A fixed-capacity emitter of sparkles: small stars that rise slowly,
// spinning, fade in over the first 40 % of their life (1 to 4 s) and fade
// out while shrinking over the last 40 %. It only simulates; its owner
// draws the particles. The scene effect "Sparkles" keeps 80, the
// achievement page's tiles 30; the dust effect keeps its motes (500) in
// the same records and steps them itself.
#include <vector>

namespace QVCommon {
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace QVGame {

class CEffectDust;

struct CSparkleParticle {
    float life = 0.0f;     // s
    float timeLeft = 0.0f; // s
    float x = 0.0f;
    float y = 0.0f;
    float speedX = 0.0f; // pixels per s
    float speedY = 0.0f;
    float angle = 0.0f; // degrees
    float spin = 0.0f;  // degrees per s
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f; // 0..255
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float baseScale = 0.0f;
    float size = 0.0f; // the random size factor, 0.30 to 0.99
    // Left 0 by sparkles; a dust mote's id and its effect.
    int moteId = 0;
    CEffectDust *mote = nullptr;
};

class CSparkleSystem {
public:
    static constexpr int kSceneCapacity = 80;
    static constexpr int kTileCapacity = 30;

    explicit CSparkleSystem(int capacity);

    int Capacity() const { return static_cast<int>(particles.size()); }
    // One new sparkle at the point, when there is room.
    void Emit(float x, float y);
    // An inactive emitter empties itself; otherwise spent sparkles go (the
    // last one moving into their place) and the others move and fade.
    void Update(float seconds);
    // Removes the particle by copying the last one into its place.
    void Remove(int index);

    int count = 0;
    bool active = false;
    std::vector<CSparkleParticle> particles;
};

// Every live sparkle of the emitter from the image, in one batch.
void DrawSparkles(const CSparkleSystem &emitter, QVCommon::CSpriteImage *image, QVCommon::Graphics *g);

} // namespace QVGame
