#pragma once
// A stand-in until the shell lands, which will fill it with the boosters' names by id at
// start-up; for now it holds nothing, and the level is lent none.

class BoosterIdToNameMapping
{
public:
    BoosterIdToNameMapping() {}
    virtual ~BoosterIdToNameMapping() {}
};
