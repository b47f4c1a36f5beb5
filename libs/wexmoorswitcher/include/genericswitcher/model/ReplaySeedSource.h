#pragma once
// Seeds that follow from one first seed: the first seed itself, then the outputs of a
// generator seeded with it. The same first seed and the same moves play the same level.

#include "core/math/CMtRandom.h"
#include "genericswitcher/model/ISeedSource.h"

namespace GenericSwitcher
{
class ReplaySeedSource : public ISeedSource
{
public:
    explicit ReplaySeedSource(unsigned int firstSeed);

    unsigned int NextSeed() override;
    unsigned int GetFirstSeed() const { return firstSeed; }

private:
    unsigned int firstSeed;
    bool firstGiven;
    CMtRandom random;
};
} // namespace GenericSwitcher
