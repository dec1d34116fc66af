#pragma once
// A test on a scripted Direct3D window of either renderer: the window, the
// calls its device recorded, and the log lines under the renderer's prefix.
// Every device object must be gone at the end.
#include "ScriptedD3DWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

template <class Renderer> class ScriptedD3DTest : public ::testing::Test {
protected:
    using Graphic = typename Renderer::Graphic;

    void open(const ScriptedD3D9WindowOptions &options)
    {
        window.reset();
        window = std::make_unique<ScriptedD3DWindow<Renderer>>(d3d, options);
    }
    void TearDown() override
    {
        window.reset();
        EXPECT_EQ(d3d->liveObjects, 0);
    }
    std::vector<platform::d3d::RecordedCall> calls(const std::string &name) const
    {
        return d3d.stateConst().callsNamed(name);
    }
    static std::string prefixed(const std::string &text) { return std::string(Renderer::kLogPrefix) + ": " + text; }

    typename Renderer::Scripted d3d;
    std::unique_ptr<ScriptedD3DWindow<Renderer>> window = std::make_unique<ScriptedD3DWindow<Renderer>>(d3d);
};

using ScriptedD3DRenderers = ::testing::Types<ScriptedD3D9Renderer, ScriptedD3D8Renderer>;
