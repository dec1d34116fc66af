#pragma once
// The scene objects carried on the mouse pointer, one scene cursor per game
// container. The last item is the one in the player's hand; items that have
// landed back in their scenes are dropped at the next update. Not the game
// cursor (CursorImplBase), which draws the pointer itself.
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/play/CSceneCursorItem.h"

#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CGameContainer;

class CSceneCursor : public QVCommon::IUpdateable, public QVCommon::IDrawable, public QVCommon::CProgressKeeper {
public:
    explicit CSceneCursor(CGameContainer *container) : m_container(container) {}

    // Puts the object on the pointer showing the named state (its current
    // state when it has none of that name), flying there when animated.
    void Capture(const std::wstring &objectPath, const std::wstring &stateName, bool animated);
    // The item in the player's hand, or null.
    CSceneCursorItem *GetLastItem() const { return m_items.empty() ? nullptr : m_items.back().get(); }
    const std::vector<std::unique_ptr<CSceneCursorItem>> &GetItems() const { return m_items; }

    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    // Under "SceneCursor", one node per item named by its object path.
    void Save(QVCommon::CDataContainer *node) override;
    void Load(QVCommon::CDataContainer *node) override;

private:
    CGameContainer *m_container;
    std::vector<std::unique_ptr<CSceneCursorItem>> m_items;
};

} // namespace QVGame
