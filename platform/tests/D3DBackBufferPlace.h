#pragma once
// Where the GL device keeps the back buffer, chosen by the window it is made
// on: a window of the back buffer's size takes it into its own framebuffer
// (rows from the bottom), a larger one gets it copied on at each present.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

enum class BackBufferPlace { InTheWindow, BlittedOntoTheWindow };

inline int windowSide(uint32_t backBufferSide, BackBufferPlace place)
{
    return static_cast<int>(backBufferSide) + (place == BackBufferPlace::InTheWindow ? 0 : 16);
}

inline void PrintTo(BackBufferPlace place, std::ostream *out)
{
    *out << (place == BackBufferPlace::InTheWindow ? "in the window" : "blitted onto the window");
}

inline std::string backBufferPlaceName(const ::testing::TestParamInfo<BackBufferPlace> &info)
{
    return info.param == BackBufferPlace::InTheWindow ? "InTheWindow" : "BlittedOntoTheWindow";
}

#define INSTANTIATE_OVER_BACK_BUFFER_PLACES(Fixture)                                                              \
    INSTANTIATE_TEST_SUITE_P(, Fixture,                                                                            \
                             ::testing::Values(BackBufferPlace::InTheWindow, BackBufferPlace::BlittedOntoTheWindow), \
                             backBufferPlaceName)
