#pragma once
// The game's application that starts a new game of the main story for a
// profile as soon as its controller runs, as a player would from the menus,
// and hands every later tick to the caller once the game is on the stage
// and its first scene transition is over.
#include "framework/common/ui/Stage.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/CGameContainer.h"
#include "game/app/CGameApp.h"

#include <string>
#include <utility>

namespace testsupport {

class NewGameApp : public Game::CGameApp {
public:
    explicit NewGameApp(std::wstring profile) : m_profile(std::move(profile)) {}

    void Update() override
    {
        Game::CGameApp::Update();
        QVGame::CController *controller = QVGame::GetController();
        if (!controller)
            return;
        if (!m_started) {
            m_started = true;
            controller->OnDialogResult(L"CreateProfile", 1, m_profile);
            controller->StartChapter(L"ChapterSE", true, 0);
            controller->ShowGame(false, true);
            return;
        }
        QVGame::CGameContainer *container = controller->GetGameContainer();
        if (!container)
            return;
        if (!m_inGame && (!QVGame::GetStage()->HasActor(L"Game") || container->IsTransitionRunning()))
            return;
        m_inGame = true;
        UpdateInGame(*container);
    }

protected:
    virtual void UpdateInGame(QVGame::CGameContainer &container) = 0;

private:
    std::wstring m_profile;
    bool m_started = false;
    bool m_inGame = false;
};

} // namespace testsupport
