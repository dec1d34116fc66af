#pragma once
// One card of the carousel: a game's picture (its "_A" picture while the
// pointer is over it) placed by the ring's path at the card's angle and
// drawn as a bent mesh, turned about the vertical axis and scaled down the
// further it stands from the front. A card turns linearly from a start to a
// target angle over its turn time.
#include "framework/common/fx/CDirtyTransform.h"
#include "framework/common/graphics/TexturedVertex.h"
#include "game/dialogs/more_games/CarouselPath.h"

#include <array>
#include <string>

namespace QVCommon {
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace Game {

class MoreGamesDialogItem : public QVCommon::CDirtyTransform {
public:
    static constexpr int kColumns = 3;
    static constexpr int kRows = 4;
    enum TurnState { kResting = 0, kTurning = 1 };

    MoreGamesDialogItem(CarouselPath *path, int row, const std::wstring &imageId, const std::wstring &hoverImageId,
                        const std::wstring &caption, const std::wstring &address);
    ~MoreGamesDialogItem() override;
    MoreGamesDialogItem(const MoreGamesDialogItem &) = delete;
    MoreGamesDialogItem &operator=(const MoreGamesDialogItem &) = delete;

    void Update(int ms);
    void Draw(QVCommon::Graphics *g, float visibility);
    // The placement from the path at the present angle; the card stays
    // dirty, so it follows every change of angle.
    void Recompute(int level) override;
    // The signed turn that brings the card to the nearest front position.
    float GetFrontTurn() const;
    // Fills the mesh for the present placement.
    void BuildMesh();

    void SetAngle(float value);
    void StartTurn(float turn, int durationMs);
    void Stop();

    int GetImageWidth() const;
    int GetImageHeight() const;
    const std::array<QVCommon::TexturedVertex, kColumns * kRows> &GetMesh() const { return mesh; }

    int turnState = kResting;
    int turnTimer = 0;
    int turnDuration = 0;
    QVCommon::CSpriteImage *image = nullptr;
    QVCommon::CSpriteImage *hoverImage = nullptr;
    int row;
    std::wstring caption;
    std::wstring address;
    bool hovered = false;
    CarouselPath *path;
    float angle = 0.0f;
    float startAngle = 0.0f;
    float targetAngle = 0.0f;
    CarouselPlacement placement;
    MoreGamesDialogItem *previous = nullptr;
    MoreGamesDialogItem *next = nullptr;
    std::array<QVCommon::TexturedVertex, kColumns * kRows> mesh{};
};

} // namespace Game
