#pragma once
// One scene object of a quest cell: where it was found, its pictures (the
// one the cell shows before it arrives, the one it shows after, and those
// of its flight and of the cursor) and the glow drawn behind it.
#include "framework/game/play/tasks/CTaskObjectRecord.h"

#include <memory>

namespace QVCommon {
class CImageBase;
class CSpriteImage;
} // namespace QVCommon

namespace QVGame {

class CTaskItemQuestObject : public CTaskObjectRecord {
public:
    CTaskItemQuestObject(const std::wstring &objectPath, CSceneDatabase *database);
    ~CTaskItemQuestObject() override;

    // Takes the pictures from the object's states and refreshes the position.
    void LoadImages();
    // The centre of the current state on screen; kept when there is none.
    void RefreshScreenPosition();
    // The glow around the inventory picture at that scale; none when the picture has no pixels.
    void BuildHighlight(float scale);
    // The flight into the cell: phase 0 while it pulses where it was found
    // (the first second), 1 while it flies; the fraction of that phase.
    float GetFlightProgress(int &phase) const;

    int screenX = 0;
    int screenY = 0;
    QVCommon::CSpriteImage *panelImage = nullptr;
    QVCommon::CSpriteImage *inventoryImage = nullptr;
    QVCommon::CSpriteImage *flyingImage = nullptr;
    QVCommon::CSpriteImage *cursorImage = nullptr;
    std::unique_ptr<QVCommon::CImageBase> highlight;
};

} // namespace QVGame
