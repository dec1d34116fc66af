/*
 * Lets a test drive a real game container and compare, as a list of strings, the order in which
 * input, updates and drawing reach its parts. Constructing a PlayWorld registers its controller
 * globally and then builds the container, which gets its parts from FakeCreator, each bound to the
 * world's log. Tests add scenes and a minigame through the world, set public fields such as code
 * or captures to steer the container, call it and read the log. The fakes hold the log by
 * reference, so none may outlive the world. As the controller is global, worlds have to be used
 * one after another, not side by side.
 */
#pragma once
// Recording stand-ins for the parts of the play screen: a HUD whose hit code
// and shown state the test sets, an inventory, a hint system, a minigame, a
// task, an in-scene dialog and scenes that note every call in one shared
// log ("part.call"), and a staff creator that makes them. A world holds a
// controller with that creator and a game container over scenes built in
// code.
#include "framework/common/tests/DataFolder.h"
#include "framework/game/dialogs/CInSceneDialogBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/tasks/CTaskQuest.h"
#include "framework/game/play/CAchievementManagerBase.h"
#include "framework/game/scene/CEntryAllocator.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"

#include <memory>
#include <string>
#include <vector>

namespace playtest {

using Log = std::vector<std::string>;

// Input and drawing are noted and go no further, while Update also runs the base class, so the
// HUD's own timing stays real. Both hit tests ignore the position and return the field the test
// has set.
class FakeHud : public QVGame::CHudBase {
public:
    explicit FakeHud(Log &log) : m_log(log) {}
    int IsPointOnButtons(int, int) override { return code; }
    int HitTestPrimaryButton(int, int) override { return primary; }
    void Update(int ms) override
    {
        m_log.push_back("hud.update");
        CHudBase::Update(ms);
    }
    void Draw(QVCommon::Graphics *) override { m_log.push_back("hud.draw"); }
    void DrawOverPanel(QVCommon::Graphics *) override { m_log.push_back("hud.over"); }
    void MouseMove(int, int) override { m_log.push_back("hud.move"); }
    void MouseDown(int, int, int, int) override { m_log.push_back("hud.down"); }
    void MouseUp(int, int, int, int) override { m_log.push_back("hud.up"); }
    // A fixedMode of 0 or more wins over the requested mode: with fixedMode 2, SetMode(0) leaves
    // mode at 2. Setting fixedMode alone changes nothing until the next SetMode call.
    void SetMode(int newMode) override { mode = fixedMode >= 0 ? fixedMode : newMode; }
    void SetDiaryRecordCount(int count) override { diaryCount = count; }

    int code = 0;
    // Starts at -1, so a test can tell a count that was never reported from a reported 0.
    int diaryCount = -1;
    int primary = 0;
    // A mode the container may not change (-1: it may).
    int fixedMode = -1;

private:
    Log &m_log;
};

// None of the overrides calls CInventory, so a click or an update leaves a log entry but moves no
// item. The base gets a null container.
class FakeInventory : public QVGame::CInventory {
public:
    explicit FakeInventory(Log &log) : QVGame::CInventory(nullptr), m_log(log) {}
    void MouseMove(int, int) override { m_log.push_back("inventory.move"); }
    void MouseDown(int, int, int, int) override { m_log.push_back("inventory.down"); }
    void MouseUp(int, int, int, int) override { m_log.push_back("inventory.up"); }
    void MouseDrag(int, int) override { m_log.push_back("inventory.drag"); }
    void Update(int) override { m_log.push_back("inventory.update"); }
    void Draw(QVCommon::Graphics *) override { m_log.push_back("inventory.draw"); }
    void DrawOverlay(QVCommon::Graphics *) override { m_log.push_back("inventory.overlay"); }
    void DrawCursorItems(QVCommon::Graphics *) override { m_log.push_back("inventory.cursor"); }

private:
    Log &m_log;
};

// Update still runs CHint, so the hint's own state advances with the container's time; only
// drawing is cut off.
class FakeHint : public QVGame::CHint {
public:
    FakeHint(Log &log, QVGame::CGameContainer *container, int reload) : CHint(container, reload), m_log(log) {}
    void Update(int ms) override
    {
        m_log.push_back("hint.update");
        CHint::Update(ms);
    }
    void Draw(QVCommon::Graphics *) override { m_log.push_back("hint.draw"); }

private:
    Log &m_log;
};

// Keeps every event it receives, in order (the play time of 112 only as the
// latest value, since every update posts it), besides reporting it as the
// framework's manager does.
class RecordingAchievements : public QVGame::CAchievementManagerBase {
public:
    struct Event {
        int code;
        int value;
        std::wstring text;
    };

    // The base class sees each event first, 112 included; the early return merely keeps the play
    // time out of the list, which would otherwise grow with every update.
    void HandleEvent(int code, int value, const std::wstring &text) override
    {
        CAchievementManagerBase::HandleEvent(code, value, text);
        if (code == 112) {
            m_playTime = value;
            return;
        }
        m_events.push_back({code, value, text});
    }
    // Returns copies in the order of arrival. Asking for 112 gives an empty list, since its value
    // is found in GetPlayTime() instead.
    std::vector<Event> EventsWithCode(int code) const
    {
        std::vector<Event> found;
        for (const Event &event : m_events)
            if (event.code == code)
                found.push_back(event);
        return found;
    }
    int GetPlayTime() const { return m_playTime; }

private:
    std::vector<Event> m_events;
    int m_playTime = 0;
};

// Update and Draw stop at the log, but events still take the recording path of the parent class.
class FakeAchievements : public RecordingAchievements {
public:
    explicit FakeAchievements(Log &log) : m_log(log) {}
    void Update(int) override { m_log.push_back("achievements.update"); }
    void Draw(QVCommon::Graphics *) override { m_log.push_back("achievements.draw"); }

private:
    Log &m_log;
};

// Showing, hiding and updating are noted before the base class runs, so the minigame's state stays
// real; drawing and input are only noted. The captures field answers CapturesMouse for every
// position.
class FakeMinigame : public QVGame::MinigameBase {
public:
    FakeMinigame(Log &log, const std::wstring &scene, QVGame::MinigameManagerBase *manager = nullptr)
        : MinigameBase(manager, std::wstring(), L"MG_TEST"), m_log(log)
    {
        Scene = scene;
        // Set directly instead of through Show, so the minigame counts as shown while the log
        // holds no "minigame.show" yet.
        Shown = true;
        UseRenderTarget = false;
    }
    void OnShow() override
    {
        m_log.push_back("minigame.show");
        MinigameBase::OnShow();
    }
    void OnHide() override
    {
        m_log.push_back("minigame.hide");
        MinigameBase::OnHide();
    }
    bool CapturesMouse(int, int) const override { return captures; }
    void Update(int ms) override
    {
        m_log.push_back("minigame.update");
        MinigameBase::Update(ms);
    }
    void Draw(QVCommon::Graphics *) override { m_log.push_back("minigame.draw"); }
    void MouseMove(int, int) override { m_log.push_back("minigame.move"); }
    void MouseDown(int, int, int, int) override { m_log.push_back("minigame.down"); }
    void MouseUp(int, int, int, int) override { m_log.push_back("minigame.up"); }
    void KeyDown(int) override { m_log.push_back("minigame.key"); }

    bool captures = true;

private:
    Log &m_log;
};

class FakeTask : public QVGame::CTaskQuest {
public:
    FakeTask(Log &log, const std::wstring &path, QVGame::CEntryBase *scene, QVGame::CSceneDatabase *db)
        : CTaskQuest(path, scene, db), m_log(log)
    {
    }
    // Never done, so that it stays the active task without items.
    bool AreAllItemsCompleted() override { return false; }
    void MouseMove(int, int) override { m_log.push_back("task.move"); }
    void MouseDown(int, int, int, int) override { m_log.push_back("task.down"); }
    void MouseUp(int, int, int, int) override { m_log.push_back("task.up"); }
    // The suffixes 0 and 1 keep the plain and the overlay drawing apart in the log, so a test can
    // check what is drawn between them.
    void Draw(QVCommon::Graphics *) override { m_log.push_back("task.draw0"); }
    void DrawOverlay(QVCommon::Graphics *) override { m_log.push_back("task.draw1"); }

private:
    Log &m_log;
};

// No override reports an end to the container, so the dialog does not close itself as a result of
// being updated or clicked.
class FakeInSceneDialog : public QVGame::CInSceneDialogBase {
public:
    explicit FakeInSceneDialog(Log &log) : CInSceneDialogBase(L"Fake", nullptr), m_log(log) {}
    void Update(int) override { m_log.push_back("dialog.update"); }
    void Draw(QVCommon::Graphics *) override { m_log.push_back("dialog.draw"); }
    void MouseMove(int, int) override { m_log.push_back("dialog.move"); }
    void MouseDown(int, int, int, int) override { m_log.push_back("dialog.down"); }
    void MouseUp(int, int, int, int) override { m_log.push_back("dialog.up"); }
    void MouseDrag(int, int) override { m_log.push_back("dialog.drag"); }
    void KeyDown(int) override { m_log.push_back("dialog.key"); }

private:
    Log &m_log;
};

// A scene that notes its input, update and drawing.
class FakeScene : public QVGame::CScene {
public:
    FakeScene(Log &log, const std::wstring &name, QVGame::CEntryBase *parent, QVGame::CSceneDatabase *db)
        : CScene(name, parent, db), m_log(log)
    {
    }
    void MouseMove(int, int) override { m_log.push_back("scene.move"); }
    void MouseDown(int, int, int, int) override { m_log.push_back("scene.down"); }
    void MouseUp(int, int, int, int) override { m_log.push_back("scene.up"); }
    void MouseDrag(int, int) override { m_log.push_back("scene.drag"); }
    void KeyDown(int) override { m_log.push_back("scene.key"); }
    // The base update has to run for actions and queued events of the scene to advance. Input does
    // not reach CScene, so a click is noted without touching the scene's objects.
    void Update(int ms) override
    {
        m_log.push_back("scene.update");
        CScene::Update(ms);
    }
    void Draw(QVCommon::Graphics *) override { m_log.push_back("scene.draw"); }

private:
    Log &m_log;
};

// Each part is returned as a raw pointer that the caller takes over. The HUD and the achievement
// manager are also remembered, and a further Create call overwrites the remembered pointer, so
// these fields name the latest ones made.
class FakeCreator : public QVGame::CGameStaffCreatorBase {
public:
    explicit FakeCreator(Log &log) : m_log(log) {}
    QVGame::CHudBase *CreateHud() override { return hud = new FakeHud(m_log); }
    QVGame::CInventory *CreateInventory(QVGame::CGameContainer *) override { return new FakeInventory(m_log); }
    QVGame::CHint *CreateHint(QVGame::CGameContainer *container, int reload) override
    {
        return new FakeHint(m_log, container, reload);
    }
    QVGame::CAchievementManagerBase *CreateAchievementManager() override
    {
        return achievements = new FakeAchievements(m_log);
    }

    FakeHud *hud = nullptr;                    // owned by the container
    FakeAchievements *achievements = nullptr;  // owned by the container

private:
    Log &m_log;
};

// In the sample game's folder, a controller over its description (the
// collector's edition, so the achievement manager exists) with the
// recording creator, and a container of the chapter "ChapterSE".
class PlayWorld {
public:
    PlayWorld()
        : game(std::filesystem::path(ADVENTURE_GAME_DIR)), creator(new FakeCreator(log)),
          controller(SampleDescription(), std::unique_ptr<QVGame::CGameStaffCreatorBase>(creator))
    {
        // The container's constructor is given no controller, so the global one must be in place
        // before the container is built and asks the creator for its parts.
        QVGame::SetController(&controller);
        container = std::make_unique<QVGame::CGameContainer>(L"ChapterSE", 1);
        hud = creator->hud;
    }
    ~PlayWorld()
    {
        // The container goes first, while its controller is still registered, undoing the
        // constructor's steps in reverse.
        container.reset();
        QVGame::SetController(nullptr);
    }

    static std::unique_ptr<QVGame::CGameDescription> SampleDescription()
    {
        // These paths are relative, so they resolve only after the game member has entered the
        // sample folder.
        return std::make_unique<QVGame::CGameDescription>(L"properties/invariant/game_desc.xml",
                                                          L"properties/invariant/game_info.xml");
    }

    QVGame::CSceneDatabase *db() const { return container->GetDatabase(); }
    // A scene whose first object is a back of the size given (a close-up when a parent is given).
    FakeScene *Scene(const std::wstring &name, QVGame::CScene *parent = nullptr, int width = 1366, int height = 800)
    {
        auto *scene = db()->GetAllocator()->Add(new FakeScene(log, name, parent, db()));
        if (parent)
            parent->AddSubScene(scene);
        else
            db()->AddTopScene(scene);
        // The back gets an enabled state carrying the size, 1366 by 800 unless the caller says
        // otherwise. FinishLoad comes last, once that state has been added.
        auto *back = db()->GetAllocator()->NewObject(QVGame::ResolveEntryName(scene, L"back", 1), scene);
        scene->AddObject(back);
        auto *state = db()->GetAllocator()->New<QVGame::CObjectState>(QVGame::ResolveEntryName(back, L"day", 2), back);
        QVGame::CObjectStateAttributes attributes;
        attributes.enabled = true;
        attributes.width = width;
        attributes.height = height;
        state->Init(attributes);
        back->AddState(state);
        back->FinishLoad(L"", L"", L"");
        return scene;
    }
    // Runs the container until no transition runs.
    void Settle()
    {
        // Stops after 200 steps of 20 ms, 4000 ms of game time, so a transition that never ends
        // cannot hang the test. It then returns without complaint; a test that depends on the end
        // must check IsTransitionRunning() itself.
        for (int i = 0; i < 200 && container->IsTransitionRunning(); ++i)
            container->Update(20);
    }
    FakeMinigame *StartMinigame(const std::wstring &scene = std::wstring())
    {
        return SetActiveMinigame(std::make_unique<FakeMinigame>(log, scene, container->GetMinigameManager()));
    }
    // The manager keeps the minigame as its active one, without showing it.
    template <typename Minigame> Minigame *SetActiveMinigame(std::unique_ptr<Minigame> minigame)
    {
        // Taken before the move below, which leaves the unique_ptr empty.
        Minigame *raw = minigame.get();
        QVGame::MinigameManagerBase *manager = container->GetMinigameManager();
        // The manager owns the minigame under its Id. Storing another with the same Id destroys
        // the earlier one, and pointers a test got for it are then dangling.
        manager->Minigames[raw->Id] = std::move(minigame);
        manager->ActiveMinigame = raw;
        return raw;
    }

    // The order of these members matters: the folder is entered before the description is read,
    // and the log exists before the creator binds to it. Destruction runs the other way, so the
    // log outlives the controller and the container.
    DataFolder game;
    Log log;
    FakeCreator *creator; // owned by the controller
    QVGame::CController controller;
    std::unique_ptr<QVGame::CGameContainer> container;
    // A copy taken right after construction: a later container made with the same creator changes
    // creator->hud but not this pointer.
    FakeHud *hud;
};

} // namespace playtest
