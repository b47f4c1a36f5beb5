/*
 * Draws random numbers below a bound from a seeded generator and stores the seed as JSON. The seed
 * is all that is written, so FromJsonObject restarts the sequence from its beginning.
 */
#include "genericswitcher/model/RandomNumbersModel.h"

#include "genericswitcher/util/JsonValueUtil.h"
#include "json/CJsonNode.h"

#include <climits>

namespace GenericSwitcher
{
RandomNumbersModel::RandomNumbersModel() : random(0), seed(0) {}

RandomNumbersModel::~RandomNumbersModel() {}

unsigned int RandomNumbersModel::NextInt(unsigned int n)
{
    // A bound of 0 is answered without a draw, so the generator does not advance.
    if (n == 0)
        return 0;
    // The generator's outputs have 31 bits; a bound beyond them could not be reached anyway.
    const int bound = n > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(n);
    return static_cast<unsigned int>(random.GetNextInt(bound));
}

void RandomNumbersModel::SetSeed(unsigned int value)
{
    // Kept beside the generator because ToJsonObject writes it.
    seed = value;
    random.SetSeed(value);
}

void RandomNumbersModel::FromJsonObject(const Json::CJsonNode& node)
{
    SetSeed(static_cast<unsigned int>(JsonValueUtil::GetIntegerOrZero(node, "seed")));
}

void RandomNumbersModel::ToJsonObject(Json::CJsonNode& node) const
{
    // Widened so that large seeds stay positive: 4294967295 is written as such, not as -1.
    node.AddObjectValue("seed", static_cast<long long>(seed));
}
} // namespace GenericSwitcher
