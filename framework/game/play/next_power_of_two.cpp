/*
 * Doubles from 64 up to n, stopping at 1 << 30 before int overflows.
 */
#include "framework/game/play/next_power_of_two.h"

namespace QVGame {

int NextPowerOfTwo(int n)
{
    int power = 64;
    while (power < n && power < (1 << 30))
        power <<= 1;
    return power;
}

} // namespace QVGame
