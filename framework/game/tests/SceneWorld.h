/*
 * Builds a working game container in code, so that tests can run scenes and scripts without scene
 * files. Construction installs a global controller, creates the container and clears the service
 * trace; the helpers then create entries through the database's allocator and attach them to their
 * parents. A test builds from the top down, scene, object, then states, actions and events,
 * because each helper needs its parent to resolve the full name. Enter puts a finished scene on
 * screen, and Trace shows which services the game called. The pointers handed out stay with the
 * container and must not be used after the world is gone.
 */
#pragma once
// A game container with its scene database, a controller and helpers that
// build scenes, objects, states, events, actions, variables and conditions in
// code, as the scene loader would.
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CCondition.h"
#include "framework/game/logic/CEvent.h"
#include "framework/game/logic/CLogicPointer.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CEntryAllocator.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/CTransformTransition.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <initializer_list>
#include <memory>
#include <string>

// The controller pointer and the service trace are global. Building a second world points the one
// at the new controller and clears the other, and destroying a world sets the pointer to null even
// while another world is alive.
class SceneWorld {
public:
    explicit SceneWorld(std::unique_ptr<QVGame::CGameDescription> description = nullptr)
        : controller(std::move(description), nullptr)
    {
        // The controller is set before the container is created and removed after it is destroyed,
        // so it is available during the container's whole life.
        QVGame::SetController(&controller);
        container = std::make_unique<QVGame::CGameContainer>(L"ChapterSE", 1);
        // Cleared last, so that calls made while the world was being built do not count in a test.
        QVGame::GetServiceTrace().Clear();
    }
    ~SceneWorld()
    {
        // The container goes first, while the controller can still be reached. The global pointer
        // is then cleared because the controller member is about to die.
        container.reset();
        QVGame::SetController(nullptr);
    }

    QVGame::CSceneDatabase *db() const { return container->GetDatabase(); }
    QVGame::CEntryAllocator *allocator() const { return db()->GetAllocator(); }

    QVGame::CScene *TopScene(const std::wstring &name)
    {
        // Scenes are created here and handed to the allocator with Add, while the other entries
        // come from its New functions.
        auto *scene = allocator()->Add(new QVGame::CScene(name, nullptr, db()));
        db()->AddTopScene(scene);
        return scene;
    }
    QVGame::CScene *SubScene(QVGame::CScene *parent, const std::wstring &name)
    {
        auto *scene = allocator()->Add(new QVGame::CScene(name, parent, db()));
        // The link is made from both sides: the constructor tells the scene its parent, and this
        // call tells the parent about the scene.
        parent->AddSubScene(scene);
        return scene;
    }
    QVGame::CObject *Object(QVGame::CScene *scene, const std::wstring &name)
    {
        // Callers pass the short name. It is resolved against the parent, so "left" in scene S is
        // later found as S.left.
        auto *object = allocator()->NewObject(QVGame::ResolveEntryName(scene, name, 1), scene);
        scene->AddObject(object);
        return object;
    }
    QVGame::CObject *Child(QVGame::CObject *parent, const std::wstring &name)
    {
        auto *object = allocator()->NewObject(QVGame::ResolveEntryName(parent, name, 1), parent);
        parent->AddChild(object);
        return object;
    }
    // An enabled state with the given attributes; the first state becomes current.
    QVGame::CObjectState *State(QVGame::CObject *object, const std::wstring &name)
    {
        return State(object, name, Enabled(0, 0));
    }
    QVGame::CObjectState *State(QVGame::CObject *object, const std::wstring &name,
                                const QVGame::CObjectStateAttributes &attributes)
    {
        auto *state = allocator()->New<QVGame::CObjectState>(QVGame::ResolveEntryName(object, name, 2), object);
        state->Init(attributes);
        object->AddState(state);
        // FinishLoad is what makes a state current, so it runs for an object's first state and is
        // skipped once there is a current one. It has to come after AddState.
        if (!object->GetCurrentState())
            object->FinishLoad(L"", L"", L"");
        return state;
    }
    // Static, so a test can take these attributes without a world, change them and pass them to
    // State. Enabled is set explicitly because a state element without that attribute reads as
    // disabled.
    static QVGame::CObjectStateAttributes Enabled(int width = 0, int height = 0)
    {
        QVGame::CObjectStateAttributes attributes;
        attributes.enabled = true;
        attributes.width = width;
        attributes.height = height;
        return attributes;
    }
    QVGame::CAction *Action(QVGame::CObject *object, const std::wstring &name)
    {
        auto *action = allocator()->New<QVGame::CAction>(QVGame::ResolveEntryName(object, name, 2), object);
        object->AddAction(action);
        return action;
    }
    // An action that stays running (it holds an operation that waits).
    QVGame::CAction *WaitingAction(QVGame::CObject *object, const std::wstring &name)
    {
        QVGame::CAction *action = Action(object, name);
        auto *pause = allocator()->New<QVGame::COperation>(L"Pause", action);
        pause->kind = QVGame::kOperationPause;
        // The kind and both times are set before the operation is added, so the action never holds
        // a half-prepared one. 1000 ms is a hundred ticks of 10 ms.
        pause->time = pause->duration = 1000;
        action->AddOperation(pause);
        return action;
    }
    QVGame::CEvent *Event(QVGame::CObject *object, int kind, std::initializer_list<std::wstring> actions)
    {
        // The path ends in a fixed word, so several events of one object share the same name and
        // cannot be told apart by it.
        auto *event = allocator()->NewEvent(object->GetPathText() + L".event", object);
        event->kind = kind;
        // Actions are held as named pointers into the database and not as CAction pointers. The
        // short name is resolved from the event, which must therefore exist first.
        for (const std::wstring &action : actions)
            event->AddAction(std::make_unique<QVGame::CLogicPointer>(QVGame::ResolveEntryName(event, action, 2),
                                                                      QVGame::kLookupAction, db()));
        object->AddEvent(event);
        return event;
    }
    QVGame::CVariable *Variable(QVGame::CObject *object, const std::wstring &name, const std::wstring &value)
    {
        auto *variable = allocator()->NewVariable(QVGame::ResolveEntryName(object, name, 2), object);
        // Assign takes text and settles the type: the script tests read "0" back as an integer and
        // "a" as text.
        variable->Assign(value);
        object->AddVariable(variable);
        return variable;
    }
    // A leaf condition as the loader builds it from an element seen from the context.
    QVGame::CCondition *Leaf(QVGame::CEntryBase *context, const std::wstring &op, const std::wstring &arg1,
                             const std::wstring &arg2)
    {
        // The condition has no parent here. It may stand alone or be handed to Logical as a child.
        auto *condition = allocator()->New<QVGame::CCondition>(op, nullptr);
        const int code = QVGame::ParseConditionOperator(op);
        // The operands depend on the operator and on the context that names are seen from, so the
        // code is parsed first and the resolved texts and scope are passed to Setup together.
        const QVGame::ResolvedOperands operands = QVGame::ResolveConditionOperands(context, code, arg1, arg2);
        condition->Setup(operands.text1, operands.text2, code, operands.scope);
        return condition;
    }
    QVGame::CCondition *Logical(const std::wstring &op, std::initializer_list<QVGame::CCondition *> children)
    {
        auto *condition = allocator()->New<QVGame::CCondition>(op, nullptr);
        // A logical node compares nothing itself: its operands are empty, its scope says so, and
        // its result rests on the children added below.
        condition->Setup(L"", L"", QVGame::ParseConditionOperator(op), QVGame::kScopeLogical);
        for (QVGame::CCondition *child : children)
            condition->AddChild(child);
        return condition;
    }
    // Puts the scene on top of the play screen and enters it at once (no transition).
    void Enter(QVGame::CScene *scene)
    {
        // A duration of 0 makes the change immediate. The same object serves both directions and
        // lives only until this function returns.
        const QVGame::CTransformTransition none(QVGame::CTransformParams(), QVGame::CTransformParams(), 0);
        container->ChangeScene(scene->GetName(), &none, &none, nullptr);
    }

    // A reference to the live trace: later calls add to it, and building another world empties it.
    const std::deque<std::wstring> &Trace() const { return QVGame::GetServiceTrace().Lines(); }

    // Declared before the container, so it is constructed earlier and destroyed later than the
    // container that relies on it.
    QVGame::CController controller;
    std::unique_ptr<QVGame::CGameContainer> container;
};
