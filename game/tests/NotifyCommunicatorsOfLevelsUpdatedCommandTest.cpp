// The shell's levels go to the listening communicators whose screens show levels.

#include "switcher/controller/NotifyCommunicatorsOfLevelsUpdatedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/ICommunicator.h"
#include "shell/ILevelCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/LevelsModel.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

namespace
{

// Listens from the start when built with listening set.
template <bool Listening>
class TestCommunicator : public ICommunicator, public ILevelCommunicator
{
public:
    explicit TestCommunicator(Robotlegs::ServiceLocator&) {}

    bool WantsToListenTo(const SP<Communication>&) const override { return false; }
    void ListenTo(const SP<Communication>&) override {}
    // The answer is fixed by the template argument, so the listening and the silent communicator
    // are two different types and the model can hold both.
    bool IsListening() override { return Listening; }
    void StopListening() override {}
    // Adds one entry for each call, holding the number of levels, so the list shows both how often
    // it was called and with how many.
    void UpdateLevels(const CVector<SP<Level>>& levels) override { received.push_back(levels.GetSize()); }
    void UpdateLevel(const Level&) override {}

    std::vector<int> received;
};

// Listens, but has no ILevelCommunicator, so listening alone must not be enough to be chosen.
class NotLevelCommunicator : public ICommunicator
{
public:
    explicit NotLevelCommunicator(Robotlegs::ServiceLocator&) {}

    bool WantsToListenTo(const SP<Communication>&) const override { return false; }
    void ListenTo(const SP<Communication>&) override {}
    bool IsListening() override { return true; }
    void StopListening() override {}
};
} // namespace

TEST(NotifyCommunicatorsOfLevelsUpdatedCommand, OnlyListeningLevelCommunicatorsGetTheLevels)
{
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    LevelsModel levels;
    levels.AddLevel(SP<Level>(new Level(1)));
    levels.AddLevel(SP<Level>(new Level(2)));
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    locator.RegisterUnmanagedSingleton<ILevelsModel, LevelsModel>(&levels);
    locator.RegisterSingleton<CommunicatorsModel, CommunicatorsModel>();
    CommunicatorsModel& communicators = *locator.Resolve<CommunicatorsModel>();
    communicators.EnsureCommunicator<TestCommunicator<true>>();
    communicators.EnsureCommunicator<TestCommunicator<false>>();
    communicators.EnsureCommunicator<NotLevelCommunicator>();
    // Asking for the same type again must not add a second communicator; the size of 1 below
    // depends on it.
    communicators.EnsureCommunicator<TestCommunicator<true>>();

    NotifyCommunicatorsOfLevelsUpdatedCommand command(locator);
    command.Execute();

    const CVector<ILevelCommunicator*> listening =
        communicators.GetListeningCommunicatorsImplementingInterface<ILevelCommunicator>();
    // ASSERT stops the test here on a wrong size, because the next line reads entry 0.
    ASSERT_EQ(1, listening.GetSize());
    // The cast is valid because TestCommunicator<true> is the only type here that both listens and
    // takes levels. The value {2} means one call with the two levels added above; two calls would
    // give {2, 2}.
    EXPECT_EQ(std::vector<int>{2}, static_cast<TestCommunicator<true>*>(listening[0])->received);
}
