#include "platform/d3d/renderer_option.h"
#include "platform/d3d/runtime_loader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform::d3d;

namespace {

bool direct3D9Offered()
{
    LoadedLibrary *library = LoadLibraryW(L"d3d9.dll");
    const bool offered = library && GetProcAddress(library, "Direct3DCreate9");
    FreeLibrary(library);
    return offered;
}

} // namespace

TEST(RendererOption, TakesTheOptionOutAndOffersOnlyWhatWasAskedFor)
{
    const struct {
        std::vector<std::string> arguments;
        bool accepted;
        std::vector<std::string> left;
        bool offersDirect3D9;
    } cases[] = {
        {{"game"}, true, {"game"}, false},
        {{"game", "--scene", "S_1", "--renderer", "d3d9", "out"}, true, {"game", "--scene", "S_1", "out"}, true},
        {{"game", "--renderer", "d3d9", "--renderer", "gl"}, true, {"game"}, false},
        {{"game", "--renderer", "d3d8"}, true, {"game"}, false},
        {{"game", "--renderer", "nonsense"}, false, {}, false},
        {{"game", "--renderer"}, false, {}, false},
    };
    for (const auto &c : cases) {
        withdrawDirect3D();
        std::vector<std::string> storage = c.arguments;
        std::vector<char *> argv;
        for (std::string &argument : storage)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(storage.size());
        const std::string shown = c.arguments.back();
        ASSERT_EQ(takeRendererOption(argc, argv.data()), c.accepted) << shown;
        EXPECT_EQ(direct3D9Offered(), c.offersDirect3D9) << shown;
        if (!c.accepted)
            continue;
        EXPECT_EQ(std::vector<std::string>(argv.begin(), argv.begin() + argc), c.left) << shown;
        EXPECT_EQ(argv[argc], nullptr) << shown;
    }
    withdrawDirect3D();
}
