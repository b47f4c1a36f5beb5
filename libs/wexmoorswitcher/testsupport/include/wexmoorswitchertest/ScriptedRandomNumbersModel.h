#pragma once
// The level's random numbers with a script, for tests: queued values are answered first (each
// taken modulo its bound), then the seeded sequence goes on. Every bound asked for is kept.

#include "genericswitcher/model/RandomNumbersModel.h"

#include <deque>
#include <vector>

class ScriptedRandomNumbersModel : public GenericSwitcher::RandomNumbersModel
{
public:
    unsigned int NextInt(unsigned int n) override
    {
        bounds.push_back(n);
        if (script.empty())
            return RandomNumbersModel::NextInt(n);
        const unsigned int value = script.front();
        script.pop_front();
        return n == 0 ? 0 : value % n;
    }

    std::deque<unsigned int> script;
    std::vector<unsigned int> bounds;
};
