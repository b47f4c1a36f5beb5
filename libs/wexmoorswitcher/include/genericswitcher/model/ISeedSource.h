#pragma once
// Where the level's random numbers get their seed at the game's preparation and at every new
// turn. The clock by default; a fixed source replays a level exactly.

namespace GenericSwitcher
{
class ISeedSource
{
public:
    virtual ~ISeedSource() {}

    virtual unsigned int NextSeed() = 0;
};
} // namespace GenericSwitcher
