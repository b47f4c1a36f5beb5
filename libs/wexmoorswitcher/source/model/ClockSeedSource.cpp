/*
 * Takes seeds from the system clock, so calls within the same second normally return equal seeds.
 */
#include "genericswitcher/model/ClockSeedSource.h"

#include <ctime>

namespace GenericSwitcher
{
unsigned int ClockSeedSource::NextSeed() { return static_cast<unsigned int>(std::time(nullptr)); }
} // namespace GenericSwitcher
