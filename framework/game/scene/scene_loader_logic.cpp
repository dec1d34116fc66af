// The scene loader's readers of the script: actions with their Modal flag,
// operations with their positional arguments, events with the actions they
// start, and the condition trees of all three.
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CCondition.h"
#include "framework/game/logic/CEvent.h"
#include "framework/game/logic/CLogicPointer.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/scene/CEntryAllocator.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CSceneLoader.h"
#include "framework/game/scene/scene_vocabulary.h"
#include "framework/game/scene/xml_elements.h"

#include <algorithm>
#include <memory>

namespace QVGame {

using QVCommon::XmlNode;

namespace {

// Splits conditions into nodes with nested conditions and leaves with two operands;
// ConditionReader relies on it to choose which part of the element to read.
bool IsLogicalOperator(int op)
{
    return op == kOpAnd || op == kOpOr || op == kOpNot;
}

// An action without an explicit Modal blocks its scene when it waits for time
// or moves something over time.
bool HoldsTimedOperation(const CAction *action)
{
    const auto &operations = action->GetOperations();
    return std::any_of(operations.begin(), operations.end(), [](const COperation *operation) {
        // Pause and trajectory moves count whatever their Time. A state change or a move to a
        // position counts only with a positive Time, since with 0 it takes no time to wait for.
        switch (operation->kind) {
        case kOperationPause:
        case kOperationMoveObjectByTrajectory:
            return true;
        case kOperationChangeObjectState:
        case kOperationMoveObjectToPosition:
            return operation->time > 0;
        default:
            return false;
        }
    });
}

} // namespace

// A condition tree from its element: logical nodes take their child elements
// as nested conditions, leaves resolve Arg1 and Arg2 from the context entry.
// Nested conditions are attached before their parent is handed back.
class ConditionReader {
public:
    // The context is the entry from which the names in Arg1 and Arg2 are resolved, and it stays
    // the same for the whole tree.
    ConditionReader(CEntryAllocator *allocator, const CEntryBase *context) : m_allocator(allocator), m_context(context)
    {
    }

    CCondition *Read(const XmlNode *element)
    {
        const std::wstring name = ElementName(element);
        auto *condition = m_allocator->Add(new CCondition(name, nullptr, m_allocator->GetDatabase()));
        // A name outside the operator table comes back as 0, the position of eq, and so is read as
        // a leaf with Arg1 and Arg2.
        const int op = ParseConditionOperator(name);
        if (IsLogicalOperator(op)) {
            condition->Setup(std::wstring(), std::wstring(), op, kScopeLogical);
            // Each child goes through Read again, so and, or and not can nest to any depth. For an
            // "and" holding two "eq" elements, both leaves are set up and attached before the
            // "and" is returned.
            ForEachChildElement(element, [&](const XmlNode *child) { condition->AddChild(Read(child)); });
        } else {
            const ResolvedOperands operands = ResolveConditionOperands(
                m_context, op, ReadTextAttribute(element, L"Arg1"), ReadTextAttribute(element, L"Arg2"));
            condition->Setup(operands.text1, operands.text2, op, operands.scope);
        }
        return condition;
    }

private:
    CEntryAllocator *m_allocator;
    const CEntryBase *m_context;
};

void CSceneLoader::ReadActions(const XmlNode *element, CObject *object)
{
    ForEachChildElement(element, [&](const XmlNode *child) { ReadAction(child, object); });
}

void CSceneLoader::ReadAction(const XmlNode *element, CObject *object)
{
    auto *action = m_allocator->Add(
        new CAction(ResolveEntryName(object, ElementName(element), 2), object, m_allocator->GetDatabase()));
    // The action joins its object before the inclusion test. An excluded action therefore still
    // exists under its name, but with no conditions or operations, and it ends up not modal.
    object->AddAction(action);
    if (IsIncluded(element)) {
        // Presence alone makes the flag explicit: Modal="0" gives modal false with modalGiven
        // true, and the timed operations are then not consulted.
        const bool explicitModal = HasAttribute(element, L"Modal");
        if (explicitModal) {
            action->modal = ReadBoolAttribute(element, L"Modal", false);
            action->modalGiven = true;
        }
        ForEachChildElement(element, [&](const XmlNode *child) {
            const std::wstring name = ElementName(child);
            if (name == L"Conditions")
                ForEachChildElement(child, [&](const XmlNode *condition) { ReadActionCondition(condition, action); });
            else if (name == L"Operations")
                ReadOperations(child, action);
            else if (name == L"Properties")
                ReadProperties(child, action);
        });
        if (explicitModal)
            return;
    }
    // This has to follow the reading of the operations, because HoldsTimedOperation inspects the
    // finished list. An action with one Pause becomes modal here, while an action without
    // operations does not.
    action->modalGiven = false;
    action->modal = HoldsTimedOperation(action);
}

void CSceneLoader::ReadOperations(const XmlNode *element, CAction *action)
{
    ForEachChildElement(element, [&](const XmlNode *child) {
        if (!IsDebugName(ElementName(child)))
            ReadOperation(child, action);
    });
}

void CSceneLoader::ReadOperation(const XmlNode *element, CAction *action)
{
    const std::wstring name = ElementName(element);
    auto *operation = dynamic_cast<COperation *>(CreateCustomEntry(name, action, 6, std::wstring()));
    // When no entry is made, or the entry is not a COperation, the element is dropped together
    // with its attributes and conditions.
    if (!operation)
        return;
    action->AddOperation(operation);
    operation->kind = ParseOperationKind(name);
    operation->time = operation->duration = ReadIntAttribute(element, L"Time", 0);
    operation->SelectHandler(operation->kind);
    // Arguments are positional, in the order the attributes are written. Time is left out so that
    // it does not shift them: Time="500" followed by Scene="Hall" makes "Hall" argument 0, the
    // place where LeadsOut looks for the destination.
    ForEachAttribute(element, [&](const std::wstring &attribute, const std::wstring &value) {
        if (attribute == L"Time")
            return;
        CVariable *argument = m_allocator->NewVariable(attribute, action);
        argument->Assign(value);
        operation->AddArgument(argument);
    });
    ForEachChildElement(element, [&](const XmlNode *child) {
        if (ElementName(child) == L"Conditions")
            ForEachChildElement(child, [&](const XmlNode *condition) { ReadOperationCondition(condition, operation); });
    });
}

void CSceneLoader::ReadEvents(const XmlNode *element, CObject *object)
{
    // Unlike an excluded action, an excluded event is not created at all.
    ForEachChildElement(element, [&](const XmlNode *child) {
        if (IsIncluded(child))
            ReadEvent(child, object);
    });
}

void CSceneLoader::ReadEvent(const XmlNode *element, CObject *object)
{
    const std::wstring name = ElementName(element);
    CEvent *event = m_allocator->NewEvent(ResolveEntryName(object, name, 2), object);
    object->AddEvent(event);
    // An unknown event name becomes a left mouse event, by the fallback in ParseEventKind.
    event->kind = ParseEventKind(name);
    // The value names the action to start; the attribute's own name plays no part. Chapter is
    // skipped because it belongs to the inclusion test.
    ForEachAttribute(element, [&](const std::wstring &attribute, const std::wstring &value) {
        if (attribute == L"Chapter")
            return;
        const std::wstring path = ResolveEntryName(event, value, 2);
        // The event is given a path and not a CAction pointer. ReadObjectBody takes the sections
        // in file order, so Events may stand before the Actions they name.
        if (!path.empty())
            event->AddAction(std::make_unique<CLogicPointer>(path, kLookupAction, m_allocator->GetDatabase()));
    });
    ForEachChildElement(element, [&](const XmlNode *child) {
        if (ElementName(child) == L"Conditions")
            ForEachChildElement(child, [&](const XmlNode *condition) { ReadEventCondition(condition, event); });
    });
}

void CSceneLoader::ReadActionCondition(const XmlNode *element, CAction *action)
{
    action->AddCondition(ConditionReader(m_allocator, action).Read(element));
}

void CSceneLoader::ReadOperationCondition(const XmlNode *element, COperation *operation)
{
    // ReadOperation creates the operation with the action as its parent, so names in an
    // operation's conditions resolve from the same entry as names in the action's own conditions.
    operation->AddCondition(ConditionReader(m_allocator, operation->GetParent()).Read(element));
}

void CSceneLoader::ReadEventCondition(const XmlNode *element, CEvent *event)
{
    event->AddCondition(ConditionReader(m_allocator, event).Read(element));
}

} // namespace QVGame
