#pragma once
// One picture of everything the sprites draw: an image sprite, a frame
// animation, fitted text in a box, a render target drawn through a turn and
// a pixel shader, the wheel layout half a second into its spin, a particle
// burst, a card flip at mid-time and the outlined cells of a 12-site Voronoi
// diagram. The demo writes its own small data folder (pictures, manifest,
// layout, property list, shader) into a temporary folder and works there.
#include <string>

namespace spritedemo {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Where each part lands on the picture (top-left corner, size).
struct Region {
    int x, y, width, height;
};
constexpr Region kImageRegion{20, 20, 96, 96};
constexpr Region kAnimationRegion{140, 20, 48, 48};
constexpr Region kTextRegion{220, 20, 240, 110};
constexpr Region kTargetRegion{520, 20, 200, 160};
constexpr Region kWheelRegion{86, 236, 128, 128};
constexpr Region kParticleRegion{300, 220, 200, 200};
constexpr Region kFlipRegion{560, 240, 120, 80};
constexpr Region kVoronoiRegion{40, 420, 720, 160};

// Renders the picture headless (SDL's offscreen video driver) and writes it
// as PNG to outputPath; false, with a message on stderr, when it cannot.
bool RenderSpriteDemo(const std::string &outputPath);

} // namespace spritedemo
