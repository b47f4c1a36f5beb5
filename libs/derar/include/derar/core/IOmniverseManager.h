#pragma once
// Holds the omniverse text, the one JSON document every game-service provider reads.

#include "derar/core/IDerar.h"

namespace Derar
{
class IOmniverseManager : public IBaseManager
{
public:
    // Empty when nothing was read.
    virtual const char* GetOmniverse() const = 0;
};
} // namespace Derar
