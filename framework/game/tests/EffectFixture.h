#pragma once
// A scene world for effect tests: effects made on states of a scene as the
// loader makes them (arguments typed as scene files give them), and an
// application object at a chosen performance level.
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/game/effects/CEffectLogicBase.h"
#include "framework/game/effects/effect_kinds.h"
#include "framework/game/tests/SceneWorld.h"

#include <initializer_list>
#include <memory>
#include <string>

class AppAtPerformanceLevel : public QVCommon::QvAppBaseDidor {
public:
    explicit AppAtPerformanceLevel(int level) { m_performanceLevel = level; }
};

class EffectWorld : public SceneWorld {
public:
    using SceneWorld::SceneWorld;

    // An effect of the class on the state with the arguments, registered with
    // its scene as the loader registers it.
    template <typename Effect>
    Effect *MakeEffect(QVGame::CObjectState *state, std::initializer_list<std::wstring> values, int kind = 0)
    {
        auto *effect = allocator()->Add(new Effect(L"effect", state, db()));
        effect->kind = kind;
        int index = 0;
        for (const std::wstring &value : values) {
            QVGame::CVariable *argument = allocator()->NewVariable(L"a" + std::to_wstring(index++), state);
            QVGame::AssignEffectArgument(*argument, value);
            effect->AddArgument(argument);
        }
        if (state)
            state->AddEffect(effect);
        return effect;
    }
};
