#pragma once
// The touch platforms' main menu: a still painted screen with eight picture
// buttons (play, options, achievements, players, extras, the publisher's
// other games and feature through the platform services, and the rating
// prompt). The narrow layout is the wide one moved 102 pixels right.
#include "framework/game/dialogs/MainMenuBase.h"
#include "framework/media/video/ISpriteVideoListener.h"

#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
}

namespace Game {

class MainMenuIos : public QVGame::MainMenuBase, public QVCommon::ISpriteVideoListener {
public:
    enum Button {
        kPlay = 0, kOptions = 1, kAchievements = 2, kPlayer = 3, kExtras = 4, kMoreGames = 5, kPublisher = 6,
        kRate = 7, kButtonCount = 8
    };
    static constexpr int kNarrowShift = 102;

    MainMenuIos();
    ~MainMenuIos() override;

    void Draw(QVCommon::Graphics *g) override;
    void OnButtonPressed(int id) override;

    void OnVideoCompleted(const std::wstring &) override {}

    const std::vector<QVCommon::CFxSprite *> &GetSprites() const { return m_sprites; }

private:
    std::vector<QVCommon::CFxSprite *> m_sprites; // owned; the last is drawn over the buttons
};

} // namespace Game
