#pragma once
// The list of players ("ProfilesMenu"): up to five names with their play
// times, the selected one and the one under the pointer marked, and New,
// Select and Delete. Delete is hidden while only one player exists (and
// disabled without any), New once the list is full. Selecting, creating and
// deleting are the framework's list behaviour.
#include "framework/game/dialogs/ProfilesDialogBase.h"

namespace QVCommon {
class CSpriteFont;
class CSpriteImage;
} // namespace QVCommon

namespace Game {

class ProfilesDialog : public QVGame::ProfilesDialogBase {
public:
    static constexpr int kRows = 5;
    static constexpr int kTimeWidth = 68;

    ProfilesDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);
    ~ProfilesDialog() override;

    void Draw(QVCommon::Graphics *g) override;

    int GetBackX() const { return m_x; }
    int GetBackY() const { return m_y; }

private:
    // Delete and New follow the number of players.
    void UpdateActionButtons();
    // Each shown player's play time, right-aligned in its column.
    void DrawPlayTimes(QVCommon::Graphics *g);
    // The additive markers of the selected row and the row under the pointer.
    void DrawRowMarkers(QVCommon::Graphics *g);

    QVCommon::CSpriteImage *m_back = nullptr;
    QVCommon::CSpriteImage *m_selectMarker = nullptr;
    QVCommon::CSpriteImage *m_hoverMarker = nullptr;
    QVCommon::CSpriteFont *m_timeFont = nullptr;
    int m_x = 0;
    int m_y = 0;
};

} // namespace Game
