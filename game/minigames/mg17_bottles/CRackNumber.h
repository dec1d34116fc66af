#pragma once
// One gold number along the rack's lower edges: it counts the bottles
// resting in its line of slots and turns gold while the count holds.
#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class CRackSlot;

class CRackNumber {
public:
    static constexpr int kFadeMs = 300;

    CRackNumber(std::vector<CRackSlot *> slots, int count, const std::wstring &image, int x, int y, int glowX,
                int glowY);
    ~CRackNumber();
    CRackNumber(const CRackNumber &) = delete;
    CRackNumber &operator=(const CRackNumber &) = delete;

    // Counts the line and fades to gold or back when that changes.
    void Update(int ms);
    void Draw(QVCommon::Graphics *g, float m);
    int Occupied() const;

    std::unique_ptr<QVCommon::CFxSprite> sprite;
    std::vector<CRackSlot *> slots;
    int count;
    bool satisfied = false;
};

} // namespace Game
