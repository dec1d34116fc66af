/*
 * Checks that takeRendererOption strips the renderer option from a command line and that its
 * choice decides which Direct3D libraries the loader hands out. The offer is state that outlives a
 * call, so each case starts from withdrawDirect3D, and the test ends with it too.
 */
#include "platform/d3d/renderer_option.h"
#include "platform/d3d/runtime_loader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform::d3d;

namespace {

// Counts a library as offered only when it loads and also yields the entry point.
bool libraryOffered(const wchar_t *name, const char *entryPoint)
{
    LoadedLibrary *library = LoadLibraryW(name);
    const bool offered = library && GetProcAddress(library, entryPoint);
    FreeLibrary(library);
    return offered;
}

} // namespace

// The last of several renderer options wins: d3d9 followed by gl offers neither library, and d3d8
// followed by d3d9 offers only Direct3D 9.
TEST(RendererOption, TakesTheOptionOutAndOffersOnlyWhatWasAskedFor)
{
    const struct {
        std::vector<std::string> arguments;
        bool accepted;
        std::vector<std::string> left;
        bool offersDirect3D9;
        bool offersDirect3D8;
    } cases[] = {
        {{"game"}, true, {"game"}, false, false},
        {{"game", "--scene", "S_1", "--renderer", "d3d9", "out"}, true, {"game", "--scene", "S_1", "out"}, true, false},
        {{"game", "--renderer", "d3d9", "--renderer", "gl"}, true, {"game"}, false, false},
        {{"game", "--renderer", "d3d8"}, true, {"game"}, false, true},
        {{"game", "--renderer", "d3d8", "--renderer", "d3d9"}, true, {"game"}, true, false},
        {{"game", "--renderer", "nonsense"}, false, {}, false, false},
        {{"game", "--renderer"}, false, {}, false, false},
    };
    for (const auto &c : cases) {
        withdrawDirect3D();
        std::vector<std::string> storage = c.arguments;
        std::vector<char *> argv;
        for (std::string &argument : storage)
            argv.push_back(argument.data());
        // argv ends in a null pointer as in main. Taking two of six arguments out must leave argc
        // at 4 and argv[4] null.
        argv.push_back(nullptr);
        int argc = static_cast<int>(storage.size());
        const std::string shown = c.arguments.back();
        ASSERT_EQ(takeRendererOption(argc, argv.data()), c.accepted) << shown;
        EXPECT_EQ(libraryOffered(L"d3d9.dll", "Direct3DCreate9"), c.offersDirect3D9) << shown;
        EXPECT_EQ(libraryOffered(L"d3d8.dll", "Direct3DCreate8"), c.offersDirect3D8) << shown;
        // After a refusal only the two offers are checked, not what became of the arguments.
        if (!c.accepted)
            continue;
        EXPECT_EQ(std::vector<std::string>(argv.begin(), argv.begin() + argc), c.left) << shown;
        EXPECT_EQ(argv[argc], nullptr) << shown;
    }
    withdrawDirect3D();
}
