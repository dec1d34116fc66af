#pragma once
// The window of every hidden owl and collectible figure: each slot locked,
// findable or collected, read from "owls.xml". A click on a findable slot
// takes the player into its scene through the bonus-item close-up, which
// reopens this window afterwards. The HUD, the collections screen and the
// achievement page each keep a window of their own and say which they are.
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "game/extras/OwlDialogItem.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CSpriteImage;
class XMLReader;
} // namespace QVCommon

namespace QVGame {
class CGameContainer;
}

namespace Game {

class AchievementDialog;
class CollectionsDialog;
class Hud;

class OwlDialog : public QVGame::CGameDialogBase, public QVCommon::ISendMessageResult {
public:
    static inline const wchar_t *const kStageName = L"OwlDialog";

    explicit OwlDialog(QVGame::IGameDialogListener *listener);
    ~OwlDialog() override;

    // Pushed as "OwlDialog" over the top actor unless it is open already.
    void Show();
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int x, int y) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void Update(int ms) override;
    void OnAddedToManager() override;
    void OnButtonPressed(int id) override;
    void OnMessageResult(int, int, int, const std::wstring *, const std::wstring *) override {}

    // Visited scenes make slots findable, set variables collected; a slot
    // never goes back to locked.
    void RefreshStates();
    // The same rules over a visited-scene map and a test of the slots' variables.
    void ApplySlotStates(const std::map<std::wstring, int> &visited,
                         const std::function<bool(const std::wstring &)> &variableIsOne);
    void OpenBonusItem(int kind, const std::wstring &name);
    // The slots of an "owls.xml" given as bytes (the file's are read at construction).
    void LoadItemsFromBytes(const unsigned char *bytes, size_t count);

    const std::vector<std::unique_ptr<OwlDialogItem>> &GetItems() const { return m_items; }
    int GetLeft() const { return m_left; }
    int GetTop() const { return m_top; }

    QVGame::CGameContainer *container = nullptr; // not owned
    // Who opened it (not owned); decides how the close-up returns.
    Hud *hud = nullptr;
    CollectionsDialog *collections = nullptr;
    AchievementDialog *achievementPage = nullptr;

private:
    void LoadItems();
    void ReadSlots(QVCommon::XMLReader &reader, const std::string &source);
    std::wstring MainSceneName() const;

    QVCommon::CSpriteImage *m_back;
    int m_left = 0, m_top = 0;
    std::vector<std::unique_ptr<OwlDialogItem>> m_items;
};

} // namespace Game
