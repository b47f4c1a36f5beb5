// The shell's calls into a running level, and the debug entry points.

#include "switcher/GrellSwitcherCommunication.h"

#include "coretest/LogCapture.h"
#include "gametest/TestLevelHost.h"
#include "genericswitcher/event/BoostersChangedEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/SetSeedEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "shared/event/CoreUserIdRefreshEvent.h"
#include "shared/event/HandleShowBossLevelSelectIfFullLivesBoughtEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/event/TutorialEvent.h"
#include "shared/model/GrellSharedToplistEntry.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/event/HeroModeEvent.h"
#include "switcher/event/IncreaseAttemptsOnSameLifeEvent.h"
#include "switcher/event/SwitcherToplistUpdatedEvent.h"
#include "switcher/model/GrellSwitcherBooster.h"
#include "switcher/model/GrellSwitcherBoosterDTO.h"
#include "switcher/model/GrellSwitcherToplist.h"
#include "switcher/model/GrellSwitcherToplistDTO.h"
#include "switcher/model/IConnectionStatusModel.h"
#include "switcher/model/IHeroModeModel.h"
#include "switcher/model/SwitcherAttemptsModel.h"
#include "switcher/model/ToplistModel.h"
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"

#include <gtest/gtest.h>

namespace
{
// Records the level events of the given types, in order, while it lives.
class LevelRecorder
{
public:
    // The handlers capture this, so a recorder has to stay at the address where it was built; the
    // tests create it as a local and never copy or move it.
    LevelRecorder(Flash::IEventDispatcher& dispatcher, const std::vector<const CStringId*>& types)
        : listeners(&dispatcher)
    {
        for (const CStringId* type : types)
            listeners.AddEventListener(*type,
                                       [this](const Flash::Event& event) { received.push_back(event.GetType()); });
    }

    // Repeats are kept, so the size counts events and a comparison with a list checks both their
    // number and their order.
    std::vector<CStringId> received;

private:
    // Declared after received and therefore destroyed before it, so the listeners are gone before
    // the vector they write to.
    FlashUtil::AtomicEventDispatcherListenerContainer listeners;
};

class GrellSwitcherCommunicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Level 4 asks for 3 of item 1 and 20 of item 2. Later tests rely on these numbers: the
        // toplist must carry level id 4, and full progress adds up to 23.
        host.Start(TestLevelHost::MakeLevel(4, 10, {{1, 3}, {2, 20}}, TestLevelHost::AppleBoard()));
    }

    // Builds the same two entries whatever the level id, so a toplist that is taken and one that
    // is ignored differ in nothing but that id.
    SP<GrellSwitcherToplistDTO> Toplist(unsigned int levelId)
    {
        CVector<SP<GrellSwitcherToplistEntryDTO>> entries;
        entries.PushBack(
            SP<GrellSwitcherToplistEntryDTO>(new GrellSwitcherToplistEntryDTO(42, "Ida", 300, "", true, false)));
        entries.PushBack(
            SP<GrellSwitcherToplistEntryDTO>(new GrellSwitcherToplistEntryDTO(43, "Ola", 200, "", false, true)));
        return SP<GrellSwitcherToplistDTO>(new GrellSwitcherToplistDTO(levelId, entries));
    }

    TestLevelHost host;
};
} // namespace

TEST_F(GrellSwitcherCommunicationTest, BuyCompleteHandsOnlyKnownPackagesToTheLevel)
{
    struct SCase
    {
        int package;
        std::vector<CStringId> expected;
    };
    // The order counts, because the lists are compared element by element: the attempt increase
    // has to arrive before the swipe is hidden.
    const std::vector<CStringId> extraMoves = {IncreaseAttemptsOnSameLifeEvent::INCREASE,
                                               EndGameSwipeEvent::HIDE_END_GAME_SWIPE};
    // 5100 and 5107 are handed on while their neighbours 5099 and 5108 give nothing, which pins
    // both edges of that group of ids. 5020 stands apart from it with the same result, and 5200
    // leads to a different event.
    const SCase cases[] = {
        {5020, extraMoves}, {5100, extraMoves},
        {5107, extraMoves}, {5108, {}},
        {5099, {}},         {5200, {HandleShowBossLevelSelectIfFullLivesBoughtEvent::PURCHASE_COMPLETE}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.package);
        // Listening for all three types in every case also catches an event of the wrong kind. An
        // empty expected list means none of these three arrived; other event types would go
        // unnoticed. A new recorder per pass keeps earlier purchases out of the comparison.
        LevelRecorder recorder(host.LevelDispatcher(),
                               {&IncreaseAttemptsOnSameLifeEvent::INCREASE, &EndGameSwipeEvent::HIDE_END_GAME_SWIPE,
                                &HandleShowBossLevelSelectIfFullLivesBoughtEvent::PURCHASE_COMPLETE});
        host.Communication().BuyComplete(c.package);
        EXPECT_EQ(c.expected, recorder.received);
    }
}

TEST_F(GrellSwitcherCommunicationTest, ExtraMovesRaiseTheAttemptsOnTheSameLife)
{
    // The shell's count of attempts is taken when the game is prepared.
    EXPECT_EQ(2u, host.Resolve<SwitcherAttemptsModel>().GetAttemptsOnSameLife());
    // 5020 is one of the extra-moves packages, so its increase event takes the count from 2 to 3.
    // The model is read straight after the call, so the event must be handled before BuyComplete
    // returns.
    host.Communication().BuyComplete(5020);
    EXPECT_EQ(3u, host.Resolve<SwitcherAttemptsModel>().GetAttemptsOnSameLife());
}

TEST_F(GrellSwitcherCommunicationTest, UpdateBoostersReplacesTheLevelsBoostersAndAnnouncesIt)
{
    LevelRecorder recorder(host.LevelDispatcher(), {&GenericSwitcher::BoostersChangedEvent::CHANGED});
    CVector<SP<GenericSwitcher::SwitcherBoosterDTO>> boosters;
    // The values 5010, 5011, 40 and 3600 all differ, so two swapped fields would show up in the
    // getters below.
    boosters.PushBack(SP<GenericSwitcher::SwitcherBoosterDTO>(
        new GrellSwitcherBoosterDTO(4, 2, true, CVector<CString>(), false, "", 5010, 5011, 40, 3600, true, true)));
    // This one is the base DTO without the package, progress and time values. The level must still
    // turn it into a GrellSwitcherBooster, with defaults for what is missing.
    boosters.PushBack(SP<GenericSwitcher::SwitcherBoosterDTO>(
        new GenericSwitcher::SwitcherBoosterDTO(5, 1, false, CVector<CString>(), false, "")));
    host.Communication().UpdateBoosters(boosters);

    GenericSwitcher::SwitcherBoostersModel& model = host.Resolve<GenericSwitcher::SwitcherBoostersModel>();
    ASSERT_EQ(2, model.GetBoosters().GetSize());
    // The casts give null if the model holds another booster type, hence the assertions before any
    // getter is called. The raw pointers are borrowed from the model's list, so they are read
    // before the second update replaces it.
    const GrellSwitcherBooster* first = dynamic_cast<const GrellSwitcherBooster*>(model.GetBoosters()[0].Get());
    const GrellSwitcherBooster* second = dynamic_cast<const GrellSwitcherBooster*>(model.GetBoosters()[1].Get());
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(5010u, first->GetHardCurrencyProductPackageId());
    EXPECT_EQ(5011u, first->GetSoftCurrencyProductPackageId());
    EXPECT_EQ(40u, first->GetPercentageComplete());
    EXPECT_EQ(3600u, first->GetTimeLeft());
    EXPECT_TRUE(first->IsLocked());
    // A plain booster is one no appointment refills.
    EXPECT_EQ(100u, second->GetPercentageComplete());
    EXPECT_FALSE(second->IsLocked());

    // An empty list is a real update: it clears the boosters and is announced like the first,
    // which makes two events in total.
    host.Communication().UpdateBoosters(CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>());
    EXPECT_EQ(0, model.GetBoosters().GetSize());
    EXPECT_EQ(2u, recorder.received.size());
}

TEST_F(GrellSwitcherCommunicationTest, UpdateToplistTakesOnlyTheToplistOfTheLevelBeingPlayed)
{
    LevelRecorder recorder(host.LevelDispatcher(), {&SwitcherToplistUpdatedEvent::SWITCHER_TOPLIST_UPDATED});
    // Kept as its own smart pointer, not a reference into the model, so it still stands for the
    // old toplist after the calls below.
    const SP<GrellSwitcherToplist> before = host.Resolve<ToplistModel>().GetToplist();

    // The running level is 4, so a toplist for level 5 must change nothing and raise no event. The
    // null toplist on the next line must be ignored in the same way.
    host.Communication().UpdateToplist(Toplist(5));
    host.Communication().UpdateToplist(SP<GrellSwitcherToplistDTO>());
    EXPECT_TRUE(recorder.received.empty());
    EXPECT_TRUE(host.Resolve<ToplistModel>().GetToplist() == before);

    host.Communication().UpdateToplist(Toplist(4));
    ASSERT_EQ(1u, recorder.received.size());
    const SP<GrellSwitcherToplist>& toplist = host.Resolve<ToplistModel>().GetToplist();
    ASSERT_TRUE(toplist);
    // Asserted, not just expected, because the lines below index both entries.
    ASSERT_EQ(2, toplist->GetEntries().GetSize());
    EXPECT_EQ(42, toplist->GetEntries()[0]->GetUserId());
    EXPECT_EQ(200u, toplist->GetEntries()[1]->GetValue());
    EXPECT_TRUE(toplist->GetEntries()[1]->CanSendLife());
}

TEST_F(GrellSwitcherCommunicationTest, ShellCallsBecomeLevelEvents)
{
    struct SCase
    {
        const char* name;
        std::function<void(GrellSwitcherCommunication&)> call;
        const CStringId* expected;
    };
    const SCase cases[] = {
        {"UseBooster", [](GrellSwitcherCommunication& c) { c.UseBooster(77); },
         &GenericSwitcher::UseBoosterEvent::USE_BOOSTER},
        {"HideTopBar", [](GrellSwitcherCommunication& c) { c.HideTopBar(); }, &TopBarEvent::HIDE_TOP_BAR},
        {"TutorialDeactivated", [](GrellSwitcherCommunication& c) { c.TutorialDeactivated(); },
         &TutorialEvent::TUTORIAL_DEACTIVATED},
        {"UpdateConnectionState",
         [](GrellSwitcherCommunication& c)
         { c.UpdateConnectionState(GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK); },
         &ConnectionStateChangedEvent::CHANGED},
        {"SetSeed", [](GrellSwitcherCommunication& c) { c.SetSeed(99); }, &GenericSwitcher::SetSeedEvent::SET_SEED},
        {"UpdateCoreUserId", [](GrellSwitcherCommunication& c) { c.UpdateCoreUserId(5); },
         &CoreUserIdRefreshEvent::CORE_USER_ID_REFRESH},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The recorder hears just the expected type, so the comparison with a one-element list
        // proves that the event came exactly once, but says nothing about other events the call
        // may raise.
        LevelRecorder recorder(host.LevelDispatcher(), {c.expected});
        c.call(host.Communication());
        EXPECT_EQ(std::vector<CStringId>{*c.expected}, recorder.received);
    }
    // The cases share one host, so the connected state sent by the UpdateConnectionState case must
    // still be in the model after the calls that followed it.
    EXPECT_TRUE(host.Resolve<IConnectionStatusModel>().IsFacebookConnected());
}

TEST_F(GrellSwitcherCommunicationTest, UpdateLevelFailedAttemptsOnlyStoresTheCount)
{
    // Starting the level may already have reported something to the shell, so the test compares
    // against this count and not against zero.
    const size_t heard = host.ShellEvents().size();
    host.Communication().UpdateLevelFailedAttempts(6);
    const SwitcherAttemptsModel& attempts = host.Resolve<SwitcherAttemptsModel>();
    EXPECT_EQ(6u, attempts.GetNumberOfFailedAttempts());
    // The tries on the current life are the other count the model keeps; they stay the shell's.
    EXPECT_EQ(2u, attempts.GetAttemptsOnSameLife());
    EXPECT_EQ(heard, host.ShellEvents().size());
}

TEST_F(GrellSwitcherCommunicationTest, DebugEntryPointsEndTheLevelAsItsRulesDecide)
{
    struct SCase
    {
        const char* name;
        std::function<void(GrellSwitcherCommunication&)> call;
        const CStringId* reported;
        unsigned int stars;
    };
    const SCase cases[] = {
        {"CompleteLevel", [](GrellSwitcherCommunication& c) { c.CompleteLevel(3); },
         &GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED, 3},
        {"FailLevel with targets open", [](GrellSwitcherCommunication& c) { c.FailLevel(); },
         &GenericSwitcher::SwitcherEvent::LEVEL_FAILED, 0},
        // Failing does not force a failure: the rules see every target hit.
        {"FailLevel with targets hit",
         [](GrellSwitcherCommunication& c)
         {
             // One step is enough to hit both targets, so the FailLevel that follows ends the
             // level as completed with 3 stars, where the case above, without this step, gives a
             // failure with 0.
             c.ProgressItemTargets(1);
             c.FailLevel();
         },
         &GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED, 3},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A level reports its end once, so every case needs a level of its own; the fixture's host
        // is not used here.
        TestLevelHost level;
        level.Start(TestLevelHost::MakeLevel(4, 10, {{1, 3}, {2, 20}}, TestLevelHost::AppleBoard()));
        c.call(level.Communication());
        // Asserted because back() below needs at least one shell event. A failure here leaves the
        // whole test, so the remaining cases do not run.
        ASSERT_EQ(1, level.Count(*c.reported));
        // With the expected outcome already counted once, a sum of 1 shows that the opposite
        // outcome was not reported as well.
        EXPECT_EQ(1, level.Count(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED) +
                         level.Count(GenericSwitcher::SwitcherEvent::LEVEL_FAILED));
        // Reads the stars from the last shell event, so the report of the level's end has to be
        // the final thing the shell hears.
        EXPECT_EQ(c.stars, level.ShellEvents().back().stars);
    }
}

TEST_F(GrellSwitcherCommunicationTest, ProgressItemTargetsStopsAtTheThresholdsTheLevelHas)
{
    LogCapture log;
    // Nine steps are more than the level has thresholds for. The call logs that and stops, leaving
    // progress at the full targets, 3 + 20 = 23.
    host.Communication().ProgressItemTargets(9);
    EXPECT_TRUE(log.Contains("star thresholds"));
    EXPECT_EQ(23, host.Resolve<GenericSwitcher::IItemTargetProgressModel>().GetItemTargetProgressAmount(1) +
                      host.Resolve<GenericSwitcher::IItemTargetProgressModel>().GetItemTargetProgressAmount(2));

    // Without targets there is nothing to progress, yet CompleteLevel must still end the level.
    // Either outcome is accepted, as long as exactly one is reported.
    TestLevelHost noTargets;
    noTargets.Start(TestLevelHost::MakeLevel(4, 10, {}, TestLevelHost::AppleBoard()));
    noTargets.Communication().CompleteLevel(2);
    EXPECT_EQ(1, noTargets.Count(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED) +
                     noTargets.Count(GenericSwitcher::SwitcherEvent::LEVEL_FAILED));
}

TEST_F(GrellSwitcherCommunicationTest, GotoHeroModeHitsEveryTargetAndStartsHeroModeOnce)
{
    host.Communication().GotoHeroMode();
    // The repeat is deliberate: hero mode is already on, so the shell must not hear a second
    // start.
    host.Communication().GotoHeroMode();
    EXPECT_TRUE(host.Resolve<IHeroModeModel>().IsInHeroMode());
    EXPECT_EQ(1, host.Count(HeroModeEvent::HERO_MODE_STARTED));
    EXPECT_TRUE(host.Resolve<GenericSwitcher::IItemTargetProgressModel>().HasAllItemTargetsBeenHit());
}

TEST_F(GrellSwitcherCommunicationTest, TheLevelsEndIsReportedOnceHoweverOftenTheGameEnds)
{
    host.Communication().CompleteLevel(1);
    host.Communication().FailLevel();
    // Sent directly on the level's dispatcher, past the communication object, so the single report
    // must also hold when the game end comes from inside the level.
    host.LevelDispatcher().DispatchEvent(GenericSwitcher::GameEvent(GenericSwitcher::GameEvent::GAME_ENDED));
    // The first outcome stands: CompleteLevel is reported, and neither the later FailLevel nor the
    // extra game end adds a report or turns it into a failure.
    EXPECT_EQ(1, host.Count(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED));
    EXPECT_EQ(0, host.Count(GenericSwitcher::SwitcherEvent::LEVEL_FAILED));
}
