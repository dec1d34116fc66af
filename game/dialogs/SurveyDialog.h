#pragma once
// The teaser a survey build shows on the first request to close ("Survey"):
// an animated painting (drifting fog, falling rain, cloth and hair moving
// through grids, glowing hands, a breathing chest, a swaying arm, blinking
// eyes), a slide show of eight pictures in a frame that turns every 2 s
// after each fade (a click on the pictures skips the wait), its own music
// and ambience, and one button that ends the program.
#include "framework/game/dialogs/CGameDialogBase.h"

#include <array>
#include <memory>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {
class CGridAnimation;
class CRainSystem;
} // namespace QVGame

namespace Game {

class SurveyDialog : public QVGame::CGameDialogBase {
public:
    enum Button { kQuit = 1, kSlides = 2 };
    static constexpr int kSlideCount = 8;
    static constexpr int kSpriteCount = 30;
    static constexpr int kHoldMs = 2000;
    static constexpr int kSlideFadeMs = 1000;
    static constexpr int kFadeInMs = 1000;
    // The sprites drawn through a grid, in the grids' order.
    enum Grid { kClothUp = 0, kClothDown = 1, kHairLeft = 2, kHairRight = 3, kGridCount = 4 };

    SurveyDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);
    ~SurveyDialog() override;

    using CGameDialogBase::Update;
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void OnAddedToManager() override;
    void OnButtonPressed(int id) override;

    void NextSlide();
    int GetSlide() const { return m_slide; }
    int GetPreviousSlide() const { return (m_slide + kSlideCount - 1) % kSlideCount; }
    int GetSlideTimer() const { return m_slideTimer; }
    const std::vector<QVCommon::CFxSprite *> &GetSprites() const { return m_sprites; }
    const QVGame::CRainSystem *GetRain() const { return m_rain.get(); }
    float GetFadeInAlpha() const { return m_visibility; }

private:
    void MakeSprites();
    void Animate();
    void MakeGrids();
    bool SlideAtRest() const;
    // The grid that stands in for the sprite of that index, or null.
    QVGame::CGridAnimation *GridFor(int spriteIndex) const;
    void DrawRange(QVCommon::Graphics *g, int first, int last);

    QVCommon::CSpriteImage *m_back = nullptr;
    int m_slide = 0;
    int m_slideTimer = 0;
    int m_fadeIn = 0;
    std::unique_ptr<QVGame::CRainSystem> m_rain;
    std::array<std::unique_ptr<QVGame::CGridAnimation>, kGridCount> m_grids;
};

} // namespace Game
