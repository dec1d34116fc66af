#pragma once
// A Direct3D 9 runtime and device without GL, for tests. The test chooses what
// the adapter reports (caps, formats, display mode, adapter text) and how it
// fails (lost for a while or for ever, failing Resets, out of video memory at
// the Nth allocation or beyond a budget, any named call failing); the device
// records every call in order, keeps the pixels of its textures and back
// buffer, and keeps a copy of every drawn vertex stream, so that tests compare
// protocols and results.
#include "platform/d3d/d3d9.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform::d3d {

// One call as the device saw it: objects are given by their id (0 for none),
// floats by their value truncated toward zero.
struct RecordedCall {
    std::string name;
    std::vector<int64_t> args;
    bool operator==(const RecordedCall &) const = default;
};
std::string describe(const RecordedCall &call);

// The id a scripted surface, texture or vertex buffer records under; 0 for any other object.
int64_t scriptedObjectId(IUnknown *object);

struct ScriptedDraw {
    D3DPRIMITIVETYPE type;
    UINT primitiveCount;
    DWORD fvf;
    int textureId;
    std::vector<uint8_t> vertices;
};

struct ScriptedD3D9Script {
    D3DDISPLAYMODE displayMode{1366, 768, 60, D3DFMT_X8R8G8B8};
    D3DCAPS9 caps{0, 2048, 2048, 1, 8, 0x200};
    std::string adapterDescription = "Scripted adapter";
    std::string driver = "scripted.drv";
    DWORD vendorId = 0x10DE;
    DWORD deviceId = 0x0042;
    DWORD subSysId = 0x12345678;
    UINT availableTextureMemory = 256u << 20;
    // CheckDeviceFormat refuses these (usage, format) pairs for any resource type.
    std::set<std::pair<DWORD, D3DFORMAT>> unsupportedFormats;
    // CheckDepthStencilMatch refuses these depth formats.
    std::set<D3DFORMAT> unmatchedDepthFormats;
    // Calls that fail with D3DERR_NOTAVAILABLE, by name: any runtime or device
    // call, "LoadLibraryW", "GetProcAddress" and "Direct3DCreate9" for the
    // loader, and "CreateDevice/hardware" for creation with hardware vertex
    // processing only.
    std::set<std::string> failingCalls;
    // The allocation of video memory with this number (from 1) and every later
    // one fail with D3DERR_OUTOFVIDEOMEMORY; 0: none.
    int outOfMemoryFromAllocation = 0;
    // Video memory the device's objects may take, in bytes; 0: no budget.
    size_t videoMemoryBudget = 0;
    // The next so many Resets fail.
    int failingResets = 0;
};

struct ScriptedD3D9State {
    ScriptedD3D9Script script;
    std::vector<RecordedCall> calls;
    std::vector<ScriptedDraw> draws;
    // Ids of objects: 1 is the back buffer, 2 the automatic depth buffer.
    int nextId = 3;
    int allocations = 0;
    size_t videoBytes = 0;
    int liveDefaultPoolObjects = 0;
    int heldSurfaceReferences = 0;
    int liveObjects = 0;
    // TestCooperativeLevel answers D3DERR_DEVICELOST so many more times (-1:
    // for ever), then D3DERR_DEVICENOTRESET until a Reset succeeds.
    int lostAnswers = 0;
    bool needsReset = false;
    std::map<D3DRENDERSTATETYPE, DWORD> renderStates;
    std::map<std::pair<DWORD, D3DTEXTURESTAGESTATETYPE>, DWORD> stageStates;
    // The last matrix set for each transform.
    std::map<D3DTRANSFORMSTATETYPE, D3DMATRIX> transforms;
    std::vector<float> shaderConstants;
    // The last material and lights the device was given.
    D3DMATERIAL9 material{};
    std::map<DWORD, D3DLIGHT9> lights;
    D3DPRESENT_PARAMETERS presentParameters{};
    D3DFORMAT backBufferFormat = D3DFMT_X8R8G8B8;
    UINT backBufferWidth = 0;
    UINT backBufferHeight = 0;
    // Back-buffer texels, 32 bits each for 32-bit formats, rows top first.
    std::vector<uint8_t> backBuffer;

    // False while the Direct3D 8 face records the calls in its own names (scripted_d3d8.h).
    bool recording = true;

    void record(const std::string &name, std::vector<int64_t> args = {});
    bool fails(const std::string &name) const { return script.failingCalls.count(name) != 0; }
    std::vector<RecordedCall> callsNamed(const std::string &name) const;
    std::vector<std::string> callNames() const;
};

class ScriptedD3D9 {
public:
    ScriptedD3D9();
    ~ScriptedD3D9();
    ScriptedD3D9(const ScriptedD3D9 &) = delete;
    ScriptedD3D9 &operator=(const ScriptedD3D9 &) = delete;

    ScriptedD3D9State *operator->() { return m_state.get(); }
    ScriptedD3D9State &state() { return *m_state; }
    const ScriptedD3D9State &stateConst() const { return *m_state; }

    // Makes the loader offer this runtime as "d3d9.dll", with the loader
    // failures the script names; withdrawn again by the destructor.
    void offer();
    // A runtime of its own, for tests that skip the loader.
    IDirect3D9 *createRuntime();
    // The device is lost: TestCooperativeLevel answers lost `answers` times
    // (-1: for ever), then "not reset" until a Reset succeeds.
    void loseDevice(int answers);

private:
    std::shared_ptr<ScriptedD3D9State> m_state;
};

} // namespace platform::d3d
