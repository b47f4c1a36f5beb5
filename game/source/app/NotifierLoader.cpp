#include "app/NotifierLoader.h"

#include "app/IOnStepLoadLoaderListener.h"

void NotifierLoader::StartStep()
{
    position = 0;
    stepTaken = false;
}

bool NotifierLoader::StepLoad()
{
    if (listener != nullptr)
        listener->OnStep();
    if (position == nextStep && !stepTaken)
    {
        ++nextStep;
        ++position;
        stepTaken = true;
        return true;
    }
    ++position;
    return false;
}
