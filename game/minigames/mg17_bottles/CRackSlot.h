#pragma once
// One diamond slot of the cellar's rack: a picture used only to hit-test
// the slot, the highlight stretched over its four corners while it is the
// free target under the pointer, and the bottle resting in it. A blocked
// slot has no corners, holds no bottle and never lights.
#include "framework/common/graphics/TexturedVertex.h"

#include <array>
#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class CRackBottle;

// A slot's corners: top, bottom, left, right.
struct RackSlotQuad {
    int topX, topY, bottomX, bottomY, leftX, leftY, rightX, rightY;
};

class CRackSlot {
public:
    enum Kind { kOpen = 0, kBlocked = 1 };

    CRackSlot(int kind, const std::wstring &hitTestImage, int x, int y);
    ~CRackSlot();
    CRackSlot(const CRackSlot &) = delete;
    CRackSlot &operator=(const CRackSlot &) = delete;

    // The slot's corners and the 2 x 2 mesh over them.
    void BuildMesh(const RackSlotQuad &quad);
    // The highlight added over the mesh, while highlighted.
    void Draw(QVCommon::Graphics *g);
    bool Hit(int x, int y) const;
    // Open, without a bottle resting in it or heading for it.
    bool IsFree() const;

    std::unique_ptr<QVCommon::CFxSprite> hitTest;
    std::unique_ptr<QVCommon::CFxSprite> highlight;
    int centreX = 0;
    int centreY = 0;
    int kind;
    CRackBottle *occupant = nullptr;
    // The bottle sent here that has not arrived yet.
    CRackBottle *incoming = nullptr;
    bool highlighted = false;
    std::unique_ptr<RackSlotQuad> corners;
    std::unique_ptr<std::array<QVCommon::TexturedVertex, 4>> mesh;
};

} // namespace Game
