#pragma once
// The words of scene files: the kind names of events, operations, condition
// operators, draw modes, hit tests and effects, the value rules of attributes
// (booleans only "1", numbers through the "%" layout macros, -9999 for unset),
// the conditional attributes Chapter, Version and GameMode, and the attributes
// of an object state with their defaults and ranges.
#include "framework/common/graphics/geometry.h"
#include "framework/common/xml/XMLDocument.h"
#include "framework/game/scene/CTransformParams.h"

#include <string>

namespace QVCommon {
class ResourceManager;
}

namespace QVGame {

// Marks a value that a file or a record leaves unset.
constexpr int kUnsetValue = -9999;
// Positions, centres and angles are taken only within this range.
constexpr float kTransformLimit = 9000.0f;

enum EventKind {
    kEventSceneEnter = 0,
    kEventSceneLeave = 1,
    kEventSceneLoad = 2,
    kEventPreSceneLeftMouse = 3,
    kEventSceneLeftMouse = 4,
    kEventLeftMouse = 5,
    kEventRightMouse = 6,
    kEventLeftMouseDown = 7,
    kEventMouseEnter = 8,
    kEventMouseLeave = 9,
    kEventMouseMove = 10,
    kEventKeyPress = 11,
    kEventMinigameStarted = 12,
    kEventMinigameCompleted = 13,
    kEventMinigameSkipped = 14,
    kEventTaskStarted = 15,
    kEventTaskCompleted = 16,
    kEventVideoCompleted = 17,
    kEventVideoStarted = 18,
    kEventVideoSkipped = 19,
};

// Mouse kinds fire only on the object itself, never on its children.
inline bool IsMouseEventKind(int kind)
{
    return kind >= kEventLeftMouse && kind <= kEventMouseMove;
}

enum OperationKind {
    kOperationUnknown = 0,
    kOperationPause = 1,
    kOperationChangeScene = 2,
    kOperationExecuteAction = 3,
    kOperationExecuteActionEx = 4,
    kOperationExecuteRandomAction = 5,
    kOperationStopAction = 6,
    kOperationActivateTask = 7,
    kOperationCompleteTaskObject = 8,
    kOperationRemoveTaskObject = 9,
    kOperationShowTextMessage = 10,
    kOperationShowTutorialWindow = 11,
    kOperationForbidTutorial = 12,
    kOperationShowGetObjectWindow = 13,
    kOperationAddInventoryItem = 14,
    kOperationRemoveInventoryItem = 15,
    kOperationClearInventory = 16,
    kOperationShowObject = 17,
    kOperationEnableObject = 18,
    kOperationChangeObjectState = 19,
    kOperationChangeVariableValue = 20,
    kOperationCaptureObjectToCursor = 21,
    kOperationClearCursorObject = 22,
    kOperationRunMinigame = 23,
    kOperationPlaySoundSample = 24,
    kOperationStopSoundSample = 25,
    kOperationChangeAmbientStatus = 26,
    kOperationMoveObjectToPosition = 27,
    kOperationMoveObjectByTrajectory = 28,
    kOperationChangeTrajectoryPoint = 29,
    kOperationPlayMusic = 30,
    kOperationSuspendMusic = 31,
    kOperationPostAchievementEvent = 32,
    kOperationCompleteGame = 33,
    kOperationAddBookRecord = 34,
    kOperationShowHud = 35,
    kOperationShowDialog = 36,
    kOperationShowBookFlying = 37,
    kOperationExecuteCustomCode = 38,
    kOperationReadProperty = 39,
    kOperationAdjustSceneSize = 40,
    kOperationKindCount = 41,
};

// An empty or unknown name gives 5 (LeftMouse).
int ParseEventKind(const std::wstring &name);
// An empty or unknown name gives 0.
int ParseOperationKind(const std::wstring &name);
int ParseConditionOperator(const std::wstring &name);
// "Normal" 0, "Add" 1, "Satsub" 2, "Substractive" 3, "Multiply" 4, else 0.
int ParseDrawMode(const std::wstring &text);

enum HitTestMode { kHitAlpha = 0, kHitRect = 1, kHitVisible = 2, kHitGivenRect = 3 };
struct HitTestRule {
    int mode = kHitAlpha;
    QVCommon::Rect rect;
};
// "Alpha" or empty 0, "Rect" 1, "Visible" 2, "x,y,w,h" with w above 0 mode 3
// with that rectangle; anything else 0 with an empty rectangle.
HitTestRule ParseHitTest(const std::wstring &text);

// 2 "Normal", 3 "Hard", 4 "Custom", any other mode "Easy".
std::wstring GetGameModeName(int mode);

// Attribute values of a scene file element. Booleans are true only for "1";
// integers and reals go through the "%" layout macros; each default applies
// only when the attribute is absent.
std::wstring ReadTextAttribute(const QVCommon::XmlNode *element, const wchar_t *name);
bool ReadBoolAttribute(const QVCommon::XmlNode *element, const wchar_t *name, bool defaultValue);
int ReadIntAttribute(const QVCommon::XmlNode *element, const wchar_t *name, int defaultValue);
double ReadRealAttribute(const QVCommon::XmlNode *element, const wchar_t *name, double defaultValue);
bool HasAttribute(const QVCommon::XmlNode *element, const wchar_t *name);

// What the conditional attributes are compared with.
struct InclusionContext {
    std::wstring chapter;
    std::wstring gameModeName;
    int editionCode = 0;
};
// Chapter must equal the chapter, Version "SE" in editions 104 to 106 and "CE"
// in 101 to 103 (untested in others), GameMode the mode's name.
bool IsElementIncluded(const QVCommon::XmlNode *element, const InclusionContext &context);

// The attributes of an object state element, with the rules applied.
struct CObjectStateAttributes {
    CTransformParams transform;
    int drawMode = 0;
    HitTestRule hitTest;
    int cursorKind = 0;
    int cursorDirection = 0;
    int layer = 0;
    int width = 0;
    int height = 0;
    int cursorX = 0;
    int cursorY = 0;
    int hintX = kUnsetValue;
    int hintY = kUnsetValue;
    QVCommon::Rect clipRect;
    bool enabled = false;
    bool visible = true;
    int startTime = 0;
    std::wstring image;
    std::wstring movie;
    bool movieLooped = false;
    bool moviePlay = true;
    bool movieOnce = false;
    bool movieModal = false;
    int skipMode = 0;
    std::wstring text;
    std::wstring textFont;
    float fontScale = 1.0f;
    int textStart = 0;
    int textLength = -1;
    int textAlignH = 0;
    int textAlignV = -1;
};

// Reads a state element; the resources (which may be null) give the image's
// and the movie's placement defaults and the movie's looping and skip mode.
CObjectStateAttributes ReadObjectStateAttributes(const QVCommon::XmlNode *element,
                                                 const QVCommon::ResourceManager *resources);

} // namespace QVGame
