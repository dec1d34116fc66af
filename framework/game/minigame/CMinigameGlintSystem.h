#pragma once
// The glints of one minigame: the spots the game registers take turns, one
// flare at a time in id order (the second spot first, then round), with
// 5000 ms of rest between two flares. Ids start at 1 and are never handed
// out again, not even after Clear. A spot added while a flare plays waits
// for its turn.
//
// States: 0 resting (the timer runs), 1 a flare plays.
#include "framework/common/ui/WidgetInterfaces.h"

#include <map>
#include <memory>

namespace QVGame {

class CMinigameGlint;

class CMinigameGlintSystem : public QVCommon::IUpdateable, public QVCommon::IDrawableAlpha {
public:
    enum State { kResting = 0, kPlaying = 1 };
    static constexpr int kRestMs = 5000;

    CMinigameGlintSystem();
    ~CMinigameGlintSystem() override;
    CMinigameGlintSystem(const CMinigameGlintSystem &) = delete;
    CMinigameGlintSystem &operator=(const CMinigameGlintSystem &) = delete;

    // A spot at the point (screen coordinates); its id.
    int AddGlint(const int point[2]);
    // Nothing for an id no spot has.
    void RemoveGlint(int id);
    // Every spot goes, a playing flare too; state, timer and turn stay.
    void Clear();
    // Resting to playing (the next spot's flare starts) and back; other
    // requests are ignored.
    void SetState(int request, int ms);
    void Update(int ms) override;
    // The playing flare; nothing while resting.
    void Draw(QVCommon::Graphics *g, float alpha) override;

    int state = kResting;
    int timer = 0;
    int timerLength = 0;
    int lastId = 0;
    // The position, in id order, of the spot whose turn it is or was.
    int currentIndex = 0;
    std::map<int, std::unique_ptr<CMinigameGlint>> glints;

private:
    CMinigameGlint *PlayingGlint(int *index) const;
};

} // namespace QVGame
