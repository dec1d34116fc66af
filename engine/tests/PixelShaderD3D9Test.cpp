/*
 * Drives KPixelShaderD3D9 against a scripted Direct3D 9 runtime. The fixture makes a scripted
 * device current and moves the process into a temporary folder; each test writes shader files
 * there, loads them by relative name and compares the recorded device calls, the live object count
 * and the captured log with what it expects. The current device and the working folder belong to
 * the whole process, so TearDown puts both back before it releases the device.
 */
#include "engine/window/d3d/KPixelShaderD3D9.h"

#include "LogCapture.h"
#include "platform/d3d/scripted_d3d9.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <memory>

using platform::d3d::RecordedCall;
using platform::d3d::ScriptedD3D9;
using testsupport::writeFile;

namespace {

// The two programs differ in length, 49 and 67 bytes. CreatePixelShader is recorded with the byte
// count, so the count tells which shader was made and in what order.
const std::string kValidShader = "!!ARBfp1.0\nMOV result.color, fragment.color;\nEND\n";
const std::string kOtherShader = "!!ARBfp1.0\nTEMP t;\nMOV t, fragment.color;\nMOV result.color, t;\nEND\n";

// A scripted device as the current Direct3D 9 device, and a folder of shader files.
class PixelShaderD3D9 : public ::testing::Test {
protected:
    void SetUp() override
    {
        runtime = d3d.createRuntime();
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 8;
        parameters.BackBufferHeight = 8;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.Windowed = 1;
        ASSERT_EQ(runtime->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                        D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device),
                  D3D_OK);
        // The shaders are built without a device argument and find theirs through this setting, so
        // it has to come before the first load.
        KD3D9Traits::setCurrentDevice(device);
        // Data names are relative to the data folder the engine runs in.
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
    }
    // The folder is left before the TempDir member is destroyed, and the current device is cleared
    // before its release so that no stale pointer remains. Shaders local to a test are gone by
    // now, so after the two releases a live object can only be one that a shader failed to give
    // back.
    void TearDown() override
    {
        std::filesystem::current_path(previousFolder);
        KD3D9Traits::setCurrentDevice(nullptr);
        device->Release();
        runtime->Release();
        EXPECT_EQ(d3d->liveObjects, 0) << "a device shader was not released";
    }
    // Returns the bare name, which works as a path because the folder is the working folder.
    // Callers take c_str() of the returned temporary within the same expression, where it is still
    // alive.
    std::string file(const std::string &name, const std::string &bytes)
    {
        writeFile(folder / name, bytes);
        return name;
    }
    std::vector<RecordedCall> creations() const { return d3d.stateConst().callsNamed("CreatePixelShader"); }

    ScriptedD3D9 d3d;
    IDirect3D9 *runtime = nullptr;
    IDirect3DDevice9 *device = nullptr;
    testsupport::TempDir folder;
    std::filesystem::path previousFolder;
};

// First in the suite, which runs in a process of its own: the line is logged once per process.
TEST_F(PixelShaderD3D9, LogsSupportOnceAndMakesTheDeviceShader)
{
    // Capturing starts before either shader exists, so the line cannot be written unseen.
    LogCapture log;
    KPixelShaderD3D9 first;
    KPixelShaderD3D9 second;
    ASSERT_TRUE(first.loadShader(file("a.bin", kValidShader).c_str()));
    ASSERT_TRUE(second.loadShader(file("b.bin", kOtherShader).c_str()));
    EXPECT_NE(first.deviceShader(), nullptr);
    EXPECT_NE(second.deviceShader(), nullptr);
    EXPECT_EQ(log.count("D3D9: pixel shaders are supported"), 1);
    EXPECT_EQ(creations(), (std::vector<RecordedCall>{{"CreatePixelShader", {static_cast<int64_t>(kValidShader.size())}},
                                                      {"CreatePixelShader", {static_cast<int64_t>(kOtherShader.size())}}}));

    ASSERT_TRUE(first.loadShader(file("a.bin", kValidShader).c_str())) << "a reload replaces the shader";
    // A first load that was not released would make the count five.
    EXPECT_EQ(d3d->liveObjects, 4) << "runtime, device, two shaders: nothing left of the first load";
}

// A true result from loadShader means only that the bytes were read and kept. The last three cases
// load, yet the device rejects them and deviceShader() stays null; the empty and oversize files
// are refused before any device call and leave no code.
TEST_F(PixelShaderD3D9, RefusesFilesItCannotUse)
{
    // The oversize text has 11 + 65536 + 5 = 65552 bytes, 16 above the limit. The garbage string
    // is given its length of 17 because it holds zero bytes; without it the string would end after
    // eight.
    const struct {
        const char *name;
        std::string bytes;
        bool loaded;
        const char *line;
    } cases[] = {
        {"empty", "", false, nullptr},
        {"oversize", "!!ARBfp1.0\n" + std::string(64 * 1024, '#') + "\nEND\n", false, "larger than 65536 bytes"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 17), true, "CreatePixelShader returned 0x"},
        {"no header", "MOV result.color, fragment.color;\nEND\n", true, "CreatePixelShader returned 0x"},
        {"no END", "!!ARBfp1.0\nMOV result.color, fragment.color;\n", true, "CreatePixelShader returned 0x"},
    };
    for (const auto &c : cases) {
        LogCapture log;
        // The device serves all the cases, so calls left from the previous one would spoil the
        // count below.
        d3d->calls.clear();
        KPixelShaderD3D9 shader;
        EXPECT_EQ(shader.loadShader(file(std::string(c.name) + ".bin", c.bytes).c_str()), c.loaded) << c.name;
        EXPECT_EQ(shader.deviceShader(), nullptr) << c.name;
        EXPECT_EQ(shader.hasCode(), c.loaded) << c.name;
        if (c.line)
            EXPECT_EQ(log.count(c.line), 1) << c.name;
        EXPECT_EQ(creations().size(), c.loaded ? 1u : 0u) << c.name << ": the oversize file reaches no device";
    }
    KPixelShaderD3D9 missing;
    EXPECT_FALSE(missing.loadShader("missing.bin"));
    EXPECT_FALSE(missing.loadShader(nullptr));
}

// The static calls reach all shaders of the class. The one named empty never gets code and stands
// between the other two, which shows that the walk passes over it without a creation.
TEST_F(PixelShaderD3D9, KeepsCodeAcrossAResetAndRemakesOldestFirst)
{
    KPixelShaderD3D9 first;
    KPixelShaderD3D9 empty;
    KPixelShaderD3D9 second;
    ASSERT_TRUE(first.loadShader(file("a.bin", kValidShader).c_str()));
    ASSERT_TRUE(second.loadShader(file("b.bin", kOtherShader).c_str()));
    d3d->calls.clear();

    KPixelShaderD3D9::releaseAllShaders();
    EXPECT_EQ(first.deviceShader(), nullptr);
    EXPECT_EQ(second.deviceShader(), nullptr);
    EXPECT_TRUE(first.hasCode());
    EXPECT_EQ(d3d->liveObjects, 2) << "only the runtime and the device are left";

    // Both creations fail, so two log lines prove that the second shader was tried after the first
    // had failed.
    d3d->script.failingCalls = {"CreatePixelShader"};
    {
        LogCapture log;
        KPixelShaderD3D9::recreateAllShaders();
        EXPECT_EQ(log.count("D3D9: CreatePixelShader returned 0x"), 2) << "a failure does not stop the walk";
    }
    d3d->script.failingCalls.clear();
    d3d->calls.clear();
    // This succeeds only if the code outlived the failed attempt as well as the release.
    KPixelShaderD3D9::recreateAllShaders();
    EXPECT_NE(first.deviceShader(), nullptr);
    EXPECT_NE(second.deviceShader(), nullptr);
    EXPECT_EQ(empty.deviceShader(), nullptr);
    EXPECT_EQ(creations(), (std::vector<RecordedCall>{{"CreatePixelShader", {static_cast<int64_t>(kValidShader.size())}},
                                                      {"CreatePixelShader", {static_cast<int64_t>(kOtherShader.size())}}}));

    // Unlike releaseAllShaders, this drops the code too, so the later walk has nothing to remake
    // the shader from.
    second.freeShader();
    EXPECT_FALSE(second.hasCode());
    EXPECT_EQ(second.deviceShader(), nullptr);
    KPixelShaderD3D9::releaseAllShaders();
    KPixelShaderD3D9::recreateAllShaders();
    EXPECT_EQ(second.deviceShader(), nullptr) << "a freed shader is not remade";
}

} // namespace
