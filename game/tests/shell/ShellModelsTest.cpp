/*
 * Tests the shell's small models directly, with values set in the code instead of loaded files.
 * Time is under the tests' control: a settable clock drives the appointment boosters, and timers
 * advanced by hand drive the ticker. Models that announce changes do so through a dispatcher
 * registered in a locator, where the tests listen and record what arrives.
 */
#include "core/platform/CTimer.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/event/AppointmentTickEvent.h"
#include "shell/event/LivesChangedEvent.h"
#include "shell/model/AppointmentBooster.h"
#include "shell/model/AppointmentTicker.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/Clock.h"
#include "shell/model/CollectionModel.h"
#include "shell/model/LifeModel.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Time stands still until a test writes to now, so each result can be worked out by hand.
class FixedClock : public Clock
{
public:
    int64_t GetSecs() const override { return now; }
    int64_t now = 0;
};

// Only the id and the packages vary. The item type follows from the id, so id 3 gets 6003, and the
// name is the same for all.
SP<BoosterDescription> Description(unsigned int id, unsigned int hardPackage, unsigned int softPackage)
{
    return SP<BoosterDescription>(new BoosterDescription(id, "shovel", 6000 + id, hardPackage, softPackage));
}

class ShellModels : public ::testing::Test
{
protected:
    ShellModels() { locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher); }

    // Declared before the locator, so it is still alive while the locator is destroyed.
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
};
} // namespace

TEST(AppointmentBooster, CountsTimeLeftPercentageAndOneDueItem)
{
    FixedClock clock;
    // Amount 2, last update 1000, interval 3600, next item after 600 s.
    const AppointmentBooster booster(Description(1, 0, 0), 2, clock, 1000, 3600, 600, true);
    struct SCase
    {
        int64_t now;
        int64_t timeLeft;
        unsigned int percentage;
        int64_t amount;
    };
    // The item falls due at 1000 + 600 = 1600, and the percentage is the elapsed part of the 3600
    // s interval, rounded down. At 1500, 100 s are left: 3500 / 3600 gives 97. At 1000, 600 s are
    // left: 3000 / 3600 gives 83. Past the due time the time left turns negative, but the
    // percentage stops at 100.
    const SCase cases[] = {
        {1500, 100, 97, 2},
        {1600, 0, 100, 3},
        {1700, -100, 100, 3},
        // However long ago it fell due, one item is counted.
        {9000, -7400, 100, 3},
        // At the last update the item was already part way.
        {1000, 600, 83, 2},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.now);
        // The booster was built before this change, so it has to read the clock at each call
        // rather than keep a time from its creation.
        clock.now = test.now;
        EXPECT_EQ(booster.GetTimeLeft(), test.timeLeft);
        EXPECT_EQ(booster.GetPercentageComplete(), test.percentage);
        EXPECT_EQ(booster.GetAmount(), test.amount);
    }
}

TEST(AppointmentBooster, AnIntervalOfZeroIsCompleteAndNoWaitCountsNoExtraItem)
{
    FixedClock clock;
    clock.now = 500;
    // An interval of 0 cannot be divided by, so the result has to be a fixed 100.
    const AppointmentBooster noInterval(Description(1, 0, 0), 1, clock, 400, 0, 50, true);
    EXPECT_EQ(noInterval.GetPercentageComplete(), 100u);
    // With a wait of 0 the due time of 400 is already past at 500, yet no item is added: a zero
    // wait means that none is pending.
    const AppointmentBooster nothingPending(Description(1, 0, 0), 1, clock, 400, 3600, 0, true);
    EXPECT_EQ(nothingPending.GetAmount(), 1);
}

TEST_F(ShellModels, BoostersAreFoundByIdAndPackageAndCountedWithTheirDueItem)
{
    FixedClock clock;
    // Past the due time of booster 4, 1000 + 600 = 1600, so it counts one item although it holds
    // 0.
    clock.now = 2000;
    BoostersModel model(locator);
    model.GetBoosters().PushBack(SP<Booster>(new Booster(Description(3, 5021, 5031), 0, true)));
    model.GetBoosters().PushBack(
        SP<Booster>(new AppointmentBooster(Description(4, 5022, 5032), 0, clock, 1000, 3600, 600, true)));
    model.GetBoosters().PushBack(SP<Booster>(new Booster(Description(3, 5023, 5033), 5, true)));

    EXPECT_EQ(model.GetBooster(3), model.GetBoosters()[0]);
    EXPECT_TRUE(model.GetBooster(9).IsNull());
    // 5032 is a soft currency package and 5023 a hard currency one; a single lookup covers both.
    // The second also reaches the later booster of id 3, which a lookup by id never returns.
    EXPECT_EQ(model.GetBoosterWithPackageId(5032), model.GetBoosters()[1]);
    EXPECT_EQ(model.GetBoosterWithPackageId(5023), model.GetBoosters()[2]);
    EXPECT_TRUE(model.GetBoosterWithPackageId(5124).IsNull());
    // The first booster of an id decides, even with none held.
    EXPECT_FALSE(model.HasAtLeastOneBoosterWithId(3));
    EXPECT_TRUE(model.HasAtLeastOneBoosterWithId(4));
}

TEST_F(ShellModels, ADescriptionIsFoundByEitherPackageInTheOrderAdded)
{
    BoosterDescriptionsModel model(locator);
    // Package 5021 is the hard one of id 7 and the soft one of id 2. Id 7 wins because it was
    // added first, not because of its currency or the size of its id.
    model.AddDescription(Description(7, 5021, 5031));
    model.AddDescription(Description(2, 5022, 5021));
    EXPECT_EQ(model.GetDescriptionByProductPackageId(5021)->GetId(), 7u);
    EXPECT_EQ(model.GetDescriptionByProductPackageId(5022)->GetId(), 2u);
    EXPECT_TRUE(model.GetDescriptionByProductPackageId(5026).IsNull());
    EXPECT_EQ(model.GetDescription(2)->GetSoftCurrencyProductPackageId(), 5021u);
    EXPECT_TRUE(model.GetDescription(3).IsNull());
}

TEST_F(ShellModels, TheTickerTicksAfterMoreThanASecondOnceStarted)
{
    AppointmentTicker ticker(locator);
    int ticks = 0;
    std::vector<double> tickedAt;
    double frameTime = 0;
    // Reads frameTime by reference. The loop sets it before calling Update, so a tick sent during
    // Update is recorded with the time of its frame.
    dispatcher.AddEventListener(AppointmentTickEvent::TICK,
                                [&](const Flash::Event&) { tickedAt.push_back(frameTime); });
    // These are total times, not steps. 0.5 is too early and 1.2 ticks. 2.2 is only 1.0 after that
    // tick, which is not more than a second, and 2.3 is 1.1 after it and ticks.
    const double frames[] = {0.5, 1.2, 2.2, 2.3};
    // An update before Start must neither tick nor leave its 5.0 behind as the last time, or the
    // earlier frames below would not tick.
    CTimer stoppedTimer;
    stoppedTimer.Advance(5.0f);
    ticker.Update(stoppedTimer);
    EXPECT_TRUE(tickedAt.empty());
    ticker.Start();
    for (double frame : frames)
    {
        // A fresh timer for each frame, as advancing a shared one would add the times up.
        CTimer timer;
        timer.Advance(static_cast<float>(frame));
        frameTime = frame;
        ticker.Update(timer);
    }
    ticks = static_cast<int>(tickedAt.size());
    ASSERT_EQ(ticks, 2);
    EXPECT_DOUBLE_EQ(tickedAt[0], 1.2);
    EXPECT_DOUBLE_EQ(tickedAt[1], 2.3);
}

// Collection 5 was never set and answers the same as 4, which was set to false.
TEST(CollectionModel, ACollectionNeverEnteredHasNoActivatedReward)
{
    CollectionModel model;
    model.SetCollectionRewardActivated(3, true);
    model.SetCollectionRewardActivated(4, false);
    EXPECT_TRUE(model.IsCollectionRewardActivated(3));
    EXPECT_FALSE(model.IsCollectionRewardActivated(4));
    EXPECT_FALSE(model.IsCollectionRewardActivated(5));
}

TEST(BoosterIdToNameMapping, PrefixesTheNameCutToItsLimit)
{
    BoosterIdToNameMapping mapping;
    mapping.SetName(0, "locked");
    // The name is cut to 119 characters; with the 8 of "booster_" the result is 127 long. An id
    // without a name, such as 42, gives the prefix alone.
    mapping.SetName(6001, std::string(200, 'x').c_str());
    CString name;
    mapping.GetPrefixedName(0, name);
    EXPECT_STREQ(name.Get(), "booster_locked");
    mapping.GetPrefixedName(42, name);
    EXPECT_STREQ(name.Get(), "booster_");
    mapping.GetPrefixedName(6001, name);
    EXPECT_EQ(std::string(name.Get()), "booster_" + std::string(119, 'x'));
}

TEST(LifeModel, EverySetOfTheLivesIsAnnouncedAndFullAtCreation)
{
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    LifeModel model(locator);
    EXPECT_TRUE(model.HasMaxLives());
    std::vector<unsigned int> announced;
    // The cast relies on events of this type being sent as LivesChangedEvent.
    dispatcher.AddEventListener(LivesChangedEvent::LIVES_UPDATED, [&](const Flash::Event& event)
                                { announced.push_back(static_cast<const LivesChangedEvent&>(event).lives); });
    // Raising the maximum adds nothing to the record: only the two calls of SetLives do, and the
    // second counts although the value stays 3.
    model.SetMaxLives(5);
    model.SetLives(3);
    model.SetLives(3);
    EXPECT_EQ((std::vector<unsigned int>{3, 3}), announced);
    EXPECT_FALSE(model.HasMaxLives());
    EXPECT_EQ(100u, model.GetSoftCurrencyAmountPerLife());
    locator.Reset();
}
