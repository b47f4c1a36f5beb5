#pragma once
// What happens to a steal creature when a match next to it knocks it out.

class StealFacet;

class IKnockOutEffect
{
public:
    virtual ~IKnockOutEffect() {}

    virtual void Apply(StealFacet& steal) = 0;
};
