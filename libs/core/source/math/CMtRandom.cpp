#include "core/math/CMtRandom.h"

#include "core/base/CLog.h"

namespace
{
const unsigned int DEFAULT_SEED = 5489u;
const unsigned int UPPER_MASK = 0x80000000u;
const unsigned int LOWER_MASK = 0x7FFFFFFFu;
const unsigned int TWIST = 0x9908B0DFu;
} // namespace

CMtRandom::CMtRandom(unsigned int seed) : index(UNSEEDED), seeded(0) { SetSeed(seed); }

void CMtRandom::SetSeed(unsigned int seed)
{
    state[0] = seed;
    seeded = 1;
    index = STATE_SIZE;
}

void CMtRandom::SeedUpTo(int count)
{
    for (; seeded < count; ++seeded)
    {
        unsigned int previous = state[seeded - 1];
        state[seeded] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<unsigned int>(seeded);
    }
}

void CMtRandom::TwistAt(int i)
{
    // The words before i are this round's already, those after it the last round's, as in a
    // refill that runs in order.
    unsigned int y = (state[i] & UPPER_MASK) | (state[(i + 1) % STATE_SIZE] & LOWER_MASK);
    unsigned int next = state[(i + SHIFT_SIZE) % STATE_SIZE] ^ (y >> 1);
    if ((y & 1u) != 0)
        next ^= TWIST;
    state[i] = next;
}

unsigned int CMtRandom::GetNextOutput()
{
    if (index == UNSEEDED)
        SetSeed(DEFAULT_SEED);
    if (index >= STATE_SIZE)
        index = 0;
    // The first round after seeding twists each word from the seeded words after it, up to
    // SHIFT_SIZE ahead.
    if (seeded < STATE_SIZE)
        SeedUpTo(index + SHIFT_SIZE + 1 < STATE_SIZE ? index + SHIFT_SIZE + 1 : STATE_SIZE);
    TwistAt(index);

    unsigned int y = state[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

int CMtRandom::GetNextInt(int n)
{
    if (n <= 0)
    {
        // A draw below nothing has no answer; 0 keeps the caller's indexing in range.
        static bool logged = false;
        if (!logged)
        {
            logged = true;
            CLog::Debug("CMtRandom::GetNextInt called with %d; giving 0", n);
        }
        return 0;
    }
    return static_cast<int>((GetNextOutput() & LOWER_MASK) % static_cast<unsigned int>(n));
}

float CMtRandom::GetNextFloat() { return static_cast<float>(GetNextOutput() & 0xFFFFFFu) * (1.0f / 16777216.0f); }

float CMtRandom::GetNextFloatInRange(float min, float max) { return min + (max - min) * GetNextFloat(); }
