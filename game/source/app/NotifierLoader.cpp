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
    if (position == nextStep && !stepTaken && !quitAsked)
    {
        ++nextStep;
        ++position;
        stepTaken = true;
        return true;
    }
    ++position;
    return false;
}

bool NotifierLoader::IsQuitAsked()
{
    if (!quitAsked && quitCheck)
        quitAsked = quitCheck();
    return quitAsked;
}
