#pragma once
// The hint button of the play screen. A hint points, in this order, at the
// HUD's own hint item, the running minigame's targets, the best cached target
// of the scene (or the objects its active task offers), or the exit towards
// the nearest scene that still holds something to do; six sparkles per
// target arc from the hint button to it and circle it. A reload time then
// runs before the next hint (a hint that only shows the way out is free).
// The hint also owns the cache of targets, searches a scene's logic when it
// is first entered, and turns hints into step lists for the robot.
#include "framework/common/ui/IUpdateable.h"
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/play/hints/CBenderPlayerTarget.h"
#include "framework/game/play/hints/HintResult.h"
#include "framework/game/play/hints/HintStepList.h"
#include "framework/game/play/hints/HintTargetSearch.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace QVCommon {
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace QVGame {

class CGameContainer;
class CHintCache;
class CHintParticle;
class CObject;
class CScene;

class CHint : public QVCommon::IUpdateable, public QVCommon::CProgressKeeper {
public:
    enum FlightState { kFlightIdle = 0, kFlightFlying = 1, kFlightEnding = 2 };
    enum FlightFlags { kFlightReset = 1, kFlightArea = 2, kFlightPanelItem = 4 };
    static constexpr int kFlightMs = 8000;
    static constexpr int kEndFlightMs = 500;
    static constexpr int kPanelShowMs = 3000;
    static constexpr int kTargetDelayMs = 1000;
    static constexpr int kSparkleCount = 6;
    static constexpr int kSparkleSpacingMs = 256;
    static constexpr int kStepListMaxAgeMs = 2000;
    static constexpr int kNoRoute = 9999;

    CHint(CGameContainer *container, int reloadTime);
    ~CHint() override;
    CHint(const CHint &) = delete;
    CHint &operator=(const CHint &) = delete;

    void Update(int ms) override;
    virtual bool SetFlightState(int request, int ms);
    virtual void FlyToObjectState(CObject *object, int delay, float fromX, float fromY);
    virtual void FlyToRect(float fromX, float fromY, float x, float y, float w, float h, int delay, int flags,
                           CObject *target = nullptr);
    // 1 while ready or without a reload time; falls to 0 as a hint is used.
    virtual float GetReloadFraction() const;
    // A hint for the scene; false when there was nothing to point at.
    virtual bool UseHint(CScene *scene, HintResult *result = nullptr);
    // Flies to the enabled object at the dotted path.
    virtual void ShowHintOnObject(const std::wstring &path, float fromX, float fromY);
    virtual bool IsReady() const;
    virtual void RestartReload();
    virtual void ClearReload();
    virtual void ClearParticles();
    virtual void SetReloadTime(int ms);
    virtual void EndFlight();
    virtual bool IsFlightEarly() const;
    virtual bool IsPanelFlightEarly() const;
    virtual void Draw(QVCommon::Graphics *g);

    // Searches a scene's logic on its first entry (and an item's scene when
    // the item arrives) and keeps what it finds.
    virtual void OnSceneEntered(CScene *scene);
    virtual void OnItemSceneAdded(CScene *scene);
    bool IsHintSearchNeeded(CScene *scene) const;
    void FindHintTargets(HintTargetList &list, CScene *scene);

    // Step lists for the robot and the glint effects.
    const HintStepList &GetTargets(CScene *scene, int flags);
    bool FindHintTargets(CScene *scene, HintStepList &list, int flags);
    bool BuildStepsForTarget(CScene *scene, const CBenderPlayerTarget &info, HintStepList &list);
    bool IsCachedTarget(const CBenderPlayerTarget &info);
    std::set<std::wstring> GetHintScenes();
    std::map<std::wstring, CBenderPlayerTarget> GetTargetsByScene();

    // Into the node's child "Hint" ("Interval", "Time", the cache).
    void Save(QVCommon::CDataContainer *node) override;
    void Load(QVCommon::CDataContainer *node) override;

    CHintCache *GetCache() const { return m_cache.get(); }
    int GetReloadTime() const { return reloadTime; }
    int GetReloadRemaining() const { return reloadRemaining; }
    int GetFlightState() const { return flightState; }
    int GetFlightRemaining() const { return flightRemaining; }
    int GetFlightFlags() const { return flightFlags; }
    const std::vector<CHintParticle *> &GetParticles() const { return particles; }

    // What a hint would point at, asked without showing it. The enabled exit
    // a hint towards another scene points at first, with the route length
    // and that scene; null when no scene with something to do can be reached.
    CObject *FindExitToOtherScene(CScene *scene, int &distance, std::wstring &sceneName);
    // The objects a hint points at in the scene: the best target's object, or
    // those of the scene's active task.
    std::vector<CObject *> CollectHintObjects(CScene *scene, const CBenderPlayerTarget &best);

protected:
    // Flies to a named panel item after showing and scrolling the panel.
    void FlyToPanelItem(const std::wstring &item, int delay);
    void PlayHintSound();

    std::unique_ptr<CHintCache> m_cache;
    QVCommon::CSpriteImage *glint = nullptr; // registered with the sprite manager
    CGameContainer *container;               // not owned
    int reloadTime;
    int reloadRemaining;
    int flightRemaining = 0;
    int flightTotal = 0;
    int flightState = kFlightIdle;
    int flightFlags = kFlightReset;
    int updateCount = 0;
    float startX = 1095.0f;
    float startY = 718.0f;
    int touchPanelX = 0;
    int touchPanelY = 651;
    bool pointAtExit = true;
    std::vector<CHintParticle *> particles; // owned
    std::map<std::wstring, HintStepList> stepLists;

private:
    // The panel-item steps: scroll to the item, take it, use it at the target rectangle.
    bool AddPanelItemSteps(HintStepList &list, const std::wstring &item, int x, int y, int w, int h,
                           bool fallBackToItem);
    bool AddHudAndMinigameSteps(HintStepList &list, bool hud, bool minigame, bool &decided);
    void AddTargetSteps(CScene *scene, const CBenderPlayerTarget &target, const std::vector<CObject *> &objects,
                        HintStepList &list);
};

// The circle a hint's sparkles draw round a w by h target: three quarters of
// its larger side, 30 to 100 pixels.
float HintSparkleRadius(float w, float h);

} // namespace QVGame
