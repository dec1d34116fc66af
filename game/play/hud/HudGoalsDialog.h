#pragma once
// The list of the player's active goals, opened by the HUD's goals button
// over the game: the first goal's main text as its title and every active
// sub-goal below it, one a line, or "no goals" alone. Any click closes it.
// Made for each opening and deleted when the stage lets it go.
#include "framework/game/dialogs/CGameDialogBase.h"
#include "game/play/hud/HudGoals.h"

#include <string>
#include <vector>

namespace QVCommon {
class CSpriteFont;
}

namespace QVGame {
class CGameContainer;
}

namespace Game {

class CHudGoalsDialog : public QVGame::CGameDialogBase {
public:
    static inline const wchar_t *const kStageName = L"HudGoalsDialog";
    static constexpr int kFadeMs = 500;
    static constexpr int kBackY = 200;
    static constexpr float kTextScale = 0.6f;
    // The text column inside the back picture.
    static constexpr int kTextX = 31;
    static constexpr int kTextY = 28;
    static constexpr int kTextWidth = 451;
    static constexpr int kTitleHeight = 60;
    static constexpr int kTextHeight = 120;
    static constexpr int kShadeAlpha = 130;
    static inline const QVCommon::Color kTitleColour{241, 196, 131, 255};
    static inline const QVCommon::Color kBodyColour{194, 228, 228, 255};

    explicit CHudGoalsDialog(QVGame::IGameDialogListener *listener);

    // The title and body for these goals.
    void SetGoals(const std::vector<sGoal> &goals);
    QVCommon::Color GetShadeColor() override;
    void Draw(QVCommon::Graphics *g) override;
    void MouseUp(int x, int y, int button, int clicks) override;

    QVGame::CGameContainer *container = nullptr; // not owned
    std::wstring title;
    std::wstring body;
    QVCommon::CFxSprite *back = nullptr; // in the sprite list
    QVCommon::CSpriteFont *titleFont = nullptr;
    QVCommon::CSpriteFont *bodyFont = nullptr;
};

} // namespace Game
