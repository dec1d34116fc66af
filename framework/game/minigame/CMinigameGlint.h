#pragma once
// One spot of a minigame worth a look: a centre in screen coordinates and,
// while a flare plays there, its sprite. The glint system starts the flares
// and keeps the spots.
#include "framework/common/ui/WidgetInterfaces.h"

#include <memory>

namespace QVCommon {
class CFxSprite;
}

namespace QVGame {

class CMinigameGlint : public QVCommon::IUpdateable, public QVCommon::IDrawableAlpha {
public:
    CMinigameGlint(int centreX, int centreY);
    ~CMinigameGlint() override;
    CMinigameGlint(const CMinigameGlint &) = delete;
    CMinigameGlint &operator=(const CMinigameGlint &) = delete;

    // Plays one flare, dropping a flare that still runs.
    void Start();
    // Runs the flare and drops its sprite once the flare is over.
    void Update(int ms) override;
    // The flare at its own opacity; the alpha handed in is not used.
    void Draw(QVCommon::Graphics *g, float alpha) override;
    // A flare is under way (its sprite exists and its action runs).
    bool IsPlaying() const;

    int x;
    int y;
    std::unique_ptr<QVCommon::CFxSprite> sprite;
};

} // namespace QVGame
