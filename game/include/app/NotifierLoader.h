#pragma once
// The step runner of staged loading: a pass calls StepLoad once per step in program order and
// exactly one step (the first not yet run) gets true, so a long sequence of work is spread
// over frames, one step per pass.

#include <functional>
#include <utility>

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
    // Asks whether the run is to end; unset, it never is.
    void SetQuitCheck(std::function<bool()> check) { quitCheck = std::move(check); }
    // Whether a quit was asked: a step that holds its frame long asks between its pieces and
    // stops where it stands, and no step runs after it. Once true, true for good.
    bool IsQuitAsked();
    int GetNextStep() const { return nextStep; }
    int GetPosition() const { return position; }

private:
    int nextStep = 0;
    int position = 0;
    bool stepTaken = false;
    bool quitAsked = false;
    std::function<bool()> quitCheck;
    IOnStepLoadLoaderListener* listener = nullptr;
};
