#pragma once
// The rune gate's fifth place: a door in a wall and an owl (a clip) perched
// before one of eight capped runes. The owl plays its first clip once the
// close-up is first open, then idles, and flies off when its rune's cap
// comes off. The runes are lit in pairs, any rune first and then its
// partner; each pair lowers the door, the fourth all the way.
#include "framework/common/graphics/geometry.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoomPattern.h"

namespace QVCommon {
class CSpriteVideo;
}

namespace Game {

class Minigame14XZoom5 : public Minigame14XZoomPattern {
public:
    enum Picture { kArrow = 4, kDoorShadow = 6, kDoor = 7 };
    static constexpr int kOwlRune = 4;
    static constexpr int kDoorDrop = 77;
    static constexpr int kLastDoorDrop = 130;
    static constexpr int kDoorWaitMs = 500;
    static constexpr int kDoorMs = 600;
    static constexpr const wchar_t *kOwlFirst = L"VIDEO_14_X_MG_OWL_FIRST";
    static constexpr const wchar_t *kOwlIdle = L"VIDEO_14_X_MG_OWL_IDLE";
    static constexpr const wchar_t *kOwlFly = L"VIDEO_14_X_MG_OWL_FLY";

    explicit Minigame14XZoom5(QVGame::MinigameBase *owner);
    ~Minigame14XZoom5() override;

    void OnVideoCompleted(const std::wstring &clip) override;
    void Update(int ms) override;
    void OnWrongOrder(int rune) override;
    void OnRuneChanged(int index, int change) override;
    void OnRuneLit(int index) override;
    // Not while the door moves.
    bool CanClick(int x, int y) override;

    std::array<int, kMaxRunes> partner{1, 0, 3, 2, 5, 4, 7, 6};
    QVCommon::CSpriteVideo *owlVideo = nullptr;
    QVCommon::Point owlOffset{0, 82};
    ZoomRune *pendingRune = nullptr;
    int pairsDone = 0;

protected:
    void DrawOnTop(QVCommon::Graphics *g, float alpha) override;

private:
    // The current clip unloaded, the next made ready and started (null:
    // the owl is gone).
    void SwitchOwl(const wchar_t *clip, const QVCommon::Point &offset);
};

} // namespace Game
