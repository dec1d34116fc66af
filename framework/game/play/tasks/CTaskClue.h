#pragma once
// The hidden-object list: a grid of names (or one name across the whole
// width) the player searches the scene for, laid out from the "Tasklist"
// settings. It takes no mouse input; the scene's clicks find its objects.
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/play/tasks/WrongClickEffect.h"

namespace QVGame {

class CTaskItemClue;
class PanelSettings;

class CTaskClue : public CTaskBase {
public:
    CTaskClue(const std::wstring &path, CEntryBase *scene, CSceneDatabase *database);

    // Reads the settings and places every name.
    void LoadSettings() override;
    void OnWrongClick(int x, int y) override;
    // The name's line: x, y and width; h is left as it was.
    bool GetItemRect(const std::wstring &name, int &x, int &y, int &w, int &h) override;
    bool CollectHintTargets(CObject *object, std::vector<CObject *> &targets) override;
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;

    // The layout of the list, read from one settings section.
    struct Layout {
        int columns = 0;
        int spaceHorizontal = 0;
        int spaceVertical = 0;
        int itemWidth = 0;
        int cornerX = 0;
        int cornerY = 0;
        int startPanelScale = 0;
    };
    static Layout ReadLayout(const PanelSettings &settings, bool wide);
    // Places the names; visible is the visible part of the screen and
    // logicalWidth the game's width, fontHeight the list font's.
    void Arrange(Layout layout, int visibleY, int visibleHeight, int visibleWidth, int logicalWidth, int fontHeight);

    std::vector<CTaskItemClue *> GetClueItems() const;

    WrongClickEffect wrongClick;
};

} // namespace QVGame
