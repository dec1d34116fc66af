/*
 * Puts the Direct3D 9 and Direct3D 8 pixel shader classes through the same tests, then checks
 * handle deletion for Direct3D 8 alone. A small struct for each renderer names its types and log
 * prefix, and the typed fixture draws on it, so the shared test bodies name no renderer. The
 * fixture makes a scripted device current and a temporary folder the working folder; tests load
 * files from there and compare recorded calls, live objects and log lines. Both settings are
 * shared by the process and are undone in TearDown.
 */
#include "engine/window/d3d/KPixelShaderD3D.h"
#include "engine/window/d3d/KPixelShaderD3D9.h"

#include "LogCapture.h"
#include "platform/d3d/scripted_d3d8.h"
#include "platform/d3d/scripted_d3d9.h"
#include "platform/tests/D3DPresentParameters.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <memory>

using platform::d3d::RecordedCall;
using platform::d3d::ScriptedD3D8;
using platform::d3d::ScriptedD3D9;
using testsupport::writeFile;

namespace {

// The lengths, 49 and 67 bytes, have to stay different: the recorded creations carry only the byte
// count, and the order checks tell the shaders apart by it.
const std::string kValidShader = "!!ARBfp1.0\nMOV result.color, fragment.color;\nEND\n";
const std::string kOtherShader = "!!ARBfp1.0\nTEMP t;\nMOV t, fragment.color;\nMOV result.color, t;\nEND\n";

// The renderer column of every table below: its shader class, the scripted
// runtime that serves it, and its device.
struct Direct3D9Shaders {
    using Shader = KPixelShaderD3D9;
    using Traits = KD3D9Traits;
    using Scripted = ScriptedD3D9;
    using Runtime = IDirect3D9;
    using Device = IDirect3DDevice9;
    using Parameters = D3DPRESENT_PARAMETERS;
    // line() puts this and a colon before the expected text, so it must match the prefix the
    // shader class logs.
    static constexpr const char *kPrefix = "D3D9";
};

// Has to offer the same member names as Direct3D9Shaders, because the fixture uses them for either
// one. A further renderer needs such a struct and an entry in Renderers.
struct Direct3D8Shaders {
    using Shader = KPixelShaderD3D;
    using Traits = KD3D8Traits;
    using Scripted = ScriptedD3D8;
    using Runtime = IDirect3D8;
    using Device = IDirect3DDevice8;
    using Parameters = D3DPRESENT_PARAMETERS8;
    static constexpr const char *kPrefix = "D3D8";
};

// A scripted device as the renderer's current device, and a folder of shader files.
template <class Renderer> class PixelShaderD3D : public ::testing::Test {
protected:
    using Shader = typename Renderer::Shader;

    void SetUp() override
    {
        runtime = d3d.createRuntime();
        // The device and parameter types are passed in because the two runtimes use different
        // structures.
        device = windowedScriptedDevice<typename Renderer::Device, typename Renderer::Parameters>(*runtime, 8);
        ASSERT_NE(device, nullptr);
        // Shader objects take no device argument; they use the one set here, so it must be in
        // place before a test loads anything.
        Renderer::Traits::setCurrentDevice(device);
        // Data names are relative to the data folder the engine runs in.
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
    }
    // Leaves the folder before the TempDir member goes away and clears the current device before
    // releasing it. The shaders of the test body are already destroyed, so the final count shows
    // whether their destructors gave everything back.
    void TearDown() override
    {
        std::filesystem::current_path(previousFolder);
        Renderer::Traits::setCurrentDevice(nullptr);
        device->Release();
        runtime->Release();
        EXPECT_EQ(d3d->liveObjects, 0) << "a device shader was not released";
    }
    // The bare name is enough for loadShader because the working folder is the one written to.
    std::string file(const std::string &name, const std::string &bytes)
    {
        writeFile(folder / name, bytes);
        return name;
    }
    // The renderer's own log line for that text.
    static std::string line(const std::string &text) { return std::string(Renderer::kPrefix) + ": " + text; }
    // A device shader is a pointer in Direct3D 9 and a DWORD handle in Direct3D 8. A
    // value-initialized DeviceShader is null or 0 accordingly, so one comparison serves both.
    static bool holdsDeviceShader(const Shader &shader)
    {
        return shader.deviceShader() != typename Shader::DeviceShader{};
    }
    std::vector<RecordedCall> creations() const { return d3d.stateConst().callsNamed("CreatePixelShader"); }

    typename Renderer::Scripted d3d;
    typename Renderer::Runtime *runtime = nullptr;
    typename Renderer::Device *device = nullptr;
    testsupport::TempDir folder;
    std::filesystem::path previousFolder;
};

using Renderers = ::testing::Types<Direct3D9Shaders, Direct3D8Shaders>;
// Each TYPED_TEST below runs once for each struct in Renderers. Its body belongs to a class
// template, which is why fixture members are reached through this-> and fixture types through
// TestFixture.
TYPED_TEST_SUITE(PixelShaderD3D, Renderers);

// First in the suite, which runs in a process of its own: the line is logged once per process.
TYPED_TEST(PixelShaderD3D, LogsSupportOnceAndMakesTheDeviceShader)
{
    LogCapture log;
    typename TestFixture::Shader first;
    typename TestFixture::Shader second;
    ASSERT_TRUE(first.loadShader(this->file("a.bin", kValidShader).c_str()));
    ASSERT_TRUE(second.loadShader(this->file("b.bin", kOtherShader).c_str()));
    EXPECT_TRUE(this->holdsDeviceShader(first));
    EXPECT_TRUE(this->holdsDeviceShader(second));
    EXPECT_NE(first.deviceShader(), second.deviceShader());
    // The text is sought under the renderer's own prefix, so a line from the other renderer would
    // not be counted.
    EXPECT_EQ(log.count(this->line("pixel shaders are supported")), 1);
    EXPECT_EQ(this->creations(),
              (std::vector<RecordedCall>{{"CreatePixelShader", {static_cast<int64_t>(kValidShader.size())}},
                                         {"CreatePixelShader", {static_cast<int64_t>(kOtherShader.size())}}}));

    ASSERT_TRUE(first.loadShader(this->file("a.bin", kValidShader).c_str())) << "a reload replaces the shader";
    // The same count holds for Direct3D 8, so the scripted runtime counts its shader handles as
    // live objects too. An unreleased first load would give five.
    EXPECT_EQ(this->d3d->liveObjects, 4) << "runtime, device, two shaders: nothing left of the first load";
}

// Separates a file that is refused from a shader that is rejected. Empty, oversize and missing
// files make loadShader return false; a readable file returns true and keeps its code even when
// the device will not make a shader of it, so callers learn that from deviceShader().
TYPED_TEST(PixelShaderD3D, RefusesFilesItCannotUse)
{
    // The oversize text comes to 11 + 65536 + 5 = 65552 bytes. Its log line contains the file
    // name, which is built from the case name plus ".bin", so the two must change together. The
    // garbage string needs its explicit length of 17 to keep the bytes after its first zero.
    const struct {
        const char *name;
        std::string bytes;
        bool loaded;
        const char *line;
    } cases[] = {
        {"empty", "", false, nullptr},
        {"oversize", "!!ARBfp1.0\n" + std::string(64 * 1024, '#') + "\nEND\n", false,
         "pixel shader oversize.bin is larger than 65536 bytes, refused, ERROR"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 17), true, "CreatePixelShader returned 0x"},
        {"no header", "MOV result.color, fragment.color;\nEND\n", true, "CreatePixelShader returned 0x"},
        {"no END", "!!ARBfp1.0\nMOV result.color, fragment.color;\n", true, "CreatePixelShader returned 0x"},
    };
    for (const auto &c : cases) {
        LogCapture log;
        // Without this the creations of earlier cases would add up, since all cases share one
        // device.
        this->d3d->calls.clear();
        typename TestFixture::Shader shader;
        EXPECT_EQ(shader.loadShader(this->file(std::string(c.name) + ".bin", c.bytes).c_str()), c.loaded) << c.name;
        EXPECT_FALSE(this->holdsDeviceShader(shader)) << c.name;
        EXPECT_EQ(shader.hasCode(), c.loaded) << c.name;
        if (c.line)
            EXPECT_EQ(log.count(this->line(c.line)), 1) << c.name;
        EXPECT_EQ(this->creations().size(), c.loaded ? 1u : 0u) << c.name << ": the oversize file reaches no device";
    }
    typename TestFixture::Shader missing;
    EXPECT_FALSE(missing.loadShader("missing.bin"));
    EXPECT_FALSE(missing.loadShader(nullptr));
}

// Follows the shaders through the loss of their device objects: release, a remake that fails, a
// remake that works, and a shader freed for good. The unloaded one in the middle must neither stop
// the walk nor cause a creation.
TYPED_TEST(PixelShaderD3D, KeepsCodeAcrossAResetAndRemakesOldestFirst)
{
    using Shader = typename TestFixture::Shader;
    Shader first;
    Shader empty;
    Shader second;
    ASSERT_TRUE(first.loadShader(this->file("a.bin", kValidShader).c_str()));
    ASSERT_TRUE(second.loadShader(this->file("b.bin", kOtherShader).c_str()));
    this->d3d->calls.clear();

    Shader::releaseAllShaders();
    EXPECT_FALSE(this->holdsDeviceShader(first));
    EXPECT_FALSE(this->holdsDeviceShader(second));
    EXPECT_TRUE(first.hasCode());
    EXPECT_EQ(this->d3d->liveObjects, 2) << "only the runtime and the device are left";

    // With each creation failing, a count of two shows that the walk went on to the second shader.
    this->d3d->script.failingCalls = {"CreatePixelShader"};
    {
        LogCapture log;
        Shader::recreateAllShaders();
        EXPECT_EQ(log.count(this->line("CreatePixelShader returned 0x")), 2) << "a failure does not stop the walk";
    }
    this->d3d->script.failingCalls.clear();
    // Removes the failed attempts from the record, so the list compared below holds only the
    // successful walk.
    this->d3d->calls.clear();
    Shader::recreateAllShaders();
    EXPECT_TRUE(this->holdsDeviceShader(first));
    EXPECT_TRUE(this->holdsDeviceShader(second));
    EXPECT_FALSE(this->holdsDeviceShader(empty));
    EXPECT_EQ(this->creations(),
              (std::vector<RecordedCall>{{"CreatePixelShader", {static_cast<int64_t>(kValidShader.size())}},
                                         {"CreatePixelShader", {static_cast<int64_t>(kOtherShader.size())}}}));

    // Freeing discards the code as well as the device shader, whereas a release keeps the code for
    // the next walk.
    second.freeShader();
    EXPECT_FALSE(second.hasCode());
    EXPECT_FALSE(this->holdsDeviceShader(second));
    Shader::releaseAllShaders();
    Shader::recreateAllShaders();
    EXPECT_FALSE(this->holdsDeviceShader(second)) << "a freed shader is not remade";
}

// Direct3D 8 alone: its shaders are handles, deleted through the device of
// the current window, which may have been rebuilt since the handle was made.
using PixelShaderD3D8Handles = PixelShaderD3D<Direct3D8Shaders>;

// Follows one handle through release, remake and destruction, then loads a shader while no device
// is current.
TEST_F(PixelShaderD3D8Handles, DeletesItsHandleThroughTheCurrentDevice)
{
    // Declared outside the block so that it can still be compared after the shader has been
    // destroyed.
    DWORD handle = 0;
    {
        KPixelShaderD3D shader;
        ASSERT_TRUE(shader.loadShader(file("a.bin", kValidShader).c_str()));
        handle = shader.deviceShader();
        ASSERT_NE(handle, 0u);
        d3d->calls.clear();
        KPixelShaderD3D::releaseAllShaders();
        EXPECT_EQ(shader.deviceShader(), 0u);
        // The recorded argument proves that the handle deleted is the one the shader held before
        // the release.
        EXPECT_EQ(d3d->callsNamed("DeletePixelShader"), (std::vector<RecordedCall>{{"DeletePixelShader", {handle}}}));
        KPixelShaderD3D::recreateAllShaders();
        // Read again because the remade shader need not have the old handle.
        handle = shader.deviceShader();
        EXPECT_NE(handle, 0u);
        // Cleared last in the block, so the record afterwards holds only what the destructor did:
        // one deletion.
        d3d->calls.clear();
    }
    EXPECT_EQ(d3d->callNames(), std::vector<std::string>{"DeletePixelShader"}) << "the destructor deletes it";
    EXPECT_EQ(d3d->calls[0].args, std::vector<int64_t>{handle});

    // Without a device the load still succeeds, but the handle stays 0. The fixture keeps its own
    // device pointer, so TearDown can still release the device.
    KD3D8Traits::setCurrentDevice(nullptr);
    KPixelShaderD3D orphan;
    EXPECT_TRUE(orphan.loadShader(file("b.bin", kOtherShader).c_str())) << "read, kept for a later device";
    EXPECT_EQ(orphan.deviceShader(), 0u);
    EXPECT_TRUE(orphan.hasCode());
}

} // namespace
