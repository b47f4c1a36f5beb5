/*
 * Checks a runner that lets at most one step run in each pass of StepLoad calls. StartStep begins
 * a pass at position 0, every StepLoad moves the position on by one, and the next step rises by
 * one when a step runs. Advance brings a fresh runner to a chosen next step before the cases
 * compare its answers and counters.
 */
#include "app/NotifierLoader.h"

#include "app/IOnStepLoadLoaderListener.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class CountingListener : public IOnStepLoadLoaderListener
{
public:
    void OnStep() override { ++steps; }
    int steps = 0;
};

// Runs passes of nextStep step calls each until the runner's next step is nextStep.
void Advance(NotifierLoader& loader, int nextStep)
{
    // Pass p runs step p and needs p + 1 calls to reach it, so nextStep calls are enough for every
    // pass. For 2, the first pass runs step 0 and the second runs step 1.
    for (int pass = 0; pass < nextStep; ++pass)
    {
        loader.StartStep();
        for (int call = 0; call < nextStep; ++call)
            loader.StepLoad();
    }
    ASSERT_EQ(loader.GetNextStep(), nextStep);
}
} // namespace

TEST(NotifierLoader, EachPassRunsOnlyTheFirstStepNotYetRun)
{
    struct SCase
    {
        const char* name;
        int nextStep;
        bool startPass;
        std::vector<bool> answers;
        int nextStepAfter;
        int positionAfter;
    };
    // With next step 2 the first two calls answer false, the third runs the step, and five calls
    // leave the position at 5.
    const SCase cases[] = {
        {"next step 2", 2, true, {false, false, true, false, false}, 3, 5},
        {"next step 0", 0, true, {true, false, false}, 1, 3},
        {"past the last step", 5, true, {false, false, false}, 5, 3},
        {"a second pass without starting it", 1, false, {false, false, false, false}, 1, 5},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        NotifierLoader loader;
        Advance(loader, test.nextStep);
        if (test.startPass)
        {
            loader.StartStep();
        }
        else
        {
            // The pass in which the last step ran goes on without a new start.
            ASSERT_EQ(loader.GetPosition(), 1);
        }
        std::vector<bool> answers;
        for (size_t i = 0; i < test.answers.size(); ++i)
            answers.push_back(loader.StepLoad());
        EXPECT_EQ(answers, test.answers);
        EXPECT_EQ(loader.GetNextStep(), test.nextStepAfter);
        EXPECT_EQ(loader.GetPosition(), test.positionAfter);
    }
}

TEST(NotifierLoader, TheListenerHearsEveryStepCallWhetherOrNotAStepRuns)
{
    NotifierLoader loader;
    CountingListener listener;
    loader.SetListener(&listener);
    loader.StartStep();
    for (int i = 0; i < 4; ++i)
        loader.StepLoad();
    EXPECT_EQ(listener.steps, 4);
    EXPECT_EQ(loader.GetNextStep(), 1);
}
