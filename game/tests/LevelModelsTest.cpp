/*
 * Checks the models that keep a level's state between events, and the commands that feed them or
 * announce from them. A GameTestContext supplies the locator and dispatcher they share. Models are
 * either built directly on that locator or registered in it, the latter where a command has to
 * find the same instance. Events are counted by listeners attached before the action under test,
 * because dispatching has finished by the time Execute or a setter returns.
 */
#include "gametest/GameTestLevel.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/model/matcher/Match.h"
#include "json/CJsonNode.h"
#include "switcher/controller/AddMatchesToPassModelCommand.h"
#include "switcher/controller/DispatchAllPassesDoneEventCommand.h"
#include "switcher/controller/DispatchPlayerMoveEndedCommand.h"
#include "switcher/event/AllPassesDoneEvent.h"
#include "switcher/event/HeroModeEvent.h"
#include "switcher/model/HeroModeModel.h"
#include "switcher/model/PassModel.h"
#include "switcher/model/SwitcherAttemptsModel.h"
#include "switcher/model/SwitcherConnectionStatusModel.h"

#include <gtest/gtest.h>

#include <vector>

using GenericSwitcher::PlayerMoveEvent;

TEST(LevelModels, HeroModeIsAnnouncedOnceAndNeverLeft)
{
    GameTestContext context;
    int started = 0;
    context.Count(HeroModeEvent::HERO_MODE_STARTED, started);
    HeroModeModel heroMode(context.locator);
    EXPECT_FALSE(heroMode.IsInHeroMode());
    EXPECT_FALSE(heroMode.HasHeroBonusEverBeenGiven());
    // The repeated call must change nothing and send no second event, which the count of 1 at the
    // end shows. The bonus flag is separate and is set by its own call.
    heroMode.SetInHeroMode();
    heroMode.SetInHeroMode();
    heroMode.SetHeroModeBonusGiven();
    EXPECT_TRUE(heroMode.IsInHeroMode());
    EXPECT_TRUE(heroMode.HasHeroBonusEverBeenGiven());
    EXPECT_EQ(started, 1);
}

TEST(LevelModels, PassModelCountsThePassesOfOneMove)
{
    GameTestContext context;
    // The command further down receives just the locator and the event, so the model has to be
    // registered under its interface for the command to add to this instance.
    context.locator.RegisterSingleton<IPassModel, PassModel>();
    IPassModel& passes = *context.locator.Resolve<IPassModel>();
    passes.Reset(PlayerMoveEvent::BOOSTER);
    // Reset puts the pass number at 0, which is before the first pass. The first
    // IncreaseCurrentPass makes it 1, the one value that counts as first.
    EXPECT_FALSE(passes.IsFirstPass());
    EXPECT_EQ(passes.GetCurrentPlayerMoveType(), PlayerMoveEvent::BOOSTER);

    CVector<SP<GenericSwitcher::Match>> found;
    // The matches hold no pieces because the test compares their addresses; what they contain
    // plays no part.
    found.PushBack(SP<GenericSwitcher::Match>(new GenericSwitcher::Match(CVector<SP<GenericSwitcher::MatchableFacet>>(),
                                                                         SP<GenericSwitcher::MatchableFacet>())));
    found.PushBack(SP<GenericSwitcher::Match>(new GenericSwitcher::Match(CVector<SP<GenericSwitcher::MatchableFacet>>(),
                                                                         SP<GenericSwitcher::MatchableFacet>())));
    passes.IncreaseCurrentPass();
    EXPECT_TRUE(passes.IsFirstPass());
    // Command and event are temporaries that end with this statement. Any references they hold are
    // gone before the reference count is checked at the end, which leaves the list here and the
    // model as holders.
    AddMatchesToPassModelCommand(context.locator,
                                 GenericSwitcher::MatchedEvent(GenericSwitcher::MatchedEvent::MATCHED, found))
        .Execute();
    ASSERT_EQ(passes.GetMatches().GetSize(), 2);
    EXPECT_EQ(passes.GetMatches()[0].Get(), found[0].Get());
    EXPECT_EQ(passes.GetMatches()[1].Get(), found[1].Get());
    passes.IncreaseCurrentPass();
    EXPECT_FALSE(passes.IsFirstPass());

    passes.Reset(PlayerMoveEvent::SWAP);
    EXPECT_EQ(passes.GetCurrentPass(), 0);
    EXPECT_EQ(passes.GetMatches().GetSize(), 0);
    // The model lets go of the old matches.
    EXPECT_EQ(found[0].GetReferenceCount(), 1);
}

TEST(LevelModels, ConnectionFollowsTheSocialNetworkStateAndKeepsAuthentication)
{
    const struct
    {
        GenericSwitcher::ConnectionState state;
        bool connected;
    } cases[] = {
        {GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK, true},
        {GenericSwitcher::CONNECTION_STATE_CONNECTED, false},
        {GenericSwitcher::CONNECTION_STATE_DISCONNECTED, false},
        {GenericSwitcher::CONNECTION_STATE_SOCIAL_SESSION_OPENED, false},
    };
    for (const auto& c : cases)
    {
        GameTestContext context;
        SwitcherConnectionStatusModel connection(context.locator);
        EXPECT_FALSE(connection.IsFacebookConnected());
        // Both flags are given as true, so in the three cases that expect false the connection has
        // been taken away by ConnectionChanged, while the authentication must survive the same
        // call.
        connection.Initialise(true, true);
        connection.ConnectionChanged(c.state);
        EXPECT_EQ(connection.IsFacebookConnected(), c.connected) << c.state;
        EXPECT_TRUE(connection.IsFacebookAuthenticated());
    }
}

TEST(LevelModels, AttemptsStartAtNothingAndKeepNoGameState)
{
    SwitcherAttemptsModel attempts;
    EXPECT_EQ(attempts.GetNumberOfFailedAttempts(), 0u);
    EXPECT_EQ(attempts.GetAttemptsOnSameLife(), 0u);

    // The counts are the shell's: a saved level neither holds them nor brings them back.
    attempts.SetAttemptsOnSameLife(3);
    attempts.SetNumberOfFailedAttempts(5);
    EXPECT_FALSE(attempts.HasGameState());
    // Starts as an empty object and must still be empty after ToJsonObject, which shows that no
    // member was written.
    Json::CJsonNode saved(Json::CJsonNode::JSON_OBJECT);
    attempts.ToJsonObject(saved);
    EXPECT_EQ(saved.GetObject()->GetSize(), 0);
    Json::CJsonNode restored(Json::CJsonNode::JSON_OBJECT);
    // The value 1 differs from the 3 and 5 set above, so reading either member back would be
    // noticed.
    restored.AddObjectValue("numberOfFailedAttempts", 1);
    restored.AddObjectValue("attemptsOnSameLife", 1);
    attempts.FromJsonObject(restored);
    EXPECT_EQ(attempts.GetAttemptsOnSameLife(), 3u);
    EXPECT_EQ(attempts.GetNumberOfFailedAttempts(), 5u);
}

TEST(LevelModels, TheEndOfAMoveIsAnnouncedWithItsKind)
{
    for (PlayerMoveEvent::EType type : {PlayerMoveEvent::SWAP, PlayerMoveEvent::REFUSED_SWAP, PlayerMoveEvent::BOOSTER})
    {
        GameTestContext context;
        // The command that announces the end is given nothing but the locator, so the kind it
        // reports has to come from this model and must be set before the passes end.
        context.Moves().SetCurrentMoveType(type);
        std::vector<int> ended;
        int allDone = 0;
        context.dispatcher.AddEventListener(PlayerMoveEvent::ENDED, [&ended](const Flash::Event& event)
                                            { ended.push_back(static_cast<const PlayerMoveEvent&>(event).moveType); });
        // Chains the two commands: the first one's event runs the second from inside the dispatch.
        // A single Execute below therefore leaves both the count and the list of ended moves
        // filled.
        context.dispatcher.AddEventListener(AllPassesDoneEvent::ALL_PASSES_DONE, [&context](const Flash::Event&)
                                            { DispatchPlayerMoveEndedCommand(context.locator).Execute(); });
        context.Count(AllPassesDoneEvent::ALL_PASSES_DONE, allDone);
        DispatchAllPassesDoneEventCommand(context.locator).Execute();
        EXPECT_EQ(allDone, 1);
        EXPECT_EQ(ended, std::vector<int>{type});
    }
}
