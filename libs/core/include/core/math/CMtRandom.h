#pragma once
// The Mersenne Twister MT19937 behind IRandom: the same seed gives the same sequence on every
// platform, which saved games and replays depend on.

#include "core/math/IRandom.h"

class CMtRandom : public IRandom
{
public:
    explicit CMtRandom(unsigned int seed);

    void SetSeed(unsigned int seed) override;
    // The low 31 bits of the next output, modulo n.
    int GetNextInt(int n) override;
    // The low 24 bits of the next output as a fraction of 2^24.
    float GetNextFloat() override;
    float GetNextFloatInRange(float min, float max) override;

private:
    static const int STATE_SIZE = 624;
    static const int SHIFT_SIZE = 397;
    // Marks a generator that has never been seeded.
    static const int UNSEEDED = STATE_SIZE + 1;

    // The word at i for the next round, from the words a whole refill would read at that
    // point; twisted one by one just before each is read, so a generator re-seeded for a few
    // draws does not refill all 624.
    void TwistAt(int i);
    // The next tempered 32-bit output.
    unsigned int GetNextOutput();

    // Works out the seeded words up to count; the seeding is one serial chain over the whole
    // state, of which a generator re-seeded for a few draws reads only the first part.
    void SeedUpTo(int count);

    unsigned int state[STATE_SIZE];
    int index;
    // The words below this hold the seeding; those above it are not worked out yet.
    int seeded;
};
