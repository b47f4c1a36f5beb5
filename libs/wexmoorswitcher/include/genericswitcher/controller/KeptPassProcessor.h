#pragma once
// The level's pass processor for moves, kept from one move to the next so that its lists keep
// their storage instead of being made again for every move.

#include "core/base/SP.h"

namespace Robotlegs
{
class ServiceLocator;
}

namespace GenericSwitcher
{
class PassProcessor;

class KeptPassProcessor
{
public:
    explicit KeptPassProcessor(Robotlegs::ServiceLocator& locator);
    ~KeptPassProcessor();
    KeptPassProcessor(const KeptPassProcessor&) = delete;
    KeptPassProcessor& operator=(const KeptPassProcessor&) = delete;

    // The kept processor when nobody else holds it, else a spare one kept the same way, else
    // a new one: a move started while another one's passes run gets its own.
    SP<PassProcessor> Take();
    // Makes the kept processor while the level is set up rather than at its first move, when
    // the level has a board and a pass terminator for it.
    void Prepare();

private:
    Robotlegs::ServiceLocator& locator;
    SP<PassProcessor> kept;
    SP<PassProcessor> spare;
};
} // namespace GenericSwitcher
