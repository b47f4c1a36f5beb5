#pragma once
// Booster ids to the boosters' names, filled by the shell at start-up.

class BoosterIdToNameMapping
{
public:
    BoosterIdToNameMapping() {}
    virtual ~BoosterIdToNameMapping() {}
};
