// Scene objects in one run each, against the plain work they stand for:
//
// Drawing: 200 object states through CObject::Draw against the same picture
// drawn by the drawing context through the same transforms (1.3 or less). It
// uses the sample game's pictures, so it runs in the game folder.
//
// Hit tests: 200 object states, each two objects deep, tested at one pointer
// position, with their cached inverse transforms against rebuilding the
// transform chain for every test (the cache should be 3x faster or more).
//
// Conditions: 200 conditions comparing a variable with a constant, resolved
// once through the scene database, against comparing the same two values of
// each in place (3x or less).
#include "bench/sample_gl_stage.h"
#include "engine/core/factory.h"
#include "engine/window/KWindow.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/FontManager.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/logic/CCondition.h"
#include "framework/game/logic/CLogicPointer.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CEntryAllocator.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace QVGame;

namespace {

constexpr int kObjects = 200;

// A scene of 200 objects, each holding a child that holds the tested state.
class ObjectScene {
public:
    ObjectScene() : m_controller(nullptr, nullptr)
    {
        SetController(&m_controller);
        m_container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
        CSceneDatabase *db = m_container->GetDatabase();
        CEntryAllocator *allocator = db->GetAllocator();
        m_scene = allocator->Add(new CScene(L"S", nullptr, db));
        db->AddTopScene(m_scene);
        for (int i = 0; i < kObjects; ++i) {
            const std::wstring name = L"o" + std::to_wstring(i);
            CObject *outer = allocator->NewObject(L"S." + name, m_scene);
            m_scene->AddObject(outer);
            CObjectState *outerState = AddState(outer, name + L"state", i * 3.0f, 20.0f, 0.0f);
            outerState->SetScale(1.5f, 1.5f);
            CObject *inner = allocator->NewObject(L"S." + name + L"in", outer);
            outer->AddChild(inner);
            m_states.push_back(AddState(inner, name + L"inner", 5.0f, 5.0f, 10.0f));
            CVariable *variable = allocator->NewVariable(L"S." + name + L".value", outer);
            variable->Assign(std::to_wstring(i % 7));
            outer->AddVariable(variable);
            m_variables.push_back(variable);
            auto *condition = allocator->New<CCondition>(L"eq", nullptr);
            const ResolvedOperands operands = ResolveConditionOperands(variable, kOpEq, L"value", L"$int_5");
            condition->Setup(operands.text1, operands.text2, kOpEq, operands.scope);
            m_conditions.push_back(condition);
            m_constants.push_back(static_cast<CLogicConstant *>(condition->GetOperand2())->GetVariable());
        }
    }
    ~ObjectScene()
    {
        m_container.reset();
        SetController(nullptr);
    }

    int HitAll(bool rebuild)
    {
        int hits = 0;
        for (CObjectState *state : m_states) {
            if (rebuild)
                state->Update(CObjectState::kHitCacheLifetime + 1);
            hits += state->HitTest(400, 40, true) ? 1 : 0;
        }
        return hits;
    }

    int EvaluateAll()
    {
        int holding = 0;
        for (CCondition *condition : m_conditions)
            holding += condition->Evaluate() ? 1 : 0;
        return holding;
    }

    // The same two values of each condition, compared in place.
    int CompareAll()
    {
        int holding = 0;
        for (size_t i = 0; i < m_variables.size(); ++i) {
            const CVariable *value = m_variables[i], *constant = m_constants[i];
            holding += value->type == constant->type && value->intValue == constant->intValue ? 1 : 0;
        }
        return holding;
    }

private:
    CObjectState *AddState(CObject *object, const std::wstring &name, float x, float y, float angle)
    {
        auto *state = m_container->GetDatabase()->GetAllocator()->New<CObjectState>(object->GetPathText() + L"." + name,
                                                                                   object);
        CObjectStateAttributes attributes;
        attributes.enabled = true;
        attributes.width = 40;
        attributes.height = 30;
        attributes.transform.x = x;
        attributes.transform.y = y;
        attributes.transform.angle = angle;
        state->Init(attributes);
        object->AddState(state);
        object->FinishLoad(L"", L"", L"");
        return state;
    }

    CController m_controller;
    std::unique_ptr<CGameContainer> m_container;
    CScene *m_scene = nullptr;
    std::vector<CObjectState *> m_states;
    std::vector<CVariable *> m_variables;
    std::vector<CVariable *> m_constants;
    std::vector<CCondition *> m_conditions;
};

using bench::kScreenHeight;
using bench::kScreenWidth;
const wchar_t *const kPicture = L"IMAGE_S01_BARN_LAMP";

// A window with the sample game's resources, and 200 objects showing one picture.
class DrawStage {
public:
    DrawStage()
    {
        CEntryAllocator *allocator = m_stage.container()->GetDatabase()->GetAllocator();
        auto *scene = allocator->Add(new CScene(L"S", nullptr, m_stage.container()->GetDatabase()));
        for (int i = 0; i < kObjects; ++i) {
            CObject *object = allocator->NewObject(L"S.o" + std::to_wstring(i), scene);
            scene->AddObject(object);
            auto *state = allocator->New<CObjectState>(object->GetPathText() + L".idle", object);
            CObjectStateAttributes attributes;
            attributes.image = kPicture;
            attributes.transform.x = static_cast<float>((i * 97) % (kScreenWidth - 120));
            attributes.transform.y = static_cast<float>((i * 53) % (kScreenHeight - 160));
            state->Init(attributes);
            object->AddState(state);
            object->FinishLoad(L"", L"", L"");
            state->LoadResources();
            m_objects.push_back(object);
            // The same draw by hand: the picture centred on its half size, then placed.
            QVCommon::QvTransform placed;
            placed.Translate(60, 80);
            placed.Translate(attributes.transform.x, attributes.transform.y);
            m_transforms.push_back(placed);
        }
        m_picture = m_stage.sprites().GetImageSprite(kPicture, true, true);
    }
    bool ready() { return m_stage.ready() && m_picture && m_picture->IsReady(); }

    int DrawObjects()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        for (CObject *object : m_objects)
            object->Draw(m_stage.graphics());
        glFinish();
        return 0;
    }
    int DrawPictures()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        QVCommon::CImageBase *image = m_picture->GetImage();
        for (QVCommon::QvTransform &transform : m_transforms)
            m_stage.graphics()->DrawImageTransformedWhole(image, &transform, 0, 0);
        glFinish();
        return 0;
    }

private:
    bench::SampleGLStage m_stage;
    std::vector<CObject *> m_objects;
    std::vector<QVCommon::QvTransform> m_transforms;
    QVCommon::CSpriteImage *m_picture = nullptr;
};

template <typename Measured, typename Plain>
void CompareInOneRun(benchmark::State &state, Measured measured, Plain plain, const char *measuredName,
                     const char *plainName)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration measuredTime{}, plainTime{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(measured());
        const Clock::time_point middle = Clock::now();
        benchmark::DoNotOptimize(plain());
        measuredTime += middle - start;
        plainTime += Clock::now() - middle;
    }
    const double runs = static_cast<double>(state.iterations());
    const double measuredUs = std::chrono::duration<double, std::micro>(measuredTime).count() / runs;
    const double plainUs = std::chrono::duration<double, std::micro>(plainTime).count() / runs;
    state.counters[measuredName] = measuredUs;
    state.counters[plainName] = plainUs;
    state.counters["ratio"] = plainUs > 0 ? measuredUs / plainUs : 0;
}

// ratio = objects drawing / the same pictures drawn by hand: 1.3 or less.
void BM_ObjectDrawRatio(benchmark::State &state)
{
    DrawStage stage;
    if (!stage.ready())
        return state.SkipWithError("no OpenGL window or sample picture");
    stage.DrawObjects();
    stage.DrawPictures();
    CompareInOneRun(
        state, [&] { return stage.DrawObjects(); }, [&] { return stage.DrawPictures(); }, "objects_us", "graphics_us");
}
BENCHMARK(BM_ObjectDrawRatio)->Unit(benchmark::kMillisecond);

// ratio = rebuilding time / cached time: 3 or more.
void BM_HitTestCacheRatio(benchmark::State &state)
{
    ObjectScene scene;
    CompareInOneRun(
        state, [&] { return scene.HitAll(true); }, [&] { return scene.HitAll(false); }, "rebuild_us", "cached_us");
}
BENCHMARK(BM_HitTestCacheRatio)->Unit(benchmark::kMicrosecond);

// ratio = resolved conditions / direct comparisons: 3 or less.
void BM_ConditionRatio(benchmark::State &state)
{
    ObjectScene scene;
    CompareInOneRun(
        state, [&] { return scene.EvaluateAll(); }, [&] { return scene.CompareAll(); }, "conditions_us", "direct_us");
}
BENCHMARK(BM_ConditionRatio)->Unit(benchmark::kMicrosecond);

} // namespace
