#pragma once
// The running game as the "Game" stage's widget: it owns the one game
// container for its chapter and difficulty mode, and the profile's save
// tree, read from the save file it was made with and written back to it.
// A new game drops the chapter's part of the tree and keeps the rest.
//
// A save file that exists but cannot be read is left on disk untouched: the
// game runs from an empty state and refuses to write over the file, so the
// player's save is never lost to a damaged read.
#include "framework/common/ui/WidgetWrapper.h"
#include "framework/common/ui/WidgetInterfaces.h"

#include <memory>
#include <string>

namespace QVCommon {
class CDataContainer;
}

namespace QVGame {

class CGameContainer;

class GameWidget : public QVCommon::WidgetWrapper, public QVCommon::ISendMessageTarget {
public:
    // gameMode -1 takes the mode from the saved state (1 without one).
    GameWidget(const std::wstring &chapter, const std::wstring &savePath, bool newGame, int gameMode);
    ~GameWidget() override;

    CGameContainer *GetContainer() const { return m_container.get(); }
    const std::wstring &GetChapter() const { return m_chapter; }
    const std::wstring &GetSavePath() const { return m_savePath; }

    // Writes the save tree to the save file (or to another path), keeping the
    // file's previous copy for the CRC guard; false (logged) when it could not.
    bool SaveGame();
    bool SaveGameAs(const std::wstring &path);

    // The stage shows or leaves the game: the container runs or rests.
    void OnGameStageOpened() { m_running = true; }
    void OnGameStageClosed() { m_running = false; }
    bool IsRunning() const { return m_running; }

    void SendMessage(int sender, int message, int subtype, int value, const std::wstring *text,
                     QVCommon::ISendMessageResult *reply) override;

private:
    std::wstring m_chapter;
    std::wstring m_savePath;
    std::unique_ptr<QVCommon::CDataContainer> m_tree;
    std::unique_ptr<CGameContainer> m_container;
    bool m_saveRefused = false;
    bool m_running = false;
};

} // namespace QVGame
