#pragma once
// The game's cursor: the framework's cursor that keeps the pointer shape
// when the player chose no form change (the difficulty choice writes the
// cursor's modifier word, the running game's mode says so too), and sweeps a
// glare over the question mark while the cursor asks (the game's factory
// gives it CursorAskGlare; a cursor without one draws none).
#include "framework/common/graphics/geometry.h"
#include "framework/game/flow/CursorImplBase.h"

#include <memory>

namespace Game {

// What the cursor needs of its ask glare.
class CursorGlare {
public:
    virtual ~CursorGlare() = default;
    virtual void SetPosition(float x, float y) = 0;
    virtual void Update(int ms) = 0;
    virtual void Draw(QVCommon::Graphics *g, const QVCommon::Color &colour) = 0;
};

class CursorImpl : public QVGame::CursorImplBase {
public:
    // The running game's mode parameter that allows the form change.
    static constexpr int kFormChangeAllowed = 1;

    // drivesApplicationCursor: the one global cursor (1) or a private one (0).
    explicit CursorImpl(int drivesApplicationCursor);

    // The framework's update; in the ask form the glare follows the pointer and runs.
    void Update(int ms) override;
    // The pointer when the form may not change, then the framework's drawing,
    // then in the ask form the glare with the cursor's alpha, except while the
    // play screen is on top and blocks input.
    void Draw(QVCommon::Graphics *g, float alpha) override;

    void SetAskGlare(std::unique_ptr<CursorGlare> glare) { m_askGlare = std::move(glare); }
    CursorGlare *GetAskGlare() const { return m_askGlare.get(); }

private:
    // The modifier word says form change off, or the running game's mode does.
    bool FormChangeForbidden() const;

    std::unique_ptr<CursorGlare> m_askGlare;
};

} // namespace Game
