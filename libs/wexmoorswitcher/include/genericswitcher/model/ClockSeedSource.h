#pragma once
// Seeds from the clock, in whole seconds since 1970: two turns within one second get the same
// seed.

#include "genericswitcher/model/ISeedSource.h"

namespace GenericSwitcher
{
class ClockSeedSource : public ISeedSource
{
public:
    unsigned int NextSeed() override;
};
} // namespace GenericSwitcher
