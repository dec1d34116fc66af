/*
 * Packs four float channels into one 32-bit word.
 */
#include "engine/window/d3d/colour_word.h"

#include "engine/core/truncate_to_int.h"

namespace {

uint32_t channelByte(float channel)
{
    // The mask keeps a channel from spilling into its neighbour: 2.0 gives 510, which leaves 254.
    return static_cast<uint32_t>(truncateToInt(channel * 255.0f)) & 0xFFu;
}

} // namespace

uint32_t d3dColourWord(float red, float green, float blue, float alpha)
{
    return channelByte(alpha) << 24 | channelByte(red) << 16 | channelByte(green) << 8 | channelByte(blue);
}
