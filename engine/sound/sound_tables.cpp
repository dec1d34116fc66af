/*
 * Computes both tables once, on first use, and answers lookups with clamped indexes.
 */
#include "engine/sound/sound_tables.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct SoundTables {
    std::array<int, 100> attenuation{};
    std::array<int, 201> pan{};

    SoundTables()
    {
        attenuation[0] = -10000;
        // Both logarithms are negative, so the result is too: 50 gives -831 and 1 gives -5523.
        for (int i = 1; i < 100; ++i)
            attenuation[i] = std::max(-10000, static_cast<int>(-100.0 * std::log(i / 100.0) / std::log(0.92)));
        pan[100] = 0;
        for (int i = 1; i < 100; ++i) {
            // Step 50 gives -1505, mirrored as 1505 at index 150. Step 1 lands just beyond -10000
            // and is clamped.
            int value = std::clamp(static_cast<int>(-100.0 * std::log(i / 100.0) / std::log(0.954999)), -10000, 10000);
            pan[i] = value;
            pan[200 - i] = -value;
        }
        pan[0] = -10000;
        pan[200] = 10000;
    }
};

const SoundTables &tables()
{
    static const SoundTables instance;
    return instance;
}

} // namespace

int soundAttenuation(int volume)
{
    if (volume < 0)
        return tables().attenuation[0];
    // Volume 100 shares entry 99, which is -12.
    return tables().attenuation[std::min(volume, 99)];
}

int soundPanValue(int pan)
{
    return tables().pan[std::clamp(pan, -100, 100) + 100];
}
