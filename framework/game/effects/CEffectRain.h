#pragma once
// The scene effect "Rain": rain over its state's rectangle. With exactly one
// argument that argument names a "Drop" file (retried on every update until
// it opens; a path the data folder refuses is given up at once); otherwise
// argument 0 is the drop count, argument 1 the top speed in thousandths of a
// pixel per second and argument 2 the drop picture. Nothing below
// performance level 1; five seconds of rain are run before the first frame.
#include "framework/game/effects/CEffectLogicBase.h"
#include "framework/game/effects/CRainSystem.h"

namespace QVGame {

class CEffectRain : public CEffectLogicBase {
public:
    using CEffectLogicBase::CEffectLogicBase;

    // The text is not used: the arguments say what to read.
    void Init(const std::wstring &text) override;
    void Update(int ms) override;
    // Empties the rain; parameters, pictures and the pre-run stay.
    void Restart() override;
    void Draw(QVCommon::Graphics *g) override;

    RainSimulation rain;
    bool initialised = false;

private:
    void PreWarm();
    // The file of a file-mode effect could never be read.
    bool m_pathRefused = false;
};

} // namespace QVGame
