#pragma once
// The scene effect "Particles": a particle system from a property list,
// emitting from its state's hint point (or the middle of its bounds) with
// the state's scale and angle. The file is the "Settings" text, or else
// argument 0; the argument after it places the particles: "instead" of the
// state's picture (also any other word), "before" it, "after" it, or
// "after_children", over the object's children. No particles at performance
// level 0, where the placement still decides whether the state's picture
// shows; the system starts five seconds into its simulation.
#include "framework/game/effects/CEffectLogicBase.h"

#include <memory>

namespace QVCommon {
class CFxParticleSystem;
}

namespace QVGame {

class CEffectParticles : public CEffectLogicBase {
public:
    enum Placement { kInstead = 0, kBefore = 1, kAfter = 2, kAfterChildren = 3 };
    static constexpr int kPrewarmSteps = 25;
    static constexpr int kPrewarmStepMs = 200;

    CEffectParticles(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database);
    ~CEffectParticles() override;

    // The text is the "Settings" text; once only.
    void Init(const std::wstring &text) override;
    // The placement word is read at the first question, whatever the level.
    bool DrawsInsteadOfState() override;
    void DrawUnder(QVCommon::Graphics *g) override;
    void DrawOver(QVCommon::Graphics *g) override;
    void Update(int ms) override;
    // Drops the system; the next update reads file and placement again.
    void Restart() override;
    void Draw(QVCommon::Graphics *g) override;

    // The placement a word names, exactly; 0 for any other word.
    static int PlacementOf(const std::wstring &word);

    bool warmedUp = false;
    bool initialised = false;
    std::unique_ptr<QVCommon::CFxParticleSystem> system;
    bool synchronised = false;
    int placement = kInstead;

private:
    // The word after the file's name: argument 0 when the text names the
    // file, else argument 1.
    void ReadPlacement(const std::wstring &text);
    // Puts the emitter on the state's anchor with its scale and angle.
    void Synchronise();
    void DrawSystem(QVCommon::Graphics *g);

    bool placementRead = false;
};

} // namespace QVGame
