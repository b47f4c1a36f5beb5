#pragma once
// Quick random numbers from the C library for visual effects (particles, sprites), where
// nothing needs to be reproducible. The C generator is not seeded here.

class CRand
{
public:
    // 0 .. RAND_MAX.
    static int Rand();
    // [0, 1]: the largest values of Rand() round to exactly 1.
    static float RandFloat();
    // The fraction RandFloat() makes of one value of Rand().
    static float ToFloat(int value);
};
