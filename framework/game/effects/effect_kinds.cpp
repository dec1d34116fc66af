/*
 * Turns an element name into its kind by a linear search through a fixed table.
 */
#include "framework/game/effects/effect_kinds.h"

namespace QVGame {

namespace {

// The position is the kind, so the order must follow EffectKind; the effect factory indexes its
// makers by the same number.
const wchar_t *const kEffectKindNames[kEffectKindCount] = {
    L"Leafs",     L"Glint",  L"Sparkles", L"Oscillation", L"OscillationEnd", L"Dust",      L"Drop",     L"Drop_dust",
    L"ShaderStart", L"ShaderEnd", L"Twist", L"MouseFollow", L"Transform",    L"Glare",     L"Hover",    L"Cloth",
    L"FlyIn",     L"Rain",   L"Breaking", L"Grid",        L"GridScene",      L"Splash",    L"Lighting", L"Particles",
};

} // namespace

int GetEffectKind(const std::wstring &name)
{
    for (int kind = 0; kind < kEffectKindCount; ++kind) {
        if (name == kEffectKindNames[kind])
            return kind;
    }
    return -1;
}

} // namespace QVGame
