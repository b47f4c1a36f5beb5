// The shell's calls into a running level, and the debug entry points.

#include "coretest/LogCapture.h"
#include "gametest/SwitcherModuleTestShell.h"
#include "genericswitcher/event/BoostersChangedEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/SetSeedEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "shared/event/CoreUserIdRefreshEvent.h"
#include "shared/event/HandleShowBossLevelSelectIfFullLivesBoughtEvent.h"
#include "shared/event/TutorialEvent.h"
#include "shared/model/GrellSharedToplistEntry.h"
#include "switcher/event/EndGameSwipeEvent.h"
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
    LevelRecorder(Flash::IEventDispatcher& dispatcher, const std::vector<const CStringId*>& types)
        : listeners(&dispatcher)
    {
        for (const CStringId* type : types)
            listeners.AddEventListener(*type,
                                       [this](const Flash::Event& event) { received.push_back(event.GetType()); });
    }

    std::vector<CStringId> received;

private:
    FlashUtil::AtomicEventDispatcherListenerContainer listeners;
};

class GrellSwitcherCommunicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shell.Start(
            SwitcherModuleTestShell::MakeLevel(4, 10, {{1, 3}, {2, 20}}, SwitcherModuleTestShell::AppleBoard()));
    }

    SP<GrellSwitcherToplistDTO> Toplist(unsigned int levelId)
    {
        CVector<SP<GrellSwitcherToplistEntryDTO>> entries;
        entries.PushBack(
            SP<GrellSwitcherToplistEntryDTO>(new GrellSwitcherToplistEntryDTO(42, "Ida", 300, "", true, false)));
        entries.PushBack(
            SP<GrellSwitcherToplistEntryDTO>(new GrellSwitcherToplistEntryDTO(43, "Ola", 200, "", false, true)));
        return SP<GrellSwitcherToplistDTO>(new GrellSwitcherToplistDTO(levelId, entries));
    }

    SwitcherModuleTestShell shell;
};
} // namespace

TEST_F(GrellSwitcherCommunicationTest, BuyCompleteHandsOnlyKnownPackagesToTheLevel)
{
    struct SCase
    {
        int package;
        std::vector<CStringId> expected;
    };
    const std::vector<CStringId> extraMoves = {IncreaseAttemptsOnSameLifeEvent::INCREASE,
                                               EndGameSwipeEvent::HIDE_END_GAME_SWIPE};
    const SCase cases[] = {
        {5020, extraMoves}, {5100, extraMoves},
        {5107, extraMoves}, {5108, {}},
        {5099, {}},         {5200, {HandleShowBossLevelSelectIfFullLivesBoughtEvent::PURCHASE_COMPLETE}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.package);
        LevelRecorder recorder(shell.LevelDispatcher(),
                               {&IncreaseAttemptsOnSameLifeEvent::INCREASE, &EndGameSwipeEvent::HIDE_END_GAME_SWIPE,
                                &HandleShowBossLevelSelectIfFullLivesBoughtEvent::PURCHASE_COMPLETE});
        shell.Communication().BuyComplete(c.package);
        EXPECT_EQ(c.expected, recorder.received);
    }
}

TEST_F(GrellSwitcherCommunicationTest, ExtraMovesRaiseTheAttemptsOnTheSameLife)
{
    // The shell's count of attempts is taken when the game is prepared.
    EXPECT_EQ(2u, shell.Resolve<SwitcherAttemptsModel>().GetAttemptsOnSameLife());
    shell.Communication().BuyComplete(5020);
    EXPECT_EQ(3u, shell.Resolve<SwitcherAttemptsModel>().GetAttemptsOnSameLife());
}

TEST_F(GrellSwitcherCommunicationTest, UpdateBoostersReplacesTheLevelsBoostersAndAnnouncesIt)
{
    LevelRecorder recorder(shell.LevelDispatcher(), {&GenericSwitcher::BoostersChangedEvent::CHANGED});
    CVector<SP<GenericSwitcher::SwitcherBoosterDTO>> boosters;
    boosters.PushBack(SP<GenericSwitcher::SwitcherBoosterDTO>(
        new GrellSwitcherBoosterDTO(4, 2, true, CVector<CString>(), false, "", 5010, 5011, 40, 3600, true, true)));
    boosters.PushBack(SP<GenericSwitcher::SwitcherBoosterDTO>(
        new GenericSwitcher::SwitcherBoosterDTO(5, 1, false, CVector<CString>(), false, "")));
    shell.Communication().UpdateBoosters(boosters);

    GenericSwitcher::SwitcherBoostersModel& model = shell.Resolve<GenericSwitcher::SwitcherBoostersModel>();
    ASSERT_EQ(2, model.GetBoosters().GetSize());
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

    shell.Communication().UpdateBoosters(CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>());
    EXPECT_EQ(0, model.GetBoosters().GetSize());
    EXPECT_EQ(2u, recorder.received.size());
}

TEST_F(GrellSwitcherCommunicationTest, UpdateToplistTakesOnlyTheToplistOfTheLevelBeingPlayed)
{
    LevelRecorder recorder(shell.LevelDispatcher(), {&SwitcherToplistUpdatedEvent::SWITCHER_TOPLIST_UPDATED});
    const SP<GrellSwitcherToplist> before = shell.Resolve<ToplistModel>().GetToplist();

    shell.Communication().UpdateToplist(Toplist(5));
    shell.Communication().UpdateToplist(SP<GrellSwitcherToplistDTO>());
    EXPECT_TRUE(recorder.received.empty());
    EXPECT_TRUE(shell.Resolve<ToplistModel>().GetToplist() == before);

    shell.Communication().UpdateToplist(Toplist(4));
    ASSERT_EQ(1u, recorder.received.size());
    const SP<GrellSwitcherToplist>& toplist = shell.Resolve<ToplistModel>().GetToplist();
    ASSERT_TRUE(toplist);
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
        {"TutorialActivated", [](GrellSwitcherCommunication& c) { c.TutorialActivated(); },
         &TutorialEvent::TUTORIAL_ACTIVATED},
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
        LevelRecorder recorder(shell.LevelDispatcher(), {c.expected});
        c.call(shell.Communication());
        EXPECT_EQ(std::vector<CStringId>{*c.expected}, recorder.received);
    }
    EXPECT_TRUE(shell.Resolve<IConnectionStatusModel>().IsFacebookConnected());
}

TEST_F(GrellSwitcherCommunicationTest, UpdateLevelFailedAttemptsOnlyStoresTheCount)
{
    shell.Communication().UpdateLevelFailedAttempts(6);
    EXPECT_EQ(6u, shell.Resolve<SwitcherAttemptsModel>().GetNumberOfFailedAttempts());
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
             c.ProgressItemTargets(1);
             c.FailLevel();
         },
         &GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED, 3},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SwitcherModuleTestShell level;
        level.Start(
            SwitcherModuleTestShell::MakeLevel(4, 10, {{1, 3}, {2, 20}}, SwitcherModuleTestShell::AppleBoard()));
        c.call(level.Communication());
        ASSERT_EQ(1, level.Count(*c.reported));
        EXPECT_EQ(1, level.Count(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED) +
                         level.Count(GenericSwitcher::SwitcherEvent::LEVEL_FAILED));
        EXPECT_EQ(c.stars, level.shellReceived.back().stars);
    }
}

TEST_F(GrellSwitcherCommunicationTest, ProgressItemTargetsStopsAtTheThresholdsTheLevelHas)
{
    LogCapture log;
    shell.Communication().ProgressItemTargets(9);
    EXPECT_TRUE(log.Contains("star thresholds"));
    EXPECT_EQ(23, shell.Resolve<GenericSwitcher::IItemTargetProgressModel>().GetItemTargetProgressAmount(1) +
                      shell.Resolve<GenericSwitcher::IItemTargetProgressModel>().GetItemTargetProgressAmount(2));

    SwitcherModuleTestShell noTargets;
    noTargets.Start(SwitcherModuleTestShell::MakeLevel(4, 10, {}, SwitcherModuleTestShell::AppleBoard()));
    noTargets.Communication().CompleteLevel(2);
    EXPECT_EQ(1, noTargets.Count(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED) +
                     noTargets.Count(GenericSwitcher::SwitcherEvent::LEVEL_FAILED));
}

TEST_F(GrellSwitcherCommunicationTest, GotoHeroModeHitsEveryTargetAndStartsHeroModeOnce)
{
    shell.Communication().GotoHeroMode();
    shell.Communication().GotoHeroMode();
    EXPECT_TRUE(shell.Resolve<IHeroModeModel>().IsInHeroMode());
    EXPECT_EQ(1, shell.Count(HeroModeEvent::HERO_MODE_STARTED));
    EXPECT_TRUE(shell.Resolve<GenericSwitcher::IItemTargetProgressModel>().HasAllItemTargetsBeenHit());
}

TEST_F(GrellSwitcherCommunicationTest, TheLevelsEndIsReportedOnceHoweverOftenTheGameEnds)
{
    shell.Communication().CompleteLevel(1);
    shell.Communication().FailLevel();
    shell.LevelDispatcher().DispatchEvent(GenericSwitcher::GameEvent(GenericSwitcher::GameEvent::GAME_ENDED));
    EXPECT_EQ(1, shell.Count(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED));
    EXPECT_EQ(0, shell.Count(GenericSwitcher::SwitcherEvent::LEVEL_FAILED));
}
