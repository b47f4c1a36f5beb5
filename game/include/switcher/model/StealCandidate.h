#pragma once
// A piece a steal creature may take, with its weight in the random pick.

#include "core/base/SP.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
}

class StealCandidate
{
public:
    StealCandidate() : weight(0) {}
    StealCandidate(const SP<GenericSwitcher::BoardObjectFacet>& boardObject, unsigned int weight)
        : boardObject(boardObject), weight(weight)
    {
    }

    const SP<GenericSwitcher::BoardObjectFacet>& GetBoardObject() const { return boardObject; }
    unsigned int GetWeight() const { return weight; }

private:
    SP<GenericSwitcher::BoardObjectFacet> boardObject;
    unsigned int weight;
};
