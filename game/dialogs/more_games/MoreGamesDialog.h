#pragma once
// The carousel of the maker's other games ("MoreGames"): ten cards (each of
// five games twice) on a ring, the front card and two on either side drawn
// as on a turntable. Arrows, a click on a side card, dragging and an idle
// timer turn the ring; the front card's play button opens its game's web
// address. The game container keeps the one dialog for its whole life, so
// the ring stays where the player left it.
#include "framework/game/dialogs/CGameDialogBase.h"
#include "game/dialogs/more_games/CarouselPath.h"
#include "game/dialogs/more_games/MoreGamesDialogItem.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CSpriteFont;
}

namespace Game {

class MoreGamesDialog : public QVGame::CGameDialogBase {
public:
    enum Button { kLeft = 0, kRight = 1, kPlayNow = 2, kClose = 3 };
    static constexpr int kRowCount = 5;
    static constexpr int kCardCount = 10;
    static constexpr float kStepAngle = 360.0f / kCardCount;
    static constexpr double kFastTurn = 0.08;  // degrees per ms
    static constexpr double kSlowTurn = 0.045; // degrees per ms
    static constexpr float kDragDegreesPerPixel = 0.127f;
    static constexpr int kIdleTurnMs = 5000;
    static constexpr int kClickMs = 250;
    // The play button stays while a press is younger than this.
    static constexpr int kDragShowsPlayMs = 255;
    static constexpr float kRestTolerance = 5.0f;
    static constexpr int kCardTop = 193;
    static constexpr int kCardBottom = 650;

    MoreGamesDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);
    ~MoreGamesDialog() override;

    using CGameDialogBase::Update;
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    void Update(int ms) override;
    void OnButtonPressed(int id) override;
    void OnCancelKey() override { PressButtonFromKey(kClose); }
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    MoreGamesDialogItem *GetFrontItem() const;
    MoreGamesDialogItem *GetItemAt(int x, int y) const;
    bool IsOverButton(int x, int y);
    void TurnToFront(MoreGamesDialogItem *card, bool fast);
    void StopTurning();
    void RotateBy(float degrees);

    const std::vector<std::unique_ptr<MoreGamesDialogItem>> &GetCards() const { return m_cards; }
    const std::wstring &GetFrontCaption() const { return m_frontCaption; }
    const std::wstring &GetFrontAddress() const { return m_frontAddress; }
    bool IsDragging() const { return m_dragging; }
    int GetIdleTimer() const { return m_idleTimer; }

private:
    void MakeButtons();
    void MakeCards();
    void OpenFrontAddress();

    std::array<std::wstring, kRowCount> m_addresses;
    std::array<std::wstring, kRowCount> m_captions;
    std::wstring m_header;
    CarouselPath m_path;
    std::vector<std::unique_ptr<MoreGamesDialogItem>> m_cards;
    QVCommon::CSpriteFont *m_font = nullptr;
    int m_leftMargin = 0;
    int m_topMargin = 0;
    int m_rightMargin = 0;
    int m_bottomMargin = 0;
    int m_idleTimer = 0;
    bool m_dragging = false;
    int m_pressTimer = 0;
    int m_lastX = 0;
    int m_lastY = 0;
    std::wstring m_frontCaption;
    std::wstring m_frontAddress;
};

} // namespace Game
