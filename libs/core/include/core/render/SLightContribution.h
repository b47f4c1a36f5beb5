#pragma once
// How strongly one light reaches one drawn object, for choosing the lights of a draw.

class CLight;

struct SLightContribution
{
    CLight* light = nullptr;
    float contribution = 0.0f;
};

// Strongest first.
class CLightSortFunctor
{
public:
    bool operator()(const SLightContribution& a, const SLightContribution& b) const
    {
        return a.contribution >= b.contribution;
    }
};
