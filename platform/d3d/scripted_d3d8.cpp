/*
 * Runs the Direct3D 8 interfaces over the scripted Direct3D 9 runtime and records the calls in
 * their Direct3D 8 form. The recorder is shared between this object and the adapter made by
 * direct3D8Over, and both work on one script state. Calls reach that state through the recorder,
 * while the inner runtime's own recording is off.
 */
#include "platform/d3d/scripted_d3d8.h"

#include "platform/d3d/d3d8_over_d3d9.h"
#include "platform/d3d/runtime_loader.h"

namespace platform::d3d {

// Owns the Direct3D 9 scripted runtime, so that its state lives as long as
// any Direct3D 8 object still recording into it.
class ScriptedD3D8::Recorder : public D3D8CallObserver {
public:
    // Without this each call passed on to the inner device would be listed a second time under its
    // Direct3D 9 name.
    Recorder() { m_direct3D9->recording = false; }

    void record(const char *name, std::vector<int64_t> args) override
    {
        ScriptedD3D9State &state = m_direct3D9.state();
        // Sampling states never reach the inner device's stage states: kept here for the tests.
        if (std::string(name) == "SetTextureStageState")
            state.stageStates[{static_cast<DWORD>(args[0]), static_cast<D3DTEXTURESTAGESTATETYPE>(args[1])}] =
                static_cast<DWORD>(args[2]);
        // Appends directly, since the state's own record() drops calls while recording is off. The
        // arguments are moved last because the stage state above still reads them.
        state.calls.push_back({name, std::move(args)});
    }
    bool fails(const char *name) const override { return m_direct3D9.stateConst().fails(name); }
    int64_t idOf(IUnknown *inner) const override { return scriptedObjectId(inner); }
    void presented(const D3DPRESENT_PARAMETERS8 &parameters) override { m_parameters = parameters; }

    ScriptedD3D9 &direct3D9() { return m_direct3D9; }
    const ScriptedD3D9 &direct3D9() const { return m_direct3D9; }
    const D3DPRESENT_PARAMETERS8 &parameters() const { return m_parameters; }

private:
    ScriptedD3D9 m_direct3D9;
    D3DPRESENT_PARAMETERS8 m_parameters{};
};

namespace {

ScriptedD3D8 *g_offeredScripted8 = nullptr;

IDirect3D8 *createOfferedScriptedRuntime8(UINT sdkVersion)
{
    if (!g_offeredScripted8)
        return nullptr;
    ScriptedD3D9State &state = g_offeredScripted8->state();
    // The attempt is listed before the checks, so a refused creation shows up too.
    state.calls.push_back({"Direct3DCreate8", {sdkVersion}});
    if (state.fails("Direct3DCreate8") || sdkVersion != D3D8_SDK_VERSION)
        return nullptr;
    return g_offeredScripted8->createRuntime();
}

} // namespace

ScriptedD3D8::ScriptedD3D8() : m_recorder(std::make_shared<Recorder>()) {}

ScriptedD3D8::~ScriptedD3D8()
{
    // A runtime offered later has taken over the global pointer, and its offer must survive this
    // destructor.
    if (g_offeredScripted8 == this) {
        g_offeredScripted8 = nullptr;
        withdrawDirect3D();
    }
}

ScriptedD3D9State &ScriptedD3D8::state()
{
    return m_recorder->direct3D9().state();
}

const ScriptedD3D9State &ScriptedD3D8::stateConst() const
{
    return m_recorder->direct3D9().stateConst();
}

const D3DPRESENT_PARAMETERS8 &ScriptedD3D8::presentParameters() const
{
    return m_recorder->parameters();
}

void ScriptedD3D8::offer()
{
    g_offeredScripted8 = this;
    if (state().fails("LoadLibraryW")) {
        withdrawDirect3D();
        return;
    }
    // Load and export failures are read from the script now, so they must be set before offer().
    // The last value says that no GL context is needed.
    offerDirect3D8({!state().fails("GetProcAddress"), &createOfferedScriptedRuntime8, false});
}

IDirect3D8 *ScriptedD3D8::createRuntime()
{
    return direct3D8Over(m_recorder->direct3D9().createRuntime(), m_recorder);
}

void ScriptedD3D8::loseDevice(int answers)
{
    m_recorder->direct3D9().loseDevice(answers);
}

} // namespace platform::d3d
