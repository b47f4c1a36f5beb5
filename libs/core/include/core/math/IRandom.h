#pragma once
// Reproducible random numbers: the board's spawns and shuffles and generated passwords draw
// through this interface so that a seed fully determines what they get.

class IRandom
{
public:
    virtual ~IRandom() {}

    // Restarts the sequence from the seed.
    virtual void SetSeed(unsigned int seed) = 0;
    // A value in 0 .. n - 1; 0 when n is not positive.
    virtual int GetNextInt(int n) = 0;
    // A value in [0, 1).
    virtual float GetNextFloat() = 0;
    // A value in [min, max) for min < max; draws exactly one number.
    virtual float GetNextFloatInRange(float min, float max) = 0;
};
