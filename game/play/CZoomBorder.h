#pragma once
// The game's close-up frame: four edges stretched to the close-up's size and
// four corners around it, with the game's framed close button at the top
// right. Style 1 puts a borderless close button at the top right of the
// visible screen instead of the frame; style 2 shows nothing. The button
// shows and reacts only once the close-up has grown to full size.
#include "framework/game/flow/CZoomBorderBase.h"

namespace QVCommon {
class CFxSprite;
}

namespace Game {

class CZoomBorder : public QVGame::CZoomBorderBase {
public:
    CZoomBorder(int width, int height);

    void Draw(QVCommon::Graphics *g, float alpha) override;
    void SetMode(int mode) override;
    using CZoomBorderBase::Draw;

    // The frame: a root without a picture whose children are the eight pieces.
    QVCommon::CFxSprite *GetFrame() const { return m_frameSprites.front().get(); }

private:
    void AddPieces(QVCommon::CFxSprite &root);
};

} // namespace Game
