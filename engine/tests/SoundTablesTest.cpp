/*
 * Checks the volume and pan conversions against literal results, including inputs outside the
 * normal range.
 */
#include "engine/sound/sound_tables.h"

#include <gtest/gtest.h>

TEST(SoundTables, AttenuationFollowsTheVolumeCurve)
{
    // Volumes of 0 and below share the floor of -10000, while 99, 100 and 250 all give -12, not 0.
    const std::pair<int, int> cases[] = {{-5, -10000}, {0, -10000}, {1, -5523}, {10, -2761}, {50, -831},
                                         {90, -126},   {99, -12},   {100, -12}, {250, -12}};
    for (auto [volume, expected] : cases)
        EXPECT_EQ(soundAttenuation(volume), expected) << volume;
}

TEST(SoundTables, PanIsSymmetricAndClamped)
{
    const std::pair<int, int> cases[] = {{-150, -10000}, {-100, -10000}, {-99, -10000}, {-98, -8496}, {-90, -5000},
                                         {-50, -1505},   {0, 0},         {50, 1505},    {90, 5000},   {100, 10000},
                                         {300, 10000}};
    for (auto [pan, expected] : cases)
        EXPECT_EQ(soundPanValue(pan), expected) << pan;
}
