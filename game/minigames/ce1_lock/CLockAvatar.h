#pragma once
// One token of the hall's lock: a character's picture centred on its place,
// with a highlight while the pointer is on it and a glow for the solved
// lock. A move frees the old place and takes the new one at once; the
// token counts as standing on the new place only when it arrives.
#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class CLockNode;

class CLockAvatar {
public:
    static constexpr int kMoveMs = 700;
    static constexpr int kTrajectoryMs = 600;
    static constexpr int kBendMs = 300;

    // On node, which it occupies; the offsets are from the picture's top-left.
    CLockAvatar(int id, CLockNode *node, const std::wstring &image, int highlightX, int highlightY, int glowX,
                int glowY);
    ~CLockAvatar();

    void Draw(QVCommon::Graphics *g, float alpha);
    void Update(int ms);
    void SetHover(bool on);
    // Slides along the board's way to the target for kTrajectoryMs.
    void MoveTo(CLockNode *target);
    // At the target at once; the arrival follows at the next update.
    void PlaceAt(CLockNode *target);
    // The glow fades in, holds and fades out, a third of ms each.
    void Glow(int ms);

    std::unique_ptr<QVCommon::CFxSprite> sprite;
    // Children of the sprite, owned by it.
    QVCommon::CFxSprite *highlight = nullptr;
    QVCommon::CFxSprite *glow = nullptr;
    int id;
    int moving = 0;
    int timer = 0;
    int timerFull = 0;
    bool hover = false;
    bool visible = true;
    CLockNode *currentNode;
    CLockNode *targetNode;

private:
    // The old place freed, the target taken.
    void TakeTarget(CLockNode *target);
    void StartMoving(int ms);
    int SpriteX() const;
};

} // namespace Game
