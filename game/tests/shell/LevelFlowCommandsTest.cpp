// A level's way through the shell: chosen, started, won or lost, paid; boss difficulties and
// their power-ups; and the booster, collection, sound and connection requests around it.
#include "ShellFixture.h"
#include "boss/model/BossDifficultySelectionEnum.h"
#include "boss/view/BossEvent.h"
#include "core/platform/CReachability.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "shared/event/BoosterEvent.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/LevelSelectedEvent.h"
#include "shared/event/RedeemCollectionRewardEvent.h"
#include "shared/event/ToggleMutedEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shell/IBoosterCommunicator.h"
#include "shell/controller/AddCollectibleRewardAfterLevelEndCommand.h"
#include "shell/controller/AddSoftCurrencyAfterLevelEndCommand.h"
#include "shell/controller/ChangeToSwitcherCommand.h"
#include "shell/controller/HandleLevelSelectedCommand.h"
#include "shell/controller/NotifyDerarGameEndedCommand.h"
#include "shell/controller/SetLastPlayedLevelCommand.h"
#include "shell/controller/UseBoosterAsSoonAsAvailableCommand.h"
#include "shell/event/CollectionCompletedEvent.h"
#include "shell/event/GameStateTrackingEvent.h"
#include "shell/event/NotEnoughLivesEvent.h"
#include "shell/event/StartLevelEvent.h"
#include "shell/model/AppointmentBooster.h"
#include "shell/model/AttemptsModel.h"
#include "shell/model/AudioSettings.h"
#include "shell/model/Booster.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/BossDifficultySelectionModel.h"
#include "shell/model/BossPowerUpProductMappingModel.h"
#include "shell/model/Clock.h"
#include "shell/model/CollectionDescription.h"
#include "shell/model/CollectionDescriptionsModel.h"
#include "shell/model/GameStateTrackingModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/ILifeModel.h"
#include "shell/model/Level.h"
#include "shell/model/LevelsModel.h"
#include "shell/model/LifeModel.h"
#include "shell/model/level/GameModeConfigurations.h"
#include "shell/model/settings/ProfileSettingsModel.h"
#include "shell/service/DerarServiceEvent.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "vedozorari-common/money/Money.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using GenericSwitcher::GameResultEnum;
using GenericSwitcher::SwitcherEvent;
typedef std::vector<std::string> Strings;

// A screen that uses boosters, for the booster-awaiting tests.
class BoosterScreenCommunication : public Communication
{
public:
    explicit BoosterScreenCommunication(Robotlegs::ServiceLocator& locator) : Communication(locator) {}
};

// Test double that records booster uses. It listens only while the current communication is a
// BoosterScreenCommunication, and it notes the ids it is asked to use instead of acting on them.
class BoosterScreenCommunicator : public ICommunicator, public IBoosterCommunicator
{
public:
    explicit BoosterScreenCommunicator(Robotlegs::ServiceLocator&) {}
    bool WantsToListenTo(const SP<Communication>& candidate) const override
    {
        return dynamic_cast<BoosterScreenCommunication*>(candidate.Get()) != nullptr;
    }
    // The flag is recomputed for each candidate, so being offered a communication of another type
    // turns listening off rather than leaving an earlier true in place.
    void ListenTo(const SP<Communication>& candidate) override { listening = WantsToListenTo(candidate); }
    bool IsListening() override { return listening; }
    void StopListening() override { listening = false; }
    void UpdateBoosters(CVector<SP<Booster>>&) override {}
    void UseBooster(unsigned int boosterId) override { used.push_back(boosterId); }

    // Static because the communicator is created through the CommunicatorsModel and a test never
    // holds the instance. It therefore outlives a single test, and a test that reads it must clear
    // it first.
    static std::vector<unsigned int> used;

private:
    bool listening = false;
};
std::vector<unsigned int> BoosterScreenCommunicator::used;

// The configuration read from its JSON, as the level files give it.
template <typename TConfiguration, typename TDTO>
SP<IGameModeConfiguration> Configuration(const std::string& text)
{
    Json::CJsonParser parser;
    // The gtest ASSERT macros need a function returning void, so a parse failure is recorded here
    // with EXPECT and does not end the test by itself.
    EXPECT_TRUE(Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size())));
    TDTO dto;
    dto.FromJsonObject(*parser.GetRoot());
    return SP<IGameModeConfiguration>(new TConfiguration(dto));
}

// Takes the text of a JSON array and wraps it in an object, so "[10, 20, 50]" is parsed as
// {"outputs": [10, 20, 50]}. The entries are soft currency amounts, one per star count.
SP<IGameModeConfiguration> Classic(const std::string& outputs)
{
    return Configuration<ClassicGameModeConfiguration, ClassicGameModeConfigurationDTO>("{\"outputs\": " + outputs +
                                                                                        "}");
}

// Same wrapping for a collection level: the array lists reward ids, the first for one star, the
// second for two, and so on.
SP<IGameModeConfiguration> Collection(const std::string& rewards)
{
    return Configuration<CollectionGameModeConfiguration, CollectionGameModeConfigurationDTO>(
        "{\"collectibleRewardIds\": " + rewards + "}");
}

std::string Placement(const CString& place, int levelId) { return ProductPlacement(place, levelId).GetText().Get(); }

// Runs against the started shell. Tests send events through rootDispatcher or execute one command
// directly, then compare two ordered logs: derar.calls for what reached the services and heard for
// selected events the shell dispatched. gtest builds a new fixture for each test, so heard starts
// empty, but a test that loops over cases has to clear both logs itself.
class LevelFlowCommandsTest : public ShellFixture
{
public:
    void SetUp() override
    {
        Start();
        // Whatever starting the shell recorded is dropped, which lets tests index the log from
        // calls[0]. Clearing before Start() would leave those entries in front.
        derar.calls.clear();
        for (const CStringId* type :
             {&TopBarEvent::HIDE_TOP_BAR, &BottomBarEvent::HIDE_BOTTOM_BAR, &NotEnoughLivesEvent::NOT_ENOUGH_LIVES,
              &StartLevelEvent::START_LEVEL, &BuyProductPackageEvent::TRY_BUY, &CollectionCompletedEvent::COMPLETED})
            rootDispatcher.AddEventListener(*type,
                                            [this](const Flash::Event& event) { heard.push_back(Describe(event)); });
    }

    // Turns an event into one comparable string. Each static_cast relies on the type check just
    // before it. Anything unmatched falls through to "bar hidden", so both bar events read the
    // same, and a new event type added to a listener list needs its own branch here. It is static
    // and public because the LevelSelection test uses it without the fixture.
    static std::string Describe(const Flash::Event& event)
    {
        if (event.GetType() == StartLevelEvent::START_LEVEL)
            return "start " + std::to_string(static_cast<const StartLevelEvent&>(event).GetLevelId());
        if (event.GetType() == BuyProductPackageEvent::TRY_BUY)
        {
            const BuyProductPackageEvent& buy = static_cast<const BuyProductPackageEvent&>(event);
            return "buy " + std::to_string(buy.productPackageType) + " " + buy.productPlacement->GetText().Get();
        }
        if (event.GetType() == CollectionCompletedEvent::COMPLETED)
            return "completed " + std::to_string(static_cast<const CollectionCompletedEvent&>(event).collectionId);
        if (event.GetType() == NotEnoughLivesEvent::NOT_ENOUGH_LIVES)
            return "no lives";
        return "bar hidden";
    }

    // Returns the level so the caller can keep configuring it, for instance with SetNumberOfStars.
    // Without a third argument the configuration pointer is null, which is enough for tests that
    // look only at the mode.
    SP<Level> AddLevel(unsigned int id, const GenericSwitcher::GameModeEnum* mode,
                       const SP<IGameModeConfiguration>& configuration = SP<IGameModeConfiguration>())
    {
        SP<Level> level(new Level(id));
        level->SetGameMode(mode);
        level->SetGameModeConfiguration(configuration);
        Get<ILevelsModel>().AddLevel(level);
        return level;
    }

    // Appends in call order and with no rewards of its own, so a test can add collections out of
    // id order to check the order in which they are handled.
    void AddCollection(unsigned int id, std::initializer_list<unsigned int> required)
    {
        Get<CollectionDescriptionsModel>().GetDescriptions().PushBack(
            SP<CollectionDescription>(new CollectionDescription(id, MakeVector<unsigned int>(required),
                                                                CVector<CollectionDescription::SReward>())));
    }

    // Sends the win through the root dispatcher, so everything the shell attached to a completed
    // level runs, not one command alone. The score is fixed at 1000.
    void Won(unsigned int levelId, unsigned int stars)
    {
        rootDispatcher.DispatchEvent(
            SwitcherEvent(SwitcherEvent::LEVEL_COMPLETED, levelId, 1000, stars, GameResultEnum::FINISHED_SUCCESS));
    }
};
} // namespace

TEST(LevelEndReasons, EachResultHasItsReason)
{
    // Two pairs of rows share a value: low score and too few stars both give 5, while uncleared
    // items and a null result both give 6. The last row shows that a null result is accepted and
    // gets the same reason as uncleared items.
    const struct
    {
        SP<GameResultEnum> result;
        Vedozorari::GameEndReason reason;
    } cases[] = {
        {GameResultEnum::FINISHED_SUCCESS, 0},
        {GameResultEnum::FINISHED_FAILURE_REASON_QUIT, 1},
        {GameResultEnum::FINISHED_FAILURE_REASON_LOW_SCORE, 5},
        {GameResultEnum::FINISHED_FAILURE_REASON_NOT_ENOUGH_STARS, 5},
        {GameResultEnum::FINISHED_FAILURE_REASON_UNCOLLECTED_INGREDIENTS, 6000},
        {GameResultEnum::FINISHED_FAILURE_REASON_BOARD_CREATION_FAILED, 6001},
        {GameResultEnum::FINISHED_FAILURE_REASON_SHUFFLE_FAILED, 6002},
        {GameResultEnum::FINISHED_FAILURE_REASON_UNCLEARED_ITEMS, 6},
        {SP<GameResultEnum>(), 6},
    };
    for (const auto& test : cases)
        EXPECT_EQ(NotifyDerarGameEndedCommand::GetEndReason(test.result), test.reason);
}

TEST_F(LevelFlowCommandsTest, ALostRoundScoresNothingAndAWonBossRoundSaysBoss)
{
    AddLevel(3, &GrellGameModeEnum::GRELL_CLASSIC);
    AddLevel(4, &GrellGameModeEnum::GRELL_BOSS);
    // The event carries score 900 and 2 stars on purpose: the expected record has 0 for both, so
    // the figures of a lost round must be dropped. Quitting gives reason 1.
    rootDispatcher.DispatchEvent(
        SwitcherEvent(SwitcherEvent::LEVEL_FAILED, 3, 900, 2, GameResultEnum::FINISHED_FAILURE_REASON_QUIT));
    Won(4, 2);
    // Stops the test before the indexing below would run past the end. It is a lower bound because
    // other calls may follow the four of interest.
    ASSERT_GE(derar.calls.size(), 4u);
    // For each result the life is settled before the end is reported: discarded on the loss,
    // restored on the win. The " boss" suffix follows from level 4's game mode, since nothing in
    // the event itself mentions it.
    EXPECT_EQ(derar.calls[0], "life discarded");
    EXPECT_EQ(derar.calls[1], "end 3 score 0 stars 0 reason 1");
    EXPECT_EQ(derar.calls[2], "life restored");
    EXPECT_EQ(derar.calls[3], "end 4 score 1000 stars 2 reason 0 boss");
}

// On a locator of its own: a started level would otherwise go on to build its board.
TEST(LevelSelection, HidesTheBarsThenStartsTheLevelOrAsksForLives)
{
    // Declared before the locator because the locator is given its address: locals are destroyed
    // in reverse order, so the dispatcher outlasts it.
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    locator.RegisterSingleton<ILevelsModel, LevelsModel>();
    locator.RegisterSingleton<ILifeModel, LifeModel>();
    const struct
    {
        unsigned int id;
        const GenericSwitcher::GameModeEnum* mode;
    } levels[] = {{1, &GrellGameModeEnum::GRELL_CLASSIC},
                  {2, &GrellGameModeEnum::GRELL_COLLECTION},
                  {4, &GrellGameModeEnum::GRELL_BOSS}};
    // Level 99 from the cases below is deliberately not added, so selecting it exercises an id the
    // levels model does not know.
    for (const auto& level : levels)
    {
        SP<Level> added(new Level(level.id));
        added->SetGameMode(level.mode);
        locator.Resolve<ILevelsModel>()->AddLevel(added);
    }
    Strings heard;
    for (const CStringId* type : {&TopBarEvent::HIDE_TOP_BAR, &BottomBarEvent::HIDE_BOTTOM_BAR,
                                  &NotEnoughLivesEvent::NOT_ENOUGH_LIVES, &StartLevelEvent::START_LEVEL})
        dispatcher.AddEventListener(*type, [&](const Flash::Event& event)
                                    { heard.push_back(LevelFlowCommandsTest::Describe(event)); });

    // The bars are hidden in every case, before anything else. With 5 lives, classic and
    // collection levels start at once. Boss level 4 only hides the bars, as its start comes from
    // choosing a difficulty. With 0 lives the request for lives replaces the start, and unknown
    // level 99 produces neither.
    const struct
    {
        unsigned int lives;
        unsigned int levelId;
        Strings heard;
    } cases[] = {
        {5, 1, {"bar hidden", "bar hidden", "start 1"}},
        {5, 2, {"bar hidden", "bar hidden", "start 2"}},
        {5, 4, {"bar hidden", "bar hidden"}},
        {0, 1, {"bar hidden", "bar hidden", "no lives"}},
        {5, 99, {"bar hidden", "bar hidden"}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.levelId);
        heard.clear();
        // The locator and its models are shared by all cases, so the lives are set anew each time;
        // otherwise the 0 of one case would block the start in a later one.
        locator.Resolve<ILifeModel>()->SetLives(test.lives);
        const LevelSelectedEvent selected(test.levelId);
        SetLastPlayedLevelCommand(locator, selected).Execute();
        HandleLevelSelectedCommand(locator, selected).Execute();
        EXPECT_EQ(heard, test.heard);
        // The last played level is stored even when nothing starts: for the boss level, without
        // lives, and for id 99, which has no level behind it.
        EXPECT_EQ(locator.Resolve<ILevelsModel>()->GetLastPlayedLevelId(), test.levelId);
    }
}

TEST_F(LevelFlowCommandsTest, StartingALevelUsesALifeAndCountsAttemptsPerLevel)
{
    AttemptsModel& attempts = Get<AttemptsModel>();
    rootDispatcher.DispatchEvent(StartLevelEvent(StartLevelEvent::START_LEVEL, 7));
    // Sets up a count that a repeat must keep and a change must reset: starting 7 again leaves it
    // at 2, while starting 8 brings it to 0 and makes 8 the last attempted level.
    attempts.SetNumberOfFailedAttempts(2);
    rootDispatcher.DispatchEvent(StartLevelEvent(StartLevelEvent::START_LEVEL, 7));
    EXPECT_EQ(attempts.GetNumberOfFailedAttempts(), 2u);
    rootDispatcher.DispatchEvent(StartLevelEvent(StartLevelEvent::START_LEVEL, 8));
    EXPECT_EQ(attempts.GetLastAttemptedLevelId(), 8u);
    EXPECT_EQ(attempts.GetNumberOfFailedAttempts(), 0u);
    // Only the first start is checked in the log. The life is marked as in use before the start is
    // reported, and the two later starts add their own entries after these.
    ASSERT_GE(derar.calls.size(), 2u);
    EXPECT_EQ(derar.calls[0], "life in use");
    EXPECT_EQ(derar.calls[1], "start 7");
}

TEST_F(LevelFlowCommandsTest, AWonLevelPaysTheAmountOfItsStarsOnlyWhenThereIsOne)
{
    // The amount is picked by star count, counting from one: 2 stars on "[10, 20, 50]" pays the
    // second entry, 20. Nothing is sent when that entry is 0, when the stars are 0 or beyond the
    // three entries (4), or when the level is unknown (99).
    const struct
    {
        const char* outputs;
        unsigned int levelId;
        unsigned int stars;
        Strings paid;
    } cases[] = {
        {"[0, 0, 50]", 11, 2, {}},
        {"[10, 20, 50]", 12, 2, {"soft 20 " + Placement(ProductPlacement::POST, 12) + " for level 12 score 1000"}},
        {"[10, 20, 50]", 13, 0, {}},
        {"[10, 20, 50]", 14, 4, {}},
        {"[10, 20, 50]", 99, 1, {}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.levelId);
        // Each case uses its own level id, so one case's outputs cannot affect another. Level 99
        // is left out to be the unknown level.
        if (test.levelId != 99)
            AddLevel(test.levelId, &GrellGameModeEnum::GRELL_CLASSIC, Classic(test.outputs));
        derar.calls.clear();
        const SwitcherEvent won(SwitcherEvent::LEVEL_COMPLETED, test.levelId, 1000, test.stars,
                                GameResultEnum::FINISHED_SUCCESS);
        // Executed directly instead of through a dispatched win, so the log holds this command's
        // payout alone and can be compared as a whole.
        AddSoftCurrencyAfterLevelEndCommand command(locator, won);
        command.Execute();
        EXPECT_EQ(derar.calls, test.paid);
    }
}

TEST_F(LevelFlowCommandsTest, ACollectionLevelGivesOneNewRewardPerStarAndAnnouncesCompletedCollections)
{
    AddLevel(14, &GrellGameModeEnum::GRELL_COLLECTION, Collection("[6500, 6501, 6502]"));
    AddLevel(15, &GrellGameModeEnum::GRELL_CLASSIC, Classic("[10, 20, 30]"));
    // Collection 2 is added before 1 so that the expected order, 1 then 2, cannot come from
    // insertion order. Collection 3 needs 6503, which level 14 does not give, so it must stay
    // silent.
    AddCollection(2, {6502});
    AddCollection(1, {6500, 6501, 6502});
    AddCollection(3, {6503});
    const std::string post = " level 14 " + Placement(ProductPlacement::POST, 14);
    // In the first row 3 stars earn 6500 to 6502; two are owned, so just 6502 is sent, and it
    // completes collection 1 (all three) and collection 2 (6502 alone). With all three owned the
    // call still goes out with an empty list, but nothing is announced again. One star earns 6500,
    // which completes nothing. Star counts of 0 and 4, a classic level and an unknown level make
    // no call.
    const struct
    {
        unsigned int levelId;
        unsigned int stars;
        std::vector<long long> owned;
        Strings calls;
        Strings heard;
    } cases[] = {
        // The shell then tells the services, lowest collection first.
        {14,
         3,
         {6500, 6501},
         {"collectibles 6502" + post, "complete collection 1", "complete collection 2"},
         {"completed 1", "completed 2"}},
        {14, 3, {6500, 6501, 6502}, {"collectibles" + post}, {}},
        {14, 1, {}, {"collectibles 6500" + post}, {}},
        {14, 0, {}, {}, {}},
        {14, 4, {}, {}, {}},
        {15, 3, {}, {}, {}},
        {99, 3, {}, {}, {}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.levelId << " with " << test.stars);
        // The owned set is the state before the win, and it decides which rewards count as new and
        // which collections become complete. It is replaced for each case so that nothing carries
        // over.
        derar.ownedCollectibles = std::set<long long>(test.owned.begin(), test.owned.end());
        derar.calls.clear();
        heard.clear();
        const SwitcherEvent won(SwitcherEvent::LEVEL_COMPLETED, test.levelId, 1000, test.stars,
                                GameResultEnum::FINISHED_SUCCESS);
        AddCollectibleRewardAfterLevelEndCommand command(locator, won);
        command.Execute();
        EXPECT_EQ(derar.calls, test.calls);
        EXPECT_EQ(heard, test.heard);
    }
}

// Rewards a won collection level's stars earned but the backend's list lacks (a run killed
// between the level's result and its rewards) are added once that list comes, and only then.
TEST_F(LevelFlowCommandsTest, RewardsEarnedButMissingFromTheBackendsListAreAddedWhenTheListComes)
{
    // Two stars earn 6500 and 6501 but not 6502. Level 16 has no stars set, so its 6503 must not
    // be added, and level 15 has stars but is no collection level.
    AddLevel(14, &GrellGameModeEnum::GRELL_COLLECTION, Collection("[6500, 6501, 6502]"))->SetNumberOfStars(2);
    AddLevel(16, &GrellGameModeEnum::GRELL_COLLECTION, Collection("[6503]"));
    AddLevel(15, &GrellGameModeEnum::GRELL_CLASSIC, Classic("[10, 20, 30]"))->SetNumberOfStars(3);
    AddCollection(1, {6500, 6501});
    // The first case lacks 6501 just as the second does, yet adds nothing: until a list has been
    // fetched, an absent reward proves nothing. In the second case 6501 is added and, with 6500
    // owned, completes collection 1.
    const struct
    {
        const char* name;
        bool fetched;
        std::vector<long long> owned;
        Strings calls;
        Strings heard;
    } cases[] = {
        {"no list came", false, {6500}, {}, {}},
        {"the second star's reward missing",
         true,
         {6500},
         {"collectibles 6501 level 14 " + Placement(ProductPlacement::POST, 14), "complete collection 1"},
         {"completed 1"}},
        {"nothing missing", true, {6500, 6501}, {}, {}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        derar.ownedCollectibles = std::set<long long>(test.owned.begin(), test.owned.end());
        derar.collectiblesFetched = test.fetched;
        derar.calls.clear();
        heard.clear();
        rootDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::COLLECTIBLES_UPDATED));
        EXPECT_EQ(derar.calls, test.calls);
        EXPECT_EQ(heard, test.heard);
        // One list, one look: the next update without a list adds nothing.
        derar.ownedCollectibles.clear();
        derar.calls.clear();
        // With nothing owned, 6500 and 6501 would both count as lacking, so silence here shows
        // that this update did not compare against a list again.
        rootDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::COLLECTIBLES_UPDATED));
        EXPECT_EQ(derar.calls, Strings{});
    }
}

TEST_F(LevelFlowCommandsTest, TheHardFightStartsFreeTheOthersBuyTheirPowerUpWhichThenStartsTheLevel)
{
    // The order of the packages matters: the first, 5201, is bought for MEDIUM and the second,
    // 5202, for EASY. HARD has no package and starts the level directly.
    Get<BossPowerUpProductMappingModel>().AddMapping(4, MakeVector<Vedozorari::ProductPackageType>({5201, 5202}));
    const std::string pre = Placement(ProductPlacement::PRE, 4);
    const struct
    {
        const BossDifficultySelectionEnum* difficulty;
        Strings heard;
        Strings calls;
    } cases[] = {
        {&BossDifficultySelectionEnum::HARD, {"start 4"}, {"free boss 4"}},
        {&BossDifficultySelectionEnum::MEDIUM, {"buy 5201 " + pre}, {}},
        {&BossDifficultySelectionEnum::EASY, {"buy 5202 " + pre}, {}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.difficulty->GetName());
        heard.clear();
        derar.calls.clear();
        rootDispatcher.DispatchEvent(BossEvent(BossEvent::DIFFICULTY_SELECTED, 4, test.difficulty));
        EXPECT_EQ(heard, test.heard);
        // For HARD only the first service call is compared, because the start that follows records
        // further calls. The rows without expected calls are checked through heard alone.
        if (!test.calls.empty())
        {
            ASSERT_FALSE(derar.calls.empty());
            EXPECT_EQ(derar.calls[0], test.calls[0]);
        }
    }

    // Only a boss power-up starts the level that waits for it.
    heard.clear();
    // Level 4 is still waiting here because the loop ended with EASY. Package 5001 is not in the
    // mapping, so its purchase must leave that wait untouched; 5202 then ends it. Reordering the
    // cases above would change which power-up is awaited.
    rootDispatcher.DispatchEvent(
        DerarServiceProductPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE, 5001));
    EXPECT_TRUE(heard.empty());
    rootDispatcher.DispatchEvent(
        DerarServiceProductPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE, 5202));
    EXPECT_EQ(heard, Strings{"start 4"});

    // A charge no level waits for: the same power-up again once its level started, one whose
    // purchase failed and was found charged later, one settled after a restart. None starts a
    // level (nor takes a life); each gives back what it was charged, once, whatever the list
    // price is now.
    derar.prices[5201] = SP<Vedozorari::Money>(new Vedozorari::Money(100000, "VSC"));
    // The list prices are far from the amounts charged (25000 against 1000 for 5202), so a refund
    // worked out from the price would fail the comparisons below.
    derar.prices[5202] = SP<Vedozorari::Money>(new Vedozorari::Money(25000, "VSC"));
    derar.charges[5202] = 1000;
    // The payouts a charge made, and whether it started anything.
    const auto charged = [&](int package)
    {
        heard.clear();
        derar.calls.clear();
        rootDispatcher.DispatchEvent(
            DerarServiceProductPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE, package));
        EXPECT_TRUE(heard.empty()) << package;
        Strings payouts;
        for (const std::string& call : derar.calls)
        {
            // rfind with position 0 can match only at the very start, which makes it a prefix
            // test. It keeps soft currency payouts, life changes and level starts, and leaves out
            // unrelated calls.
            if (call.rfind("soft ", 0) == 0 || call.rfind("life", 0) == 0 || call.rfind("start", 0) == 0)
                payouts.push_back(call);
        }
        return payouts;
    };
    // Level 4 was already started by the first 5202, so this second completion has no level to
    // start and its 1000 is returned.
    EXPECT_EQ(charged(5202), Strings{"soft 1000 BOSS_POWER_UP_REFUND"});
    rootDispatcher.DispatchEvent(BossEvent(BossEvent::DIFFICULTY_SELECTED, 4, &BossDifficultySelectionEnum::MEDIUM));
    // The failure ends the wait that choosing MEDIUM began. The charge that turns up afterwards is
    // therefore refunded and does not start level 4.
    rootDispatcher.DispatchEvent(
        DerarServiceProductPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, 5201));
    derar.charges[5201] = 500;
    EXPECT_EQ(charged(5201), Strings{"soft 500 BOSS_POWER_UP_REFUND"});
    // Assigning a fresh model drops any pending selection, the state after a restart. The charge
    // has to be entered again on the next line because the previous refund used it up, as the
    // empty result of the last charged(5201) shows.
    Get<BossDifficultySelectionModel>() = BossDifficultySelectionModel();
    derar.charges[5201] = 500;
    EXPECT_EQ(charged(5201), Strings{"soft 500 BOSS_POWER_UP_REFUND"});
    // What it was charged is unknown: nothing is given back, rather than a guess.
    EXPECT_EQ(charged(5201), Strings{});

    // The awaited one starts its level with its charge kept as its start's.
    derar.calls.clear();
    rootDispatcher.DispatchEvent(BossEvent(BossEvent::DIFFICULTY_SELECTED, 4, &BossDifficultySelectionEnum::MEDIUM));
    // Cleared after the selection, which itself sends "buy 5201", so that the start is the one
    // entry left to compare.
    heard.clear();
    rootDispatcher.DispatchEvent(
        DerarServiceProductPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE, 5201));
    EXPECT_EQ(heard, Strings{"start 4"});
    // Searched for rather than indexed, since starting the level puts other calls into the same
    // log.
    EXPECT_NE(std::find(derar.calls.begin(), derar.calls.end(), "paid start 5201 4"), derar.calls.end());
}

TEST_F(LevelFlowCommandsTest, TheGameStateFollowsTheSwitches)
{
    rootDispatcher.DispatchEvent(GameStateTrackingEvent(GameStateTrackingEvent::MOVE_TO_GAME_STATE));
    EXPECT_EQ(Get<GameStateTrackingModel>().GetGameState(), GameStateTrackingModel::GAME_STATE);
    // The map state is checked after the game state, so it cannot pass merely because the model
    // began there.
    rootDispatcher.DispatchEvent(GameStateTrackingEvent(GameStateTrackingEvent::MOVE_TO_MAP_STATE));
    EXPECT_EQ(Get<GameStateTrackingModel>().GetGameState(), GameStateTrackingModel::MAP_STATE);
}

TEST_F(LevelFlowCommandsTest, AnAwaitedBoosterIsUsedOnceItIsOwnedAndAFailedPurchaseEndsTheWait)
{
    BoosterScreenCommunicator::used.clear();
    Get<CommunicatorsModel>().EnsureCommunicator<BoosterScreenCommunicator>();
    // The switch gives the shell a communication this communicator accepts. It has to come before
    // the booster is used, because a communicator that is not listening would not be the one
    // asked.
    Switch(SP<IModule>(new FakeModule<BoosterScreenCommunication>()));
    BoostersModel& boosters = Get<BoostersModel>();

    rootDispatcher.DispatchEvent(BoosterEvent(BoosterEvent::USE_AS_SOON_AS_AVAILABLE, 4));
    // Booster 4 is not owned yet, so this update must neither use it nor drop the wait: the id
    // stays 4.
    rootDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::BOOSTERS_UPDATED));
    EXPECT_EQ(boosters.GetBoosterIdToUseAsSoonAsAvailable(), 4u);
    EXPECT_TRUE(BoosterScreenCommunicator::used.empty());

    // Synchronisation keeps the model as the services say; the services' answer is set here.
    const SP<BoosterDescription> tractor(new BoosterDescription(4, "Tractor", 6104, 0, 0));
    const auto owned = [&]() { boosters.GetBoosters().PushBack(SP<Booster>(new Booster(tractor, 1, false))); };
    owned();
    // Executed directly because dispatching BOOSTERS_UPDATED would also synchronise the model and
    // could undo the booster just added by hand.
    UseBoosterAsSoonAsAvailableCommand(locator).Execute();
    EXPECT_EQ(BoosterScreenCommunicator::used, std::vector<unsigned int>{4});
    // An id of 0 means that nothing is awaited. The id is reset on use, so the second run below
    // does nothing even though the booster is still in the model.
    EXPECT_EQ(boosters.GetBoosterIdToUseAsSoonAsAvailable(), 0u);
    UseBoosterAsSoonAsAvailableCommand(locator).Execute();
    EXPECT_EQ(BoosterScreenCommunicator::used.size(), 1u);

    boosters.SetBoosterIdToUseAsSoonAsAvailable(5);
    // Nothing ties package 777 to booster 5, so the wait ends on a failed purchase without the
    // package being matched to the booster.
    rootDispatcher.DispatchEvent(
        DerarServiceProductPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, 777));
    EXPECT_EQ(boosters.GetBoosterIdToUseAsSoonAsAvailable(), 0u);
}

TEST_F(LevelFlowCommandsTest, AUsedBoosterIsMarkedAndReportedByItsKindInTheLastPlayedLevel)
{
    // The reports take their level from the last played one, as the booster event carries no
    // level; this is why both placements below name level 6.
    Get<ILevelsModel>().SetLastPlayedLevelId(6);
    BoostersModel& boosters = Get<BoostersModel>();
    const SP<Booster> ordinary(
        new Booster(SP<BoosterDescription>(new BoosterDescription(3, "Hunter", 6102, 0, 0)), 2, false));
    // Its type decides the report: an AppointmentBooster goes out as "use appointment", a plain
    // Booster as "use". Both are reported by the item type of their description (6109, 6102), not
    // by the booster id in the event.
    const SP<Booster> refilled(new AppointmentBooster(
        SP<BoosterDescription>(new BoosterDescription(9, "Recharge", 6109, 0, 0)), 1, Get<Clock>(), 0, 60, 60, false));
    boosters.GetBoosters().PushBack(ordinary);
    boosters.GetBoosters().PushBack(refilled);
    const std::string in = Placement(ProductPlacement::INGAME, 6);

    rootDispatcher.DispatchEvent(
        GenericSwitcher::BoosterUsedEvent(GenericSwitcher::BoosterUsedEvent::BOOSTER_USED, 3, true));
    rootDispatcher.DispatchEvent(
        GenericSwitcher::BoosterUsedEvent(GenericSwitcher::BoosterUsedEvent::BOOSTER_USED, 9, true));
    // No booster 8 is in the model, so this event adds no third entry to the calls.
    rootDispatcher.DispatchEvent(
        GenericSwitcher::BoosterUsedEvent(GenericSwitcher::BoosterUsedEvent::BOOSTER_USED, 8, true));
    EXPECT_TRUE(ordinary->IsInUse());
    EXPECT_TRUE(refilled->IsInUse());
    EXPECT_EQ(derar.calls, (Strings{"use 6102 " + in, "use appointment 6109 " + in}));
}

TEST_F(LevelFlowCommandsTest, CollectionsAreCompletedAndRedeemedOnlyWhenDescribed)
{
    Get<ILevelsModel>().SetLastPlayedLevelId(14);
    AddCollection(1, {6500});
    rootDispatcher.DispatchEvent(CollectionCompletedEvent(CollectionCompletedEvent::COMPLETED, 1));
    rootDispatcher.DispatchEvent(RedeemCollectionRewardEvent(RedeemCollectionRewardEvent::REDEEM, 1));
    // Collection 7 has no description, so this request must not reach the services. The one for
    // collection 1 does, with a map placement for last played level 14.
    rootDispatcher.DispatchEvent(RedeemCollectionRewardEvent(RedeemCollectionRewardEvent::REDEEM, 7));
    EXPECT_EQ(derar.calls, (Strings{"complete collection 1", "redeem 1 " + Placement(ProductPlacement::MAP, 14)}));
}

TEST_F(LevelFlowCommandsTest, MuteTogglesFlipAndSaveEachTime)
{
    AudioSettings& audio = Get<ProfileSettingsModel>().GetAudioSettings();
    // The starting values are read instead of assumed, so the test checks the flips whatever the
    // defaults are.
    const bool music = audio.GetMusic();
    const bool sound = audio.GetSound();
    derar.saved.clear();
    rootDispatcher.DispatchEvent(ToggleMutedEvent(ToggleMutedEvent::TOGGLE_MUSIC_MUTED));
    EXPECT_NE(audio.GetMusic(), music);
    rootDispatcher.DispatchEvent(ToggleMutedEvent(ToggleMutedEvent::TOGGLE_MUSIC_MUTED));
    EXPECT_EQ(audio.GetMusic(), music);
    rootDispatcher.DispatchEvent(ToggleMutedEvent(ToggleMutedEvent::TOGGLE_SOUND_MUTED));
    EXPECT_NE(audio.GetSound(), sound);
    // Each toggle saves on its own, including the second music toggle, which only brings back the
    // original value.
    EXPECT_EQ(derar.saved.size(), 3u);
}

TEST_F(LevelFlowCommandsTest, ConnectingAsksTheNetworkWhenReachableElseReportsNoNetwork)
{
    int noNetwork = 0;
    rootDispatcher.AddEventListener(ConnectionStateChangedEvent::CHANGED,
                                    [&](const Flash::Event& event)
                                    {
                                        if (static_cast<const ConnectionStateChangedEvent&>(event).state ==
                                            GenericSwitcher::CONNECTION_STATE_NO_NETWORK)
                                            ++noNetwork;
                                    });
    // Reachability is set through a static call and is not part of the fixture, so it is put back
    // to true after the unreachable attempt to keep later tests unaffected.
    Network::SetReachabilitySetting(true);
    rootDispatcher.DispatchEvent(GenericSwitcher::ConnectEvent(GenericSwitcher::ConnectEvent::TRY_CONNECT, true));
    rootDispatcher.DispatchEvent(GenericSwitcher::ConnectEvent(GenericSwitcher::ConnectEvent::TRY_CONNECT, false));
    Network::SetReachabilitySetting(false);
    rootDispatcher.DispatchEvent(GenericSwitcher::ConnectEvent(GenericSwitcher::ConnectEvent::TRY_CONNECT, true));
    Network::SetReachabilitySetting(true);
    // The flag in the event picks the kind of connect: true gives "connect", false gives "connect
    // silent". The third, unreachable attempt leaves no call and shows up as the single no-network
    // event.
    EXPECT_EQ(derar.calls, (Strings{"connect", "connect silent"}));
    EXPECT_EQ(noNetwork, 1);
}

TEST_F(LevelFlowCommandsTest, OnlyOwnedPreGameBoostersAreUsedAtTheStart)
{
    BoostersModel& boosters = Get<BoostersModel>();
    // A booster must be owned and of a pre-game kind. Ids 1, 4 and 8 pass with types 6101, 6105
    // and 6103. Id 3 fails although 5 are owned, because 6102 is not such a kind; 6 and 9 fail
    // with an amount of 0 although their types qualify.
    const struct
    {
        unsigned int id;
        unsigned int itemType;
        int64_t amount;
    } owned[] = {{1, 6101, 2}, {3, 6102, 5}, {4, 6105, 1}, {6, 6103, 0}, {8, 6103, 1}, {9, 6105, 0}};
    for (const auto& booster : owned)
        boosters.GetBoosters().PushBack(SP<Booster>(
            new Booster(SP<BoosterDescription>(new BoosterDescription(booster.id, "Booster", booster.itemType, 0, 0)),
                        booster.amount, false)));
    // The command is built but not executed, so the selection is checked without switching to the
    // level. The result keeps the order in which the boosters were added.
    const ChangeToSwitcherCommand command(locator, StartLevelEvent(StartLevelEvent::START_LEVEL, 1));
    const CVector<unsigned int> instant = command.GetBoostersToBeUsedInstantly();
    EXPECT_EQ(std::vector<unsigned int>(instant.begin(), instant.end()), (std::vector<unsigned int>{1, 4, 8}));
}
