#pragma once
// The step runner of staged loading: a pass calls StepLoad once per step in program order and
// exactly one step (the first not yet run) gets true, so a long sequence of work is spread
// over frames, one step per pass.

class IOnStepLoadLoaderListener;

class NotifierLoader
{
public:
    NotifierLoader() = default;

    // Begins a pass.
    void StartStep();
    // True for the one step of this pass that is to run now.
    bool StepLoad();

    // Borrowed; null for none.
    void SetListener(IOnStepLoadLoaderListener* newListener) { listener = newListener; }
    int GetNextStep() const { return nextStep; }
    int GetPosition() const { return position; }

private:
    int nextStep = 0;
    int position = 0;
    bool stepTaken = false;
    IOnStepLoadLoaderListener* listener = nullptr;
};
