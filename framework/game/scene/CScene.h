#pragma once
// One painted location of the game, or a close-up inside one: its objects,
// sub-scenes, trajectories and tasks, its ambient set and border style. The
// play screen activates, updates, draws and feeds it; it routes input to its
// objects, fires the scene-level events, queues events while it is not on
// top, and saves its own state.
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/scene/CEntryBase.h"
#include "framework/game/scene/CTransformParams.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CSpriteRenderTarget;
class Graphics;
} // namespace QVCommon

namespace QVGame {

class CEffectManager;
class CEntryTransformer;
class CGameContainer;
class CObject;
class CSceneNavigation;
class CTaskBase;
class CTrajectory;
class CZoomBorderBase;
struct CTransformTransition;

// The application's logical screen (1366 by 800 without an application).
void GetLogicalScreenSize(int &width, int &height);

// How the play screen last opened a scene: flags (bit 0 zooms the scene
// below) and the open point of a close-up.
class CChangeSceneMode : public QVCommon::CProgressKeeper {
public:
    CChangeSceneMode(int flags = 1, int x = 0, int y = 0);
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;
    bool operator==(const CChangeSceneMode &other) const
    {
        return openFlags == other.openFlags && openX == other.openX && openY == other.openY;
    }
    // The default every scene starts with: flags 1, point (0, 0).
    static const CChangeSceneMode &Default();

    bool secondFlag = false;
    int openFlags = 1;
    int openX = 0;
    int openY = 0;
};

// An event waiting until its scene is on top.
struct CSceneQueuedEvent {
    int kind = 0;
    int reserved = 0;
    std::wstring argument;
};

class CScene : public CNamedEntryBase,
               public QVCommon::CProgressKeeper,
               public QVCommon::IUpdateable,
               public QVCommon::IDrawable,
               public ITransformable,
               public QVCommon::IMouseTarget,
               public QVCommon::IKeyTarget {
public:
    CScene(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database);
    ~CScene() override;

    // A state change re-sorts the objects; a top scene hands notices to the play screen.
    int Notify(CEntryBase *source, int kind) override;

    // Lookups by own name.
    CObject *FindObject(const std::wstring &name);
    CScene *FindScene(const std::wstring &name);
    CTrajectory *FindTrajectory(const std::wstring &name) const;
    CTaskBase *FindTask(const std::wstring &name) const;
    CTaskBase *GetActiveTask() const;

    void GetSize(int &width, int &height);
    void GetScreenRect(int &x, int &y, int &width, int &height);
    bool IsFullScreen();
    bool IsSubScene() const;
    bool ContainsPoint(int x, int y);
    CObject *GetObjectAt(int x, int y);
    CObject *GetObjectAtEx(int x, int y);
    // The topmost object the last MouseMove found at the pointer, or null.
    CObject *GetObjectUnderMouse() const { return m_hoveredObject; }
    bool IsTransforming() const;
    // Blocked by what the modal-objects flags name (movies that hold the input by default).
    bool IsBlocked() const;
    // A movie that holds the input plays, whatever the modal-objects flags.
    bool IsModalMoviePlaying() const;
    bool IsSkippableMoviePlaying() const;
    void SetChangeSceneMode(const CChangeSceneMode &mode);

    int FireEvent(int kind, const std::wstring &argument);
    void QueueEvent(int kind, const std::wstring &argument);
    void FireQueuedEvents();

    void Enter(const CTransformTransition *transition, const std::wstring &previousScene);
    void Leave(const CTransformTransition *transition, const std::wstring &nextScene);
    void ActivateObjects();
    void DeactivateObjects();
    void SortObjectsByLayer();
    void InitRenderTarget();

    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void DrawDirect(QVCommon::Graphics *g);
    bool NeedsRender() const;
    void DrawActiveTask(QVCommon::Graphics *g);
    bool CollectTaskHintTargets(std::vector<CObject *> &targets);
    // Whether a left click somewhere in the scene (or a close-up of it) can
    // change to another scene now.
    bool HasOpenExit();
    // Made when the scene is first set up for drawing; null before.
    CSceneNavigation *GetNavigation() const { return m_navigation.get(); }
    void UnloadMedia();

    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    // Fires KeyPress on every object; the key is not passed on.
    void KeyDown(int key) override;
    void KeyUp(int key) override { (void)key; }
    void UpdateHover(CObject *object, int x, int y);

    void SetPosition(float x, float y) override;
    void SetCenter(float x, float y) override;
    void SetScale(float x, float y) override;
    void SetAngle(float angle) override;
    void SetColor(int r, int g, int b, int a) override;
    const CTransformParams &GetTransform() override { return m_transform; }
    // Advances the running transition and places the border.
    void Recompute(int ms);
    bool IsDirty() const { return m_dirty; }
    void SetDirty(bool dirty) { m_dirty = dirty; }

    bool IsChanged() override;
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    void AddObject(CObject *object) { m_objects.push_back(object); }
    void AddSubScene(CScene *scene) { m_subScenes.push_back(scene); }
    void AddTrajectory(CTrajectory *trajectory) { m_trajectories.push_back(trajectory); }
    void AddTask(CTaskBase *task) { m_tasks.push_back(task); }

    const std::vector<CObject *> &GetObjects() const { return m_objects; }
    const std::vector<CScene *> &GetSubScenes() const { return m_subScenes; }
    const std::vector<CTrajectory *> &GetTrajectories() const { return m_trajectories; }
    const std::vector<CTaskBase *> &GetTasks() const { return m_tasks; }
    const std::vector<CSceneQueuedEvent> &GetQueuedEvents() const { return m_queuedEvents; }
    CEffectManager *GetEffectManager() const { return m_effectManager.get(); }
    // Made when the scene is first set up for drawing; null before.
    QVCommon::CSpriteRenderTarget *GetRenderTarget() const { return m_renderTarget; }
    CZoomBorderBase *GetBorder() const { return m_border.get(); }
    const CChangeSceneMode &GetChangeSceneMode() const { return m_openMode; }
    bool IsActive() const { return m_active; }
    bool IsVisited() const { return m_visited; }
    int GetModalObjectsFlags() const { return m_modalObjectsFlags; }

    std::wstring ambient;
    int borderStyle = 0;

private:
    // The play screen's topmost active scene is this one.
    bool IsTopActive() const;
    CGameContainer *GetContainer() const;
    // The black shade behind a close-up, denser as the close-up opens.
    void DrawShade(QVCommon::Graphics *g);
    void DrawObjects(QVCommon::Graphics *g);

    bool m_restored = false;
    bool m_dirty = true;
    std::vector<CObject *> m_objects;
    std::vector<CScene *> m_subScenes;
    std::vector<CTrajectory *> m_trajectories;
    std::vector<CTaskBase *> m_tasks;
    CObject *m_hoveredObject = nullptr;
    std::unique_ptr<CEntryTransformer> m_transformer;
    CTransformParams m_transform;
    std::unique_ptr<CZoomBorderBase> m_border;
    int m_modalObjectsFlags = 1;
    bool m_visited = false;
    bool m_active = false;
    CChangeSceneMode m_openMode;
    bool m_fullScreen = false;
    bool m_fullScreenKnown = false;
    int m_width = 0;
    int m_height = 0;
    bool m_directDraw = false;
    QVCommon::CSpriteRenderTarget *m_renderTarget = nullptr;
    bool m_liveRender = true;
    std::unique_ptr<CEffectManager> m_effectManager;
    std::vector<CSceneQueuedEvent> m_queuedEvents;
    std::unique_ptr<CSceneNavigation> m_navigation;
    bool m_renderSetUp = false;
};

} // namespace QVGame
