#pragma once
// The seven collectible figures at their places: a collected figure shows,
// a missing one shows its placeholder, and a click on a missing one opens
// the owl window that tells where it lies. The collected numbers are kept
// in arrival order in the save tree ("Collections"/"Figures").
#include "framework/game/dialogs/CGameDialogBase.h"

#include <memory>
#include <string>
#include <vector>

namespace QVGame {
class CGameContainer;
}

namespace Game {

class OwlDialog;

struct sCollectionFigure {
    sCollectionFigure(int number, int figureX, int figureY, int placeholderX, int placeholderY);
    ~sCollectionFigure();

    std::unique_ptr<QVCommon::CFxSprite> figure;
    std::unique_ptr<QVCommon::CFxSprite> placeholder;
    int number;
    bool collected = false;
};

class CollectionsDialog : public QVGame::CGameDialogBase {
public:
    static constexpr int kFigureCount = 7;

    CollectionsDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);
    ~CollectionsDialog() override;

    void Draw(QVCommon::Graphics *g) override;
    void KeyDown(int) override {}
    void MouseUp(int x, int y, int button, int clicks) override;
    void Update(int ms) override;
    void OnButtonPressed(int id) override;
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;
    // Subtype 0: a figure arrived (its number is the value).
    void SendMessage(int sender, int message, int subtype, int value, const std::wstring *text,
                     QVCommon::ISendMessageResult *reply) override;

    // The first missing figure whose picture is under the point.
    sCollectionFigure *FigureAt(int x, int y);
    void MarkCollected(const std::vector<int> &numbers);
    void ShowOwlDialog();

    const std::vector<std::unique_ptr<sCollectionFigure>> &GetFigures() const { return m_figures; }
    const std::vector<int> &GetCollected() const { return m_collected; }
    OwlDialog *GetOwlDialog() const { return m_owlDialog; }
    bool IsLoaded() const { return m_loaded; }

    // The play screen that made it (its listener), or null.
    QVGame::CGameContainer *container; // not owned

private:
    std::vector<std::unique_ptr<sCollectionFigure>> m_figures;
    std::vector<int> m_collected;
    OwlDialog *m_owlDialog = nullptr;
    bool m_loaded = false;
};

} // namespace Game
