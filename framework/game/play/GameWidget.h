#pragma once
// The "Game" stage's widget: it owns the one game container of a chapter,
// made for the chapter and difficulty mode and loaded from the profile's
// save file (a new game keeps the profile-level state and starts the
// chapter afresh), and hands it the stage's ticks, input and drawing. Of
// the messages it is sent only message 12 goes on to the container.
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/common/ui/WidgetWrapper.h"

#include <memory>
#include <string>

namespace QVGame {

class CGameContainer;

class GameWidget : public QVCommon::WidgetWrapper, public QVCommon::ISendMessageTarget {
public:
    // gameMode -1: the mode comes from the saved state.
    GameWidget(const std::wstring &chapter, const std::wstring &savePath, bool newGame, int gameMode);
    ~GameWidget() override;

    CGameContainer *GetContainer() const { return m_container.get(); }
    std::wstring GetChapter() const;
    const std::wstring &GetSavePath() const { return m_savePath; }

    // Saves the game into the file it was made with, or another; false (logged) when it was not written.
    bool SaveGame();
    bool SaveGameAs(const std::wstring &path);

    // The controller pushes and pops the "Game" stage.
    void OnGameStageOpened();
    void OnGameStageClosed();

    using QVCommon::WidgetWrapper::Update;
    void Update(int ms) override;
    void OnAddedToManager() override;
    void Draw(QVCommon::Graphics *g) override;
    void KeyChar(wchar_t character) override;
    void KeyDown(int key) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    void SendMessage(int sender, int message, int subtype, int value, const std::wstring *text,
                     QVCommon::ISendMessageResult *reply) override;

private:
    std::unique_ptr<CGameContainer> m_container;
    std::wstring m_savePath;
};

} // namespace QVGame
