/*
 * Answers pointer tests against a slot's picture, tells whether a bottle may be sent there and
 * draws the highlight over its diamond. The highlight needs BuildMesh first, since a slot without
 * a mesh draws nothing. The occupant and incoming pointers are only read here; the slot's users
 * set them.
 */
#include "game/minigames/mg17_bottles/CRackSlot.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"

namespace Game {

namespace {

constexpr int kAdditiveMode = 1;
constexpr int kNormalMode = 0;
constexpr int kMeshColumns = 2;
constexpr int kMeshRows = 2;

QVCommon::TexturedVertex Corner(int x, int y, float u, float v)
{
    QVCommon::TexturedVertex vertex;
    vertex.x = static_cast<float>(x);
    vertex.y = static_cast<float>(y);
    vertex.u = u;
    vertex.v = v;
    vertex.color = 0xFFFFFFFFu;
    return vertex;
}

} // namespace

CRackSlot::CRackSlot(int slotKind, const std::wstring &hitTestImage, int x, int y)
    : hitTest(std::make_unique<QVCommon::CFxSprite>(hitTestImage, false)),
      highlight(std::make_unique<QVCommon::CFxSprite>(L"IMAGE_17_CELLAR_MG_CELL_ADD", true)), kind(slotKind)
{
    hitTest->SetPosition(x, y);
    centreX = x + hitTest->GetWidth() / 2;
    centreY = y + hitTest->GetHeight() / 2;
}

CRackSlot::~CRackSlot() = default;

void CRackSlot::BuildMesh(const RackSlotQuad &quad)
{
    corners = std::make_unique<RackSlotQuad>(quad);
    // The vertices run row by row, so the texture's corner 0,0 lands on the diamond's top and 1,1
    // on its bottom; DrawMesh gets them as 2 columns by 2 rows.
    mesh = std::make_unique<std::array<QVCommon::TexturedVertex, 4>>(std::array<QVCommon::TexturedVertex, 4>{
        Corner(quad.topX, quad.topY, 0.0f, 0.0f), Corner(quad.rightX, quad.rightY, 1.0f, 0.0f),
        Corner(quad.leftX, quad.leftY, 0.0f, 1.0f), Corner(quad.bottomX, quad.bottomY, 1.0f, 1.0f)});
}

void CRackSlot::Draw(QVCommon::Graphics *g)
{
    auto *picture = dynamic_cast<QVCommon::CSpriteImage *>(highlight->GetImage());
    if (!mesh || !highlighted || !picture)
        return;
    g->SetColorizeImages(true);
    g->SetDrawMode(kAdditiveMode);
    picture->DrawMesh(g, mesh->data(), kMeshColumns, kMeshRows, false);
    // Mode and colorizing are set back so that they do not carry over to whatever is drawn next.
    g->SetDrawMode(kNormalMode);
    g->SetColorizeImages(false);
}

bool CRackSlot::Hit(int x, int y) const
{
    return hitTest->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha);
}

bool CRackSlot::IsFree() const
{
    return kind == kOpen && !occupant && !incoming;
}

} // namespace Game
