#pragma once
// A scene object carried on the mouse pointer. It flies from the object's
// place in the scene to the pointer, rides on it drawing one of the object's
// states, and flies back when it is returned; meanwhile the object itself is
// hidden and disabled in its scene. Pick-up, cancel and drop play their
// sounds, which an object may replace or silence through its properties.
#include "framework/common/fx/CDirtyTransform.h"
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/common/xml/CProgressKeeper.h"

#include <string>

namespace QVGame {

class CGameContainer;
class CObject;
class CObjectState;

class CSceneCursorItem : public QVCommon::IUpdateable,
                         public QVCommon::IDrawable,
                         public QVCommon::CProgressKeeper,
                         public QVCommon::CDirtyTransform {
public:
    enum FlightState { kInScene = 0, kReturning = 1, kFlyingToPointer = 2, kOnPointer = 3 };
    // Requests of ChangeState: the flight state each one leads to.
    enum Request { kLand = 0, kReturn = 1, kPickUp = 2, kArrive = 3 };

    CSceneCursorItem(CGameContainer *container, const std::wstring &objectPath);

    // Starts afresh showing the named state; finds the object.
    void Attach(const std::wstring &stateName);
    // Moves the flight on; a request that does not follow from the current
    // flight state is ignored. A time above 0 animates the flight, 0 makes it instant.
    void ChangeState(int request, int time);

    void Update(int ms) override;
    // Places the item for the flight's progress (the level is not used).
    void Recompute(int level = 10) override;
    void Draw(QVCommon::Graphics *g) override;
    void Save(QVCommon::CDataContainer *node) override;
    void Load(QVCommon::CDataContainer *node) override;

    int GetFlightState() const { return m_flightState; }
    int GetTime() const { return m_time; }
    int GetFullTime() const { return m_fullTime; }
    float GetX() const { return m_currentX; }
    float GetY() const { return m_currentY; }
    float GetOffsetX() const { return m_currentOffsetX; }
    float GetOffsetY() const { return m_currentOffsetY; }
    float GetScale() const { return m_currentScale; }
    int GetSourceX() const { return m_sourceX; }
    int GetSourceY() const { return m_sourceY; }
    const std::wstring &GetObjectName() const { return m_objectName; }
    const std::wstring &GetObjectPath() const { return m_objectPath; }
    const std::wstring &GetStateName() const { return m_stateName; }
    CObject *GetObject() const { return m_object; }

private:
    // The state with the stored name, else the current one (whose name is then kept).
    CObjectState *FindShownState();
    void PickUp(int time);
    void Return(int time);
    void Land();
    // The object shown and enabled in its scene again.
    void RestoreObject();
    // The standard sound unless the object's property names another one or "empty".
    void PlayObjectSound(const std::wstring &standard, const std::wstring &property, int x) const;
    // Where the game cursor points; the last target without a game cursor.
    void TakePointer();

    CGameContainer *m_container;
    std::wstring m_objectPath;
    std::wstring m_objectName;
    std::wstring m_stateName;
    CObject *m_object = nullptr;
    int m_sourceX = 0;
    int m_sourceY = 0;
    int m_targetX = 0;
    int m_targetY = 0;
    float m_currentX = 0.0f;
    float m_currentY = 0.0f;
    float m_currentOffsetX = 0.0f;
    float m_currentOffsetY = 0.0f;
    int m_cursorOffsetX = 0;
    int m_cursorOffsetY = 0;
    float m_width = 0.0f;
    float m_height = 0.0f;
    float m_sourceScale = 1.0f;
    float m_targetScale = 1.0f;
    float m_currentScale = 1.0f;
    int m_flightState = kInScene;
    int m_time = 0;
    int m_fullTime = 0;
    int m_clock = 0;
};

} // namespace QVGame
