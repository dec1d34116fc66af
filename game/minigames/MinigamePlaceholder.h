#pragma once
// What the game shows for a minigame it cannot play yet, so that the story
// never stops there: a 600 by 300 window in the close-up frame, centred over
// the scene, naming the minigame. It can be skipped at once (no skip timer);
// skipping starts the minigame's hand-over actions in their order, takes
// its start items out of the inventory and closes it as solved.
#include "game/minigames/MinigameBaseEwk3.h"

#include <memory>

namespace QVCommon {
class UILabel;
}

namespace Game {

struct MinigameHandOver;

class MinigamePlaceholder : public MinigameBaseEwk3 {
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 300;

    MinigamePlaceholder(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~MinigamePlaceholder() override;

    // Neither waiting nor finished until it is skipped: the skip button works.
    bool IsFinished() const override { return Skipped; }
    bool IsSolved() const override { return Skipped; }
    void Skip() override;
    // The skip timer stays at 0.
    void StartSkipTimer() override {}
    void DrawGame(QVCommon::Graphics *g, int alpha) override;

protected:
    // The minigame's hand-over actions, in their order, then its start
    // cells out of the inventory.
    void HandOver();

    const MinigameHandOver *m_handOver;

private:
    std::unique_ptr<QVCommon::UILabel> m_title;
    std::unique_ptr<QVCommon::UILabel> m_text;
};

} // namespace Game
