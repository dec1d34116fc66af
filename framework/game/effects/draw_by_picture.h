#pragma once
// Small pictures of several kinds (leaves, drops) drawn in batches: a batch
// holds one texture, so each picture gets a batch of its own with every
// particle that shows it, in slot order. A picture named twice is drawn once.
#include "framework/common/sprites/CSpriteImage.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

namespace QVGame {

template <typename Particle, size_t N>
void DrawByPicture(QVCommon::Graphics *g, QVCommon::CSpriteImage *const *pictures, int pictureCount,
                   const std::array<std::unique_ptr<Particle>, N> &particles, int particleCount)
{
    for (int p = 0; p < pictureCount; ++p) {
        QVCommon::CSpriteImage *picture = pictures[p];
        if (!picture || std::find(pictures, pictures + p, picture) != pictures + p)
            continue;
        bool open = false;
        for (int slot = 0; slot < particleCount; ++slot) {
            Particle *particle = particles[slot].get();
            if (!particle || particle->image != picture)
                continue;
            if (!open)
                picture->BeginBatch(g);
            open = true;
            particle->Draw(g);
        }
        if (open)
            picture->EndBatch(g);
    }
}

} // namespace QVGame
