#pragma once
// The game's found-object effect: the found picture swells, shrinks below
// its size, settles back while it fades, then crumples, tilts and fades out,
// drawn as a mesh of six textured triangles over the picture. The hidden-
// object list sets the object state and asks for one progress a frame.
#include "framework/common/graphics/TexturedVertex.h"
#include "framework/game/effects/CEffectForStateBase.h"

#include <array>

namespace Game {

class CEffectHOTake : public QVGame::CEffectForStateBase {
public:
    // The picture's mesh at one progress: its opacity and six triangles.
    struct Look {
        int alpha = 255;
        std::array<QVCommon::TexturedTriangle, 6> triangles{};
    };

    // A width x height picture whose top-left corner is (x, y), at progress
    // p (held within 0..1).
    static Look LookAt(int width, int height, float x, float y, float p);
    // A picture this much taller than wide is crumpled the other way.
    static bool IsTall(int width, int height) { return height - width > 25; }

    // Nothing without a state or a picture.
    void ApplyToState(QVCommon::Graphics *g, float progress) override;
};

} // namespace Game
