#pragma once
// The dialog "Tutorial" of the play screen and the tutorial manager in one.
// As manager it holds the steps of the tutorial file, remembers which steps
// were shown and which are forbidden, keeps a queue of requested steps that
// waits until the player is in the step's scene, and saves all of it under
// "Tutorial". As window it shows one step at a time over the play screen,
// lets the pointer and clicks through to the scene inside the step's
// highlighted area, and closes on a click. The base draws nothing: the game's
// window draws the step from currentStep, using DrawMask for the spotlight.
#include "framework/common/graphics/geometry.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/dialogs/TutorialStep.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

class CGameContainer;

struct TutorialRequest {
    int delay = 0;
    std::wstring sceneName;
    std::wstring id;
};

class TutorialDialogBase : public CGameDialogBase {
public:
    static constexpr int kSkipButton = 0;
    static constexpr int kHeldPanelTime = 10000;

    // Reads the tutorial file of the screen the application reports now.
    explicit TutorialDialogBase(IGameDialogListener *listener);
    // The steps given instead of a file (none: no steps).
    TutorialDialogBase(IGameDialogListener *listener, std::optional<std::vector<TutorialStep>> fileSteps);
    ~TutorialDialogBase() override;

    virtual void SetGameContainer(CGameContainer *newContainer) { container = newContainer; }
    // Marks the step shown (even when no step has the id) and makes it current.
    virtual bool ShowTutorial(const std::wstring &id);

    // Refused when forbidden, shown, unknown, or not special under scope 2. A
    // delay of 0 or less goes to the front of the queue.
    void QueueTutorial(const std::wstring &id, int delayMs);
    // Also drops the first waiting request of that id.
    void ForbidTutorial(const std::wstring &id);
    bool IsTutorialShown(const std::wstring &id) const { return shown.count(id) != 0; }
    bool IsTutorialForbidden(const std::wstring &id) const { return forbidden.count(id) != 0; }
    // Works on the first request for the top scene (or for any scene) only.
    void UpdateQueue(int ms);
    // The answer of "TutorialAsk": 0 off, 1 all steps, 2 only special steps.
    void SetScope(int answer);
    // Arrows with a target point down at their panel item.
    void PlaceArrows(TutorialStep *step);
    // Darkens the screen around the spotlight and draws it.
    void DrawMask(QVCommon::Graphics *g, int alpha);
    // Inside the mask picture, or the mask rectangle without a picture; an
    // empty rectangle without a picture is the whole screen.
    bool IsInsideMask(int x, int y) const;

    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void OnRemovedFromManager() override;
    void Close(bool immediately) override;
    void OnButtonPressed(int) override {}
    void Draw(QVCommon::Graphics *) override {}
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    const std::vector<TutorialStep> &GetSteps() const { return steps; }
    const std::vector<TutorialRequest> &GetQueue() const { return queue; }

    CGameContainer *container = nullptr;
    std::vector<TutorialStep> steps;
    TutorialStep *currentStep = nullptr;
    QVCommon::CSpriteImage *backImage = nullptr;
    QVCommon::CSpriteImage *arrowImage = nullptr;
    QVCommon::CSpriteImage *maskSprite = nullptr;
    QVCommon::CSpriteImage *shadowImage = nullptr;
    QVCommon::Color shadeColor;
    bool tutorialsOff = true;
    std::set<std::wstring> shown;
    std::set<std::wstring> forbidden;
    bool bookOpen = false;
    std::vector<TutorialRequest> queue;
    int scope = 0;

private:
    QVCommon::UIButton *SkipButton() const { return m_buttons.empty() ? nullptr : m_buttons.front(); }
    bool OnSkipButton(int x, int y) const;
};

} // namespace QVGame
