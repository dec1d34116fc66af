#pragma once
// The scene effect "Leafs": falling leaves over its state's rectangle, from
// the "Leaf" file its one argument names. The file is read at the first
// update or drawing that finds performance level 1 or more and the file
// readable (a path the data folder refuses is given up at once). Nothing
// below level 1; five seconds of leaves are run before the first frame
// that has the file.
#include "framework/game/effects/CEffectLogicBase.h"
#include "framework/game/effects/CLeafsSystem.h"

namespace QVGame {

class CEffectLeafs : public CEffectLogicBase {
public:
    using CEffectLogicBase::CEffectLogicBase;

    // The text is not used: argument 0 names the file.
    void Init(const std::wstring &text) override;
    void Update(int ms) override;
    // Empties the system; parameters, pictures and the pre-run stay.
    void Restart() override;
    void Draw(QVCommon::Graphics *g) override;

    bool initialised = false;
    CLeafsSystem system;

private:
    bool m_pathRefused = false;
};

} // namespace QVGame
