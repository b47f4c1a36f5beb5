#pragma once
// Hears every step call of the staged loading's step runner, whether or not a step ran.

class IOnStepLoadLoaderListener
{
public:
    virtual ~IOnStepLoadLoaderListener() {}

    virtual void OnStep() = 0;
};
