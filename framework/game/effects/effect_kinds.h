#pragma once
// The effect kinds a scene file names, by their element names. The index of
// a name is the effect's kind; the effect manager keeps one node per kind.
#include <string>

namespace QVGame {

enum EffectKind {
    kEffectLeafs = 0,
    kEffectGlint = 1,
    kEffectSparkles = 2,
    kEffectOscillation = 3,
    kEffectOscillationEnd = 4,
    kEffectDust = 5,
    kEffectDrop = 6,
    kEffectDropDust = 7,
    kEffectShaderStart = 8,
    kEffectShaderEnd = 9,
    kEffectTwist = 10,
    kEffectMouseFollow = 11,
    kEffectTransform = 12,
    kEffectGlare = 13,
    kEffectHover = 14,
    kEffectCloth = 15,
    kEffectFlyIn = 16,
    kEffectRain = 17,
    kEffectBreaking = 18,
    kEffectGrid = 19,
    kEffectGridScene = 20,
    kEffectSplash = 21,
    kEffectLighting = 22,
    kEffectParticles = 23,
    kEffectKindCount = 24,
};

// The kind of an element name, compared exactly (letter case included);
// -1 for the empty name and every name not in the list.
int GetEffectKind(const std::wstring &name);

} // namespace QVGame
