#pragma once
// The touch platforms' prompt to rate the game in the store ("Rating"): rate
// asks the platform for its rating page, close tells the platforms the
// prompt was declined and goes back to the main menu. It answers the
// pointer in every show state, so a press during the fade counts too.
#include "framework/game/dialogs/CGameDialogBase.h"

namespace QVCommon {
class CSpriteFont;
class CSpriteImage;
} // namespace QVCommon

namespace Game {

class RatingDialog : public QVGame::CGameDialogBase {
public:
    enum Button { kRate = 0, kClose = 1 };
    static constexpr int kBackY = 34;

    RatingDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);
    ~RatingDialog() override;

    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void OnButtonPressed(int id) override;
    void OnCancelKey() override { PressButtonFromKey(kClose); }

    int GetBackX() const { return m_backX; }

private:
    QVCommon::CSpriteImage *m_back = nullptr;
    QVCommon::CSpriteFont *m_font = nullptr;
    int m_backX = 0;
};

} // namespace Game
