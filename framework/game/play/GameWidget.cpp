/*
 * Creates and loads a game container in the constructor, so the forwarding methods use the pointer
 * without a null check. Both save calls end in SaveGameAs, which reports the container's result.
 * Two handlers do more than forward: Escape also asks the controller for the game menu, and
 * messages are filtered by number.
 */
#include "framework/game/play/GameWidget.h"

#include "engine/core/log.h"
#include "engine/window/KEvent.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/CGameContainer.h"

namespace QVGame {

namespace {

// The one message the widget passes on.
constexpr int kContainerMessage = 12;

} // namespace

GameWidget::GameWidget(const std::wstring &chapter, const std::wstring &savePath, bool newGame, int gameMode)
    : m_savePath(savePath)
{
    deleteOnRemove = false;
    m_container = std::make_unique<CGameContainer>(chapter, gameMode);
    m_container->LoadGame(savePath, newGame);
}

GameWidget::~GameWidget()
{
    // Destroyed in the body, while m_savePath and the widget bases still exist.
    m_container.reset();
}

std::wstring GameWidget::GetChapter() const
{
    return m_container->GetChapter();
}

bool GameWidget::SaveGame()
{
    return SaveGameAs(m_savePath);
}

// Leaves m_savePath alone, so after a save to another path SaveGame still writes to the path given
// at construction.
bool GameWidget::SaveGameAs(const std::wstring &path)
{
    if (path.empty())
        return false;
    if (!m_container->SaveGame(path)) {
        logMessage("[GameWidget::SaveGame] Cannot write the save file %ls; the previous one stays.", path.c_str());
        return false;
    }
    return true;
}

void GameWidget::OnGameStageOpened()
{
    m_container->OnGameStageOpened();
}

void GameWidget::OnGameStageClosed()
{
    m_container->OnGameStageClosed();
}

void GameWidget::Update(int ms)
{
    m_container->Update(ms);
}

void GameWidget::OnAddedToManager()
{
    // Activation is a separate step after the constructor's load and waits until the widget joins
    // a manager.
    m_container->Activate();
}

void GameWidget::Draw(QVCommon::Graphics *g)
{
    m_container->Draw(g);
}

void GameWidget::KeyChar(wchar_t character)
{
    m_container->KeyChar(character);
}

void GameWidget::KeyDown(int key)
{
    // Escape pauses, as the HUD's menu button does.
    if (key == K_VK_ESCAPE)
        if (CController *controller = GetController())
            controller->ShowGameMenu();
    // Escape is not consumed: the container receives it too, after the menu request, and also when
    // there is no controller.
    m_container->KeyDown(key);
}

void GameWidget::MouseMove(int x, int y)
{
    m_container->MouseMove(x, y);
}

void GameWidget::MouseDown(int x, int y, int button, int clicks)
{
    m_container->MouseDown(x, y, button, clicks);
}

void GameWidget::MouseUp(int x, int y, int button, int clicks)
{
    m_container->MouseUp(x, y, button, clicks);
}

void GameWidget::MouseDrag(int x, int y)
{
    m_container->MouseDrag(x, y);
}

void GameWidget::SendMessage(int sender, int message, int subtype, int value, const std::wstring *text,
                             QVCommon::ISendMessageResult *reply)
{
    // For other message numbers nothing is called and reply is left as the sender passed it.
    if (message == kContainerMessage)
        m_container->SendMessage(sender, message, subtype, value, text, reply);
}

} // namespace QVGame
