#pragma once
// The program's id generator: a counter from 0, so the first call carries id 1.

#include "vedozorari-common/rpc/IIdGenerator.h"

namespace Vedozorari
{
class CIdGenerator : public IIdGenerator
{
public:
    int IncrementAndGet() override { return ++counter; }
    int Get() override { return counter; }

private:
    int counter = 0;
};
} // namespace Vedozorari
