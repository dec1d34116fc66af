#pragma once
// The square's skull sequences, full screen. The magic blade raises a sword
// into the fog; the skulls perched around the square rush at the player and
// then fly in one by one, each with its own sound, to be clicked in the
// order they came. The bar on the sword grows with every right click; three
// sequences of four, five and six skulls are flown between by video, and
// after the last video the rite room's wall opens and a click goes in.
//
// States: 0 waiting for the blade (the skulls show after 1000 ms), 1 a
// sequence, 2 the video to the next one, 3 the last video, 4 done (any
// click leaves), 5 solved.
#include "framework/media/video/ISpriteVideoListener.h"
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/mg18_skulls/Minigame18Level.h"

#include <array>
#include <memory>

namespace QVCommon {
class CSpriteVideo;
}

namespace Game {

class Minigame18Skulls : public MinigameWithStates, public QVCommon::ISpriteVideoListener {
public:
    enum Stage { kWaiting = 0, kPlaying = 1, kFlying = 2, kLastVideo = 3, kDone = 4, kSolved = 5 };
    enum SpriteIndex { kBack = 0, kPatch = 1, kSword = 2, kRay = 3 };
    static constexpr int kLastStep = 2;
    static constexpr int kSwordRestX = 1163;
    static constexpr int kSwordRestY = 595;
    static constexpr int kVideoMs = 20000;
    static constexpr int kShowSkullsMs = 1000;
    static constexpr int kCaptionMs = 1000;
    static constexpr int kStartMs = 200;
    static constexpr const wchar_t *kFogVideo = L"VIDEO_18_MG_FOG";
    static constexpr const wchar_t *kBlade = L"magic_blade";

    Minigame18Skulls(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~Minigame18Skulls() override;

    bool IsFinished() const override { return GameState > kLastVideo; }
    bool IsSolved() const override { return GameState == kSolved; }
    bool IsBusy() const override { return GameState == kLastVideo || GameTime != 0; }
    void Reset() override;
    // Only while a sequence waits for its clicks: it lights up and leads
    // straight to the last video.
    void Skip() override;
    bool GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName) override;
    void OnShow() override;
    void OnHide() override;
    void UpdateGame(int ms) override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseDown(int, int, int, int) override { return 0; }
    int GameMouseUp(int x, int y, int button, int clicks) override;
    int GameMouseDrag(int, int) override { return 0; }
    void ApplyRequiredItems() override;
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    void OnVideoCompleted(const std::wstring &clip) override;

    void PlayCentred(const std::wstring &sound);
    QVCommon::CFxSprite *ProgressBar() const { return progressBar; }
    QVCommon::CFxSprite *AttackFlash() const { return attackFlash.get(); }
    QVCommon::CFxSprite *Indicator(int index) const { return indicators[static_cast<size_t>(index)].get(); }
    QVCommon::CSpriteVideo *FlyClip() const { return flyClip; }
    QVCommon::CSpriteVideo *FogClip() const { return fogClip; }

    int step = 0;
    float swayPhase = 0.0f;
    int captionTimer = kCaptionMs;
    float fogFade = 0.0f;
    std::unique_ptr<Minigame18Level> level;

protected:
    void EnterState(int from, int to) override;
    void SolveAtOnce() override {}
    void PlaceStartItem(const std::wstring &) override {}
    std::wstring AboutText() const override { return L"BBT_18_MG_ABOUT"; }
    QVGame::HintTargetRect StartItemHint(const std::wstring &item) const override;

private:
    void TakeBlade();
    void RaiseSword();
    // The level of the step, its indicator alone on the sword, the bar empty.
    void EnterStep();
    void TakeFlyClip(const wchar_t *clip);
    void ReleaseFlyClip();
    void EndFlyVideo();
    void Sway();
    void DrawFog(QVCommon::Graphics *g);
    // The sword carries the bar, then the indicator of the step.
    void HangIndicator(int index);

    QVCommon::CFxSprite *progressBar = nullptr;
    std::array<std::unique_ptr<QVCommon::CFxSprite>, 3> indicators;
    QVCommon::CSpriteVideo *flyClip = nullptr;
    QVCommon::CSpriteVideo *fogClip = nullptr;
    std::unique_ptr<QVCommon::CFxSprite> attackFlash;
};

} // namespace Game
