/*
 * Gives the seed it was made with on the first call, then draws later seeds from a generator
 * started with that seed, so equal first seeds give equal sequences.
 */
#include "genericswitcher/model/ReplaySeedSource.h"

namespace GenericSwitcher
{
ReplaySeedSource::ReplaySeedSource(unsigned int firstSeed) : firstSeed(firstSeed), firstGiven(false), random(firstSeed)
{
}

unsigned int ReplaySeedSource::NextSeed()
{
    if (!firstGiven)
    {
        firstGiven = true;
        return firstSeed;
    }
    return static_cast<unsigned int>(random.GetNextInt(0x7fffffff));
}
} // namespace GenericSwitcher
