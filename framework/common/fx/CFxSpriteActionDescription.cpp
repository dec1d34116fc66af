/*
 * Turns XML action elements into descriptions, and descriptions into runnable sprite actions.
 * CreateFromName picks the class by element name, then ParseXmlAt reads that element's attributes
 * and hands each node up to its end node to ReadInnerNode. Composite descriptions use that hook to
 * create and parse child descriptions, so the tree mirrors the XML nesting, while the trajectory
 * uses it to collect keys. CreateAction and GetDuration later walk the same tree and leave the
 * stored values unchanged, so one description can serve repeated calls. Attributes must be read
 * before actions are created, because the constructors receive the values as they stand.
 */
#include "framework/common/fx/CFxSpriteActionDescription.h"

#include "framework/common/fx/FxSpriteActionMoveByTrajectory.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/fx/xml_nesting.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/XMLReader.h"

#include <algorithm>
#include <utility>

namespace QVCommon {

namespace {

// Gives every constructor the same plain function signature, since a constructor's address cannot
// be put in a table.
template <typename T> CFxSpriteActionDescriptionBase *Make(const std::wstring &elementName)
{
    return new T(elementName);
}

using Maker = CFxSpriteActionDescriptionBase *(*)(const std::wstring &);

// The name in a row both selects the class and becomes the description's element name, which
// ParseXmlAt later compares with the start and end nodes. A new action element needs a row here to
// be recognised, also as a child of a composite.
const std::pair<const wchar_t *, Maker> kDescriptions[] = {
    {L"Sequence", &Make<FxSpriteActionSequenceDescription>},
    {L"Parallel", &Make<FxSpriteActionParallelDescription>},
    {L"Loop", &Make<FxSpriteActionLoopDescription>},
    {L"Wait", &Make<FxSpriteActionWaitDescription>},
    {L"MoveTo", &Make<FxSpriteActionMoveToDescription>},
    {L"RotateTo", &Make<FxSpriteActionRotateToDescription>},
    {L"ScaleTo", &Make<FxSpriteActionScaleToDescription>},
    {L"FadeTo", &Make<FxSpriteActionFadeToDescription>},
    {L"ColorTo", &Make<FxSpriteActionColorToDescription>},
    {L"AnimTo", &Make<FxSpriteActionAnimToDescription>},
    {L"MoveByTrajectory", &Make<FxSpriteActionMoveByTrajectoryDescription>},
};

float ReadFloat(const XMLElement &element, const wchar_t *attribute, float fallback)
{
    return static_cast<float>(element.GetAttributeFloat(attribute, fallback));
}

} // namespace

// A linear search with an exact comparison, so "moveto" does not match "MoveTo" and gives null.
// The caller owns the result.
CFxSpriteActionDescriptionBase *CFxSpriteActionDescriptionBase::CreateFromName(const std::wstring &elementName)
{
    for (const auto &[known, make] : kDescriptions)
        if (elementName == known)
            return make(elementName);
    return nullptr;
}

void CFxSpriteActionDescriptionBase::ParseXml(XMLReader *reader, XMLElement *element)
{
    if (reader && element)
        ParseXmlAt(*reader, *element, 0);
}

// Leaves the reader just past the matching end node, or at the end of input if that node never
// comes. A mismatched element returns before anything is read, so the description keeps its
// defaults.
void CFxSpriteActionDescriptionBase::ParseXmlAt(XMLReader &reader, const XMLElement &element, int depth)
{
    if (element.name != m_elementName || element.kind != XMLElement::KindStartElement)
        return;
    ReadAttributes(element);
    XMLElement node;
    while (reader.NextElement(node)) {
        // The name alone is enough to find the right end even for a Sequence directly inside a
        // Sequence: the inner description consumes its own end node before this loop sees the next
        // one.
        if (node.kind == XMLElement::KindEndElement && node.name == m_elementName)
            return;
        ReadInnerNode(reader, node, depth);
    }
}

void CFxSpriteActionDescriptionBase::ReadInnerNode(XMLReader &, const XMLElement &, int) {}

FxSpriteActionCompositeDescription::~FxSpriteActionCompositeDescription()
{
    for (CFxSpriteActionDescriptionBase *child : m_children)
        delete child;
}

// Recurses through ParseXmlAt, one depth level per composite. Because an unknown element is passed
// over by its start node only, known actions inside it still become children of this composite.
void FxSpriteActionCompositeDescription::ReadInnerNode(XMLReader &reader, const XMLElement &node, int depth)
{
    if (node.kind != XMLElement::KindStartElement)
        return;
    CFxSpriteActionDescriptionBase *child = CreateFromName(node.name);
    // An unknown element adds nothing; reading goes on with the next node.
    if (!child)
        return;
    // Checked before descending, so the depth of the recursion stays bounded. The refused child is
    // deleted here because it has not reached m_children, whose entries the destructor deletes.
    if (RefuseXmlNesting("CFxSpriteActionDescriptionBase::ParseXml", depth + 1)) {
        delete child;
        SkipXmlElement(reader);
        return;
    }
    child->ParseXmlAt(reader, node, depth + 1);
    m_children.push_back(child);
}

// Adds in double because the int durations can exceed the int range together: two children of
// 2000000000 ms give 4000000000. Callers convert only the final figure.
double FxSpriteActionCompositeDescription::ChildDurationSum()
{
    double sum = 0.0;
    for (CFxSpriteActionDescriptionBase *child : m_children)
        sum += child->GetDuration();
    return sum;
}

int FxSpriteActionSequenceDescription::GetDuration()
{
    return TruncateToInt(ChildDurationSum());
}

// Children are created in document order, which is the order the sequence receives them in. Each
// call builds a new action for every child, so two results share no child actions.
IFxSpriteActionBase *FxSpriteActionSequenceDescription::CreateAction()
{
    auto *sequence = new FxSpriteActionSequence;
    for (CFxSpriteActionDescriptionBase *child : m_children)
        sequence->AddAction(child->CreateAction());
    return sequence;
}

// The longest child decides: children of 200, 500 and 300 ms give 500. Without children the result
// is 0.
int FxSpriteActionParallelDescription::GetDuration()
{
    int longest = 0;
    for (CFxSpriteActionDescriptionBase *child : m_children)
        longest = std::max(longest, child->GetDuration());
    return longest;
}

IFxSpriteActionBase *FxSpriteActionParallelDescription::CreateAction()
{
    auto *parallel = new FxSpriteActionParallel;
    for (CFxSpriteActionDescriptionBase *child : m_children)
        parallel->AddAction(child->CreateAction());
    return parallel;
}

void FxSpriteActionLoopDescription::ReadAttributes(const XMLElement &element)
{
    iterations = element.GetAttributeInt(L"Iterations", 0);
}

// Multiplies before converting to int, so a large product is still exact enough when it reaches
// TruncateToInt. Children of 100 and 200 ms with 3 iterations give 900.
int FxSpriteActionLoopDescription::GetDuration()
{
    return TruncateToInt(ChildDurationSum() * iterations);
}

IFxSpriteActionBase *FxSpriteActionLoopDescription::CreateAction()
{
    auto *loop = new FxSpriteActionLoop(iterations);
    for (CFxSpriteActionDescriptionBase *child : m_children)
        loop->AddAction(child->CreateAction());
    return loop;
}

// A negative Duration becomes 0, so -200 is stored as 0. Overrides in the timed leaves must call
// this first, or their duration stays at 0.
void FxSpriteActionTimedDescription::ReadAttributes(const XMLElement &element)
{
    duration = std::max(element.GetAttributeInt(L"Duration", 0), 0);
}

IFxSpriteActionBase *FxSpriteActionWaitDescription::CreateAction()
{
    return new FxSpriteActionWait(duration);
}

// X and Y are read as whole numbers and only widened to float when the action is created.
void FxSpriteActionMoveToDescription::ReadAttributes(const XMLElement &element)
{
    FxSpriteActionTimedDescription::ReadAttributes(element);
    x = element.GetAttributeInt(L"X", 0);
    y = element.GetAttributeInt(L"Y", 0);
    relative = element.GetAttributeBool(L"Relative", false);
}

IFxSpriteActionBase *FxSpriteActionMoveToDescription::CreateAction()
{
    return new FxSpriteActionMoveTo(static_cast<float>(x), static_cast<float>(y), duration, relative);
}

void FxSpriteActionRotateToDescription::ReadAttributes(const XMLElement &element)
{
    FxSpriteActionTimedDescription::ReadAttributes(element);
    angle = ReadFloat(element, L"Angle", 0.0f);
    clockwise = element.GetAttributeBool(L"Clockwise", true);
}

IFxSpriteActionBase *FxSpriteActionRotateToDescription::CreateAction()
{
    return new FxSpriteActionRotateTo(angle, clockwise, duration);
}

// A missing axis falls back to 1, not to the sprite's current scale, so giving only ScaleX still
// sends ScaleY to 1.
void FxSpriteActionScaleToDescription::ReadAttributes(const XMLElement &element)
{
    FxSpriteActionTimedDescription::ReadAttributes(element);
    scaleX = ReadFloat(element, L"ScaleX", 1.0f);
    scaleY = ReadFloat(element, L"ScaleY", 1.0f);
}

IFxSpriteActionBase *FxSpriteActionScaleToDescription::CreateAction()
{
    return new FxSpriteActionScaleTo(scaleX, scaleY, duration);
}

// Without an Alpha attribute the target is 0, so a bare FadeTo fades the sprite out.
void FxSpriteActionFadeToDescription::ReadAttributes(const XMLElement &element)
{
    FxSpriteActionTimedDescription::ReadAttributes(element);
    alpha = ReadFloat(element, L"Alpha", 0.0f);
}

IFxSpriteActionBase *FxSpriteActionFadeToDescription::CreateAction()
{
    return new FxSpriteActionFadeTo(alpha, duration);
}

void FxSpriteActionColorToDescription::ReadAttributes(const XMLElement &element)
{
    FxSpriteActionTimedDescription::ReadAttributes(element);
    colour = StringToColor(element.GetAttribute(L"Color"));
}

IFxSpriteActionBase *FxSpriteActionColorToDescription::CreateAction()
{
    return new FxSpriteActionColorTo(colour, duration);
}

void FxSpriteActionAnimToDescription::ReadAttributes(const XMLElement &element)
{
    start = element.GetAttributeInt(L"Start", 0);
    end = element.GetAttributeInt(L"End", 0);
}

int FxSpriteActionAnimToDescription::GetDuration()
{
    return FrameDistance(start, end);
}

IFxSpriteActionBase *FxSpriteActionAnimToDescription::CreateAction()
{
    return new FxSpriteActionAnimTo(start, end);
}

void FxSpriteActionMoveByTrajectoryDescription::ReadAttributes(const XMLElement &element)
{
    relative = element.GetAttributeBool(L"Relative", false);
}

// One Point can add several keys that share its time. Time 200 with X 10 and Alpha 0.5 appends
// curve 0 with value 10 and curve 4 with value 0.5, both at 200.
void FxSpriteActionMoveByTrajectoryDescription::ReadInnerNode(XMLReader &, const XMLElement &node, int)
{
    if (node.kind != XMLElement::KindStartElement || node.name != L"Point")
        return;
    const int time = node.GetAttributeInt(L"Time", 0);
    // The position in this array is the curve number passed to AddKey, so the order must match the
    // trajectory's curves, and there must be a name for each index below CurveCount.
    const wchar_t *const channels[] = {L"X", L"Y", L"Angle", L"Scale", L"Alpha"};
    for (int curve = 0; curve < FxSpriteActionMoveByTrajectory::CurveCount; ++curve) {
        // An absent attribute adds no key, which differs from a key of value 0: that curve simply
        // has no point at this time.
        if (!node.HasAttribute(channels[curve]))
            continue;
        // The three vectors grow together, since CreateAction reads them with one index.
        curves.push_back(curve);
        times.push_back(time);
        values.push_back(ReadFloat(node, channels[curve], 0.0f));
    }
}

// Measures from the earliest key to the latest, whatever their order: keys at 100, 400 and 250
// give 300. The long long difference cannot overflow, even with extreme int times.
int FxSpriteActionMoveByTrajectoryDescription::GetDuration()
{
    if (times.empty())
        return 999999;
    long long latest = 0, earliest = 999999;
    for (int time : times) {
        latest = std::max<long long>(latest, time);
        earliest = std::min<long long>(earliest, time);
    }
    return TruncateToInt(static_cast<double>(latest - earliest));
}

// The curves are built only after the last key is in, as keys may arrive for several curves in
// mixed order.
IFxSpriteActionBase *FxSpriteActionMoveByTrajectoryDescription::CreateAction()
{
    auto *trajectory = new FxSpriteActionMoveByTrajectory(relative);
    for (size_t i = 0; i < curves.size(); ++i)
        trajectory->AddKey(curves[i], times[i], values[i]);
    trajectory->BuildCurves();
    return trajectory;
}

} // namespace QVCommon
