// The scene graph over arbitrary bytes: the input is scene_graph.xml. Scenes
// A and B exist with objects that the file may name; every scene the file
// names is asked for routes to every other (up to a bound) and for its ways
// out. A broken file gives empty answers, never a crash or a hang.
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CEntryAllocator.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/CSceneGraph.h"
#include "platform/fs/PathResolver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

using namespace QVGame;

namespace {

// Holds a controller without a description or factory and a container whose scenes are built in
// code, so that only scene_graph.xml varies between inputs.
struct World {
    World() : controller(nullptr, nullptr)
    {
        // The controller is registered before the container is built, so it is already current
        // while the container and its scenes are made.
        SetController(&controller);
        container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
        CSceneDatabase *db = container->GetDatabase();
        CEntryAllocator *allocator = db->GetAllocator();
        for (const wchar_t *sceneName : {L"A", L"B"}) {
            auto *scene = allocator->Add(new CScene(sceneName, nullptr, db));
            db->AddTopScene(scene);
            for (const wchar_t *objectName : {L"o1", L"o2"}) {
                // The names come out as A.o1, A.o2, B.o1 and B.o2, and each state adds ".on", as
                // in A.o1.on.
                CObject *object = allocator->NewObject(std::wstring(sceneName) + L"." + objectName, scene);
                scene->AddObject(object);
                auto *state = allocator->New<CObjectState>(object->GetPathText() + L".on", object);
                CObjectStateAttributes attributes;
                // In both scenes o1 has its state enabled and o2 has it disabled, so the file can
                // name an object of either sort.
                attributes.enabled = std::wstring(objectName) == L"o1";
                state->Init(attributes);
                object->AddState(state);
                object->FinishLoad(L"", L"", L"");
            }
        }
    }

    // Members are destroyed in reverse order, so the container goes before the controller declared
    // above it.
    CController controller;
    std::unique_ptr<CGameContainer> container;
};

std::wstring WriteScratch(const uint8_t *data, size_t size)
{
    // The folder is made and added as a data root once; adding it on each call would lengthen the
    // root list with every input.
    static const std::string folder = [] {
        char name[] = "/tmp/fuzz-scene-graph-XXXXXX";
        if (!mkdtemp(name))
            abort();
        platform::fs::dataPathResolver().addRoot(name);
        return std::string(name);
    }();
    const std::string path = folder + "/scene_graph.xml";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char *>(data), size);
    return QVCommon::StringToWString(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One world serves all inputs. The scenes stay as they are, and only the graph is loaded
    // again.
    static World world;
    CSceneGraph &graph = *world.container->GetDatabase()->GetSceneGraph();
    graph.LoadFile(WriteScratch(data, size));
    std::set<std::wstring> names = {L"A", L"B", L""};
    for (const auto &transition : graph.GetTransitions()) {
        // The limit is tested before two names go in, so a set of 11 can grow to 13. That bounds
        // the loops below at 169 pairs.
        if (names.size() >= 12)
            break;
        names.insert(transition->source->name);
        names.insert(transition->destination->name);
    }
    for (const std::wstring &from : names) {
        world.container->GetDatabase()->GetReachableScenes(from);
        for (const std::wstring &to : names) {
            // Starting at -1 exposes a call that leaves the count unset. The count must be zero or
            // more even for names with no route between them, and a route from a scene to itself
            // must be 0 steps with an empty next step.
            int steps = -1;
            const std::wstring step = graph.GetNextStep(from, to, to, &steps);
            if (steps < 0 || (from == to && (steps != 0 || !step.empty())))
                abort();
        }
    }
    return 0;
}
