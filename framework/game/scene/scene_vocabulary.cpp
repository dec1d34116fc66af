/*
 * Turns the names and attribute texts of the scene script into the numbers and records that the
 * loader works with. Kinds are positions in name tables, so the order of a table is part of its
 * meaning and has to agree with the constants used elsewhere. The attribute readers share one
 * lookup and accept a null element, which reads as one without attributes. The state reader builds
 * on all of these: it takes placement from the resources first and then lets the element's
 * attributes override it.
 */
#include "framework/game/scene/scene_vocabulary.h"

#include "engine/core/log.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/util/logged_name.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/CMacroTable.h"
#include "framework/game/flow/CursorImplBase.h"

#include <iterator>

namespace QVGame {

using QVCommon::XmlNode;

namespace {

// The index of the name in the table, or -1.
template <size_t N> int IndexOf(const wchar_t *const (&names)[N], const std::wstring &name)
{
    // The match is exact, including case, and the first equal entry wins.
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i])
            return static_cast<int>(i);
    }
    return -1;
}

const rapidxml::xml_attribute<wchar_t> *FindAttribute(const XmlNode *element, const wchar_t *name)
{
    // The null check here lets every reader below take a null element and return its default.
    return element ? element->first_attribute(name) : nullptr;
}

std::wstring AttributeText(const rapidxml::xml_attribute<wchar_t> *attribute)
{
    // The length is passed along because rapidxml can be set to leave values without a terminating
    // zero.
    return std::wstring(attribute->value(), attribute->value_size());
}

} // namespace

int ParseEventKind(const std::wstring &name)
{
    // Entries may only be appended unless the constants change as well: LeftMouse at position 5 is
    // what HasOpenExit looks for.
    static const wchar_t *const names[] = {L"SceneEnter",        L"SceneLeave",        L"SceneLoad",
                                           L"PreSceneLeftMouse", L"SceneLeftMouse",    L"LeftMouse",
                                           L"RightMouse",        L"LeftMouseDown",     L"MouseEnter",
                                           L"MouseLeave",        L"MouseMove",         L"KeyPress",
                                           L"MinigameStarted",   L"MinigameCompleted", L"MinigameSkipped",
                                           L"TaskStarted",       L"TaskCompleted",     L"VideoCompleted",
                                           L"VideoStarted",      L"VideoSkipped"};
    const int kind = IndexOf(names, name);
    return kind < 0 ? kEventLeftMouse : kind;
}

int ParseOperationKind(const std::wstring &name)
{
    // The empty first entry keeps position 0 free of a real operation, so Pause is 1 and
    // ChangeScene is 2.
    static const wchar_t *const names[] = {L"",
                                           L"Pause",
                                           L"ChangeScene",
                                           L"ExecuteAction",
                                           L"ExecuteActionEx",
                                           L"ExecuteRandomAction",
                                           L"StopAction",
                                           L"ActivateTask",
                                           L"CompleteTaskObject",
                                           L"RemoveTaskObject",
                                           L"ShowTextMessage",
                                           L"ShowTutorialWindow",
                                           L"ForbidTutorial",
                                           L"ShowGetObjectWindow",
                                           L"AddInventoryItem",
                                           L"RemoveInventoryItem",
                                           L"ClearInventory",
                                           L"ShowObject",
                                           L"EnableObject",
                                           L"ChangeObjectState",
                                           L"ChangeVariableValue",
                                           L"CaptureObjectToCursor",
                                           L"ClearCursorObject",
                                           L"RunMinigame",
                                           L"PlaySoundSample",
                                           L"StopSoundSample",
                                           L"ChangeAmbientStatus",
                                           L"MoveObjectToPosition",
                                           L"MoveObjectByTrajectory",
                                           L"ChangeTrajectoryPoint",
                                           L"PlayMusic",
                                           L"SuspendMusic",
                                           L"PostAchievementEvent",
                                           L"CompleteGame",
                                           L"AddBookRecord",
                                           L"ShowHud",
                                           L"ShowDialog",
                                           L"ShowBookFlying",
                                           L"ExecuteCustomCode",
                                           L"ReadProperty",
                                           L"AdjustSceneSize"};
    // Catches an entry added on one side only. It compares the number of entries and not their
    // order, so two swapped names would still compile.
    static_assert(std::size(names) == kOperationKindCount);
    // An empty name would match the empty first entry, so it is turned into -1 beforehand and
    // takes the same way as an unknown name.
    const int kind = name.empty() ? -1 : IndexOf(names, name);
    return kind < 0 ? kOperationUnknown : kind;
}

int ParseConditionOperator(const std::wstring &name)
{
    // The positions run from eq at 0 to rcontains at 11, followed by and, or and not at 12, 13 and
    // 14. The operator constants that ConditionReader compares with have to follow this order.
    static const wchar_t *const names[] = {L"eq",     L"neq",     L"ls",       L"gt",  L"lse",
                                           L"gte",    L"starts",  L"ends",     L"contains",
                                           L"rstarts", L"rends",  L"rcontains", L"and", L"or",
                                           L"not"};
    const int op = IndexOf(names, name);
    return op < 0 ? 0 : op;
}

int ParseDrawMode(const std::wstring &text)
{
    static const wchar_t *const names[] = {L"Normal", L"Add", L"Satsub", L"Substractive", L"Multiply"};
    // Add gives 1 and Multiply 4; empty or unknown text gives 0, the same as Normal.
    const int mode = IndexOf(names, text);
    return mode < 0 ? 0 : mode;
}

HitTestRule ParseHitTest(const std::wstring &text)
{
    HitTestRule rule;
    if (text.empty() || text == L"Alpha")
        return rule;
    if (text == L"Rect") {
        rule.mode = kHitRect;
    } else if (text == L"Visible") {
        rule.mode = kHitVisible;
    } else {
        const QVCommon::Rect rect = QVCommon::StringToRect(text);
        // Text that is none of the known words is tried as a rectangle. Without a positive width
        // the default rule stays, so unreadable text behaves like Alpha.
        if (rect.width > 0) {
            rule.mode = kHitGivenRect;
            rule.rect = rect;
        }
    }
    return rule;
}

std::wstring GetGameModeName(int mode)
{
    switch (mode) {
    case 2:
        return L"Normal";
    case 3:
        return L"Hard";
    case 4:
        return L"Custom";
    // Every number other than 2, 3 and 4 counts as Easy.
    default:
        return L"Easy";
    }
}

bool HasAttribute(const XmlNode *element, const wchar_t *name)
{
    // An attribute with an empty value is still present. This tells it apart from a missing one,
    // which ReadTextAttribute can't do, as it returns an empty string for both.
    return FindAttribute(element, name) != nullptr;
}

std::wstring ReadTextAttribute(const XmlNode *element, const wchar_t *name)
{
    const auto *attribute = FindAttribute(element, name);
    return attribute ? AttributeText(attribute) : std::wstring();
}

bool ReadBoolAttribute(const XmlNode *element, const wchar_t *name, bool defaultValue)
{
    const auto *attribute = FindAttribute(element, name);
    // Only the exact text "1" is true. The default stands in for a missing attribute alone, so
    // Visible="true" reads as false although Visible defaults to true.
    return attribute ? AttributeText(attribute) == L"1" : defaultValue;
}

int ReadIntAttribute(const XmlNode *element, const wchar_t *name, int defaultValue)
{
    const auto *attribute = FindAttribute(element, name);
    if (!attribute)
        return defaultValue;
    // Text that is present starts from 0 and not from the default, which is reserved for a missing
    // attribute.
    int value = 0;
    QVCommon::ParseIntExpression(AttributeText(attribute), value);
    return value;
}

double ReadRealAttribute(const XmlNode *element, const wchar_t *name, double defaultValue)
{
    const auto *attribute = FindAttribute(element, name);
    if (!attribute)
        return defaultValue;
    const std::wstring text = AttributeText(attribute);
    double value = 0.0;
    // With a macro table the text may be an expression; without one it is read as a plain number.
    if (const QVCommon::CMacroTable *macros = QVCommon::GetLayoutMacroTable()) {
        if (!macros->EvaluateFloat(text, value))
            value = 0.0;
    } else {
        QVCommon::StringToDouble(text, value);
    }
    return value;
}

bool IsElementIncluded(const XmlNode *element, const InclusionContext &context)
{
    // An attribute that is absent sets no limit, and those present must all agree with the context
    // for the element to be kept.
    if (HasAttribute(element, L"Chapter") && ReadTextAttribute(element, L"Chapter") != context.chapter)
        return false;
    if (HasAttribute(element, L"Version")) {
        const std::wstring version = ReadTextAttribute(element, L"Version");
        // Codes 104 to 106 keep only SE elements and codes 101 to 103 only CE ones. With code 105,
        // Version="CE" is left out; with 102 it is kept. Codes outside both ranges ignore Version.
        if (context.editionCode >= 104 && context.editionCode <= 106 && version != L"SE")
            return false;
        if (context.editionCode >= 101 && context.editionCode <= 103 && version != L"CE")
            return false;
    }
    if (HasAttribute(element, L"GameMode") && ReadTextAttribute(element, L"GameMode") != context.gameModeName)
        return false;
    return true;
}

namespace {

// The one number, or the two comma-separated numbers, of TextAlign; each must
// be -1, 0 or 1.
void ReadTextAlign(const std::wstring &text, int &horizontal, int &vertical)
{
    // These defaults stay for each part that is missing, unreadable or out of range. "1" gives 1
    // and -1; "1,5" gives the same, because 5 is rejected; " 1 , 0 " gives 1 and 0, as the parts
    // are trimmed.
    horizontal = 0;
    vertical = -1;
    if (text.empty())
        return;
    const std::vector<std::wstring> parts = QVCommon::SplitString(text, L",");
    int value = 0;
    if (!parts.empty() && QVCommon::StringToInt(QVCommon::TrimString(parts[0]), value) && value >= -1 && value <= 1)
        horizontal = value;
    if (parts.size() >= 2 && QVCommon::StringToInt(QVCommon::TrimString(parts[1]), value) && value >= -1 &&
        value <= 1)
        vertical = value;
}

// Placement defaults that an image or movie resource gives: position and
// scale (a resource without a scale keeps 1).
void ApplyResourcePlacement(float &x, float &y, float &scaleX, float &scaleY, int resourceX, int resourceY,
                            float resourceScaleX, float resourceScaleY)
{
    // The position is replaced even when the resource gives 0, while a scale of 0 leaves the
    // earlier one. After an image with scale 0.5, a movie without a scale sets its own position
    // and keeps 0.5.
    x = static_cast<float>(resourceX);
    y = static_cast<float>(resourceY);
    if (resourceScaleX != 0.0f)
        scaleX = resourceScaleX;
    if (resourceScaleY != 0.0f)
        scaleY = resourceScaleY;
}

} // namespace

// Builds the full attribute record of one state. resources may be null: then nothing is looked up
// or logged, and placement starts from position 0 and scale 1.
CObjectStateAttributes ReadObjectStateAttributes(const XmlNode *element, const QVCommon::ResourceManager *resources)
{
    CObjectStateAttributes state;
    state.width = ReadIntAttribute(element, L"Width", 0);
    state.height = ReadIntAttribute(element, L"Height", 0);
    state.cursorX = ReadIntAttribute(element, L"CursorX", 0);
    state.cursorY = ReadIntAttribute(element, L"CursorY", 0);
    // The hint position defaults to kUnsetValue, so that a state without one can be told from a
    // hint placed at 0.
    state.hintX = ReadIntAttribute(element, L"HintX", kUnsetValue);
    state.hintY = ReadIntAttribute(element, L"HintY", kUnsetValue);
    state.drawMode = ParseDrawMode(ReadTextAttribute(element, L"DrawMode"));
    state.hitTest = ParseHitTest(ReadTextAttribute(element, L"HitTest"));
    state.cursorKind = CursorImplBase::ParseCursorKind(ReadTextAttribute(element, L"Cursor"));
    state.cursorDirection = ReadIntAttribute(element, L"CursorDir", 0);
    state.layer = ReadIntAttribute(element, L"Layer", 0);
    // A state is shown unless the script hides it, but it is enabled only when the script says so.
    state.visible = ReadBoolAttribute(element, L"Visible", true);
    state.enabled = ReadBoolAttribute(element, L"Enabled", false);
    state.startTime = ReadIntAttribute(element, L"StartTime", 0);
    state.image = ReadTextAttribute(element, L"Image");
    state.movie = ReadTextAttribute(element, L"Movie");
    state.text = ReadTextAttribute(element, L"Text");
    state.textFont = ReadTextAttribute(element, L"TextFont");
    state.fontScale = static_cast<float>(ReadRealAttribute(element, L"FontScale", 1.0));
    state.textStart = ReadIntAttribute(element, L"TextStart", 0);
    state.textLength = ReadIntAttribute(element, L"TextLength", -1);
    ReadTextAlign(ReadTextAttribute(element, L"TextAlign"), state.textAlignH, state.textAlignV);
    state.clipRect = QVCommon::StringToRect(ReadTextAttribute(element, L"ClipRect"));

    // Placement: the image's resource, then the movie's, then the attributes.
    float x = 0.0f, y = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    // An empty name is not looked up, so a null image means either that none was asked for or that
    // it was not found. The log checks below test the name again to tell these two apart.
    const QVCommon::ResourceManager::ImageRes *image =
        resources && !state.image.empty() ? resources->FindImage(state.image) : nullptr;
    if (image)
        ApplyResourcePlacement(x, y, scaleX, scaleY, image->x, image->y, image->scaleX, image->scaleY);
    const QVCommon::ResourceManager::MovieRes *movie =
        resources && !state.movie.empty() ? resources->FindMovie(state.movie) : nullptr;
    // Applied after the image, so when a state has both, the movie's position wins.
    if (movie)
        ApplyResourcePlacement(x, y, scaleX, scaleY, movie->info.x, movie->info.y, movie->info.scaleX,
                               movie->info.scaleY);
    // A null manager is excluded because no lookup took place then, and every name would be
    // reported as unknown.
    if (resources && !state.image.empty() && !image)
        logMessage("[SceneLoader] !!! Unknown picture \"%s\"; the state shows none.",
                   QVCommon::LoggedName(state.image).c_str());
    if (resources && !state.movie.empty() && !movie)
        logMessage("[SceneLoader] !!! Unknown movie \"%s\"; the state plays none.",
                   QVCommon::LoggedName(state.movie).c_str());
    if (resources && !state.textFont.empty() && !resources->FindFont(state.textFont))
        logMessage("[SceneLoader] !!! Unknown font \"%s\" for the state's text.",
                   QVCommon::LoggedName(state.textFont).c_str());

    // The movie's looping comes from its resource when it has one.
    state.movieLooped = movie ? movie->info.looped : ReadBoolAttribute(element, L"MovieLooped", false);
    // The skip mode has no attribute of its own; it comes from the movie resource, or is 0 without
    // one.
    state.skipMode = movie ? movie->info.skipMode : 0;
    state.moviePlay = ReadBoolAttribute(element, L"MoviePlay", true);
    state.movieOnce = ReadBoolAttribute(element, L"MovieOnce", false);
    // An explicit MovieModal decides. Otherwise a movie is modal when it is named, plays, doesn't
    // loop and has skip mode 0; a looped one would never end and so isn't modal. The looping, play
    // and skip fields must be set before this line.
    state.movieModal = HasAttribute(element, L"MovieModal")
                           ? ReadBoolAttribute(element, L"MovieModal", false)
                           : !state.movie.empty() && !state.movieLooped && state.moviePlay && state.skipMode == 0;

    CTransformParams &transform = state.transform;
    // The resource's position is only the default: with an image at x = 40, a missing X gives 40
    // and X="0" gives 0. It is cut to a whole number because the attribute is read as one.
    const float positionX = static_cast<float>(ReadIntAttribute(element, L"X", QVCommon::TruncateToInt(x)));
    const float positionY = static_cast<float>(ReadIntAttribute(element, L"Y", QVCommon::TruncateToInt(y)));
    // A value out of range is dropped and the field keeps what CTransformParams starts with. The
    // same holds for y, the centre and the angle, each on its own.
    if (IsTransformValueInRange(positionX))
        transform.x = positionX;
    if (IsTransformValueInRange(positionY))
        transform.y = positionY;
    const float centerX = static_cast<float>(ReadIntAttribute(element, L"CenterX", 0));
    const float centerY = static_cast<float>(ReadIntAttribute(element, L"CenterY", 0));
    if (IsTransformValueInRange(centerX))
        transform.centerX = centerX;
    if (IsTransformValueInRange(centerY))
        transform.centerY = centerY;
    const float angle = static_cast<float>(ReadRealAttribute(element, L"Angle", 0.0));
    if (IsTransformValueInRange(angle))
        transform.angle = angle;
    // The attribute replaces the resource's scale and doesn't multiply it: a resource scale of 0.5
    // with ScaleX="2" gives 2.
    transform.SetScale(static_cast<float>(ReadRealAttribute(element, L"ScaleX", scaleX)),
                       static_cast<float>(ReadRealAttribute(element, L"ScaleY", scaleY)));
    // Missing colour parts default to 255, so a state that names only CA="128" changes its alpha
    // and keeps red, green and blue at full.
    transform.SetColor(ReadIntAttribute(element, L"CR", 255), ReadIntAttribute(element, L"CG", 255),
                       ReadIntAttribute(element, L"CB", 255), ReadIntAttribute(element, L"CA", 255));
    return state;
}

} // namespace QVGame
