// The game's listeners on the level's dispatcher: what goes on to the shell, and what the
// game's commands make of the level's events.

#include "boss/model/BossDifficultySelectionEnum.h"
#include "boss/view/BossEvent.h"
#include "gametest/TestLevelHost.h"
#include "genericswitcher/effect/ISelectableBoosterEffect.h"
#include "genericswitcher/event/BoosterEffectTileClickedEvent.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/EntityDescriptionLoaderServiceEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameOverDialogClosedEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/ResizeEvent.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "robotlegs/ScreenSizeChangedEvent.h"
#include "shared/event/BoosterEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/ConnectionViewEvent.h"
#include "shared/event/LevelInfoPlayButtonClickedEvent.h"
#include "shared/event/LevelSelectedEvent.h"
#include "shared/event/ModuleEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/QuitModuleEvent.h"
#include "shared/event/RequestFacebookDialogEvent.h"
#include "shared/event/ScreenTouchEvent.h"
#include "shared/event/SendLifeEvent.h"
#include "shared/event/ToggleMutedEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/event/ToplistInvalidateCacheEvent.h"
#include "shared/event/TutorialHookEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shell/event/NotEnoughLivesEvent.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/GrellSwitcherStartupParameters.h"
#include "switcher/event/GoalSwipeFinishedEvent.h"
#include "switcher/event/HeroModeEvent.h"
#include "switcher/event/MatchPatternsLoaderServiceEvent.h"
#include "switcher/event/QuitButtonClickedEvent.h"
#include "switcher/event/RetryLevelEvent.h"
#include "switcher/event/TileCoordinatesSelectEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Gives each of its tests a level that is already running. Tests that must listen or set
// parameters before the start use a host of their own and split the start into Build and Startup.
class GameEventMapTest : public ::testing::Test
{
protected:
    void SetUp() override { host.Start(TestLevelHost::MakeLevel(4, 10, {{1, 3}}, TestLevelHost::AppleBoard())); }

    TestLevelHost host;
};

// Accepts only the listed cells.
class CellsEffect : public GenericSwitcher::ISelectableBoosterEffect
{
public:
    explicit CellsEffect(const std::vector<GenericSwitcher::TileCoordinates>& accepted) : accepted(accepted) {}

    // Not being instant makes this a booster that works on chosen cells, which is what the
    // selection tests need.
    bool IsInstantEffect() const override { return false; }
    // Applying, cancelling and drawing do nothing, as the tests look only at which cells are
    // offered and announced.
    void Apply(unsigned int) override {}
    void Cancel() override {}
    // Compares the cell with the accepted ones in turn; with an empty list all cells are refused.
    // The second argument plays no part.
    bool IsSelectedTileCoordinatesValid(const GenericSwitcher::TileCoordinates& tile, unsigned int) const override
    {
        for (const GenericSwitcher::TileCoordinates& cell : accepted)
        {
            if (cell == tile)
                return true;
        }
        return false;
    }
    void AddSelectedTileCoordinates(const GenericSwitcher::TileCoordinates& tile) override { selected.push_back(tile); }
    // One cell is enough: more are asked for only while none has been added.
    bool NeedsMoreTileCoordinates() const override { return selected.empty(); }
    void UpdateView(Robotlegs::View&) override {}

    std::vector<GenericSwitcher::TileCoordinates> accepted;
    std::vector<GenericSwitcher::TileCoordinates> selected;
};

// Gives the level a selectable booster 5 whose effect accepts the cells, and records the
// selected cells the level announces.
std::vector<GenericSwitcher::TileCoordinates>
SelectBooster(TestLevelHost& host, const std::vector<GenericSwitcher::TileCoordinates>& accepted,
              std::vector<GenericSwitcher::TileCoordinates>& announced)
{
    // The lambda holds its own copy of the cells, because it runs later, whenever the level needs
    // the effect. The key is made from the same name that the booster lists below; a different
    // spelling would leave the booster without this effect.
    host.Resolve<GenericSwitcher::SwitcherBooster::EffectMapping>().AddTypeMapping(
        GenericSwitcher::SwitcherBooster::KeyOf("CellsEffect"),
        [accepted]() { return SP<GenericSwitcher::IBoosterEffect>(new CellsEffect(accepted)); });
    CVector<CString> effects;
    effects.PushBack("CellsEffect");
    CVector<SP<GenericSwitcher::SwitcherBoosterDTO>> boosters;
    boosters.PushBack(SP<GenericSwitcher::SwitcherBoosterDTO>(
        new GenericSwitcher::SwitcherBoosterDTO(5, 1, true, effects, false, "")));
    // The boosters are handed over after the effect is registered and before booster 5 is
    // selected, so that the selection finds both.
    host.Communication().UpdateBoosters(boosters);
    // The listener has to be in place before the selection, because the level may announce a cell
    // while that event is still being handled. The cell is copied out, since the event is only
    // lent to the listener.
    host.LevelDispatcher().AddEventListener(
        TileCoordinatesSelectEvent::TILE_SELECTED, [&announced](const Flash::Event& event)
        { announced.push_back(*static_cast<const TileCoordinatesSelectEvent&>(event).tileCoordinates); });
    host.LevelDispatcher().DispatchEvent(
        GenericSwitcher::BoosterSelectEvent(GenericSwitcher::BoosterSelectEvent::SELECTED_IN_VIEW, 5));
    // Returns a copy of what was announced up to now. Later taps are added only to the vector
    // passed in, so a test that goes on must read that one.
    return announced;
}
} // namespace

// Sends one event after another on the level's dispatcher and expects the shell's dispatcher to
// deliver the very same object, not an equal one. An event type newly passed on to the shell
// belongs in this list.
TEST_F(GameEventMapTest, LevelEventsForTheShellReachItAsTheSameObjects)
{
    const SP<ProductPlacement> placement(new ProductPlacement(ProductPlacement::INGAME, 4));
    // The vector owns the events for the whole test, so their addresses stay valid for the
    // comparison.
    std::vector<std::unique_ptr<Flash::Event>> events;
    events.emplace_back(
        new GenericSwitcher::GameOverDialogClosedEvent(GenericSwitcher::GameOverDialogClosedEvent::CLOSED));
    events.emplace_back(new BuyProductPackageEvent(BuyProductPackageEvent::TRY_BUY, 5020, placement));
    events.emplace_back(new BoosterEvent(BoosterEvent::USE_AS_SOON_AS_AVAILABLE, 4));
    events.emplace_back(
        new GenericSwitcher::BoosterUsedEvent(GenericSwitcher::BoosterUsedEvent::BOOSTER_USED, 4, true));
    events.emplace_back(new SendLifeEvent(SendLifeEvent::SEND_LIFE, CVector<long long>(), CStringId("Toplist")));
    events.emplace_back(new PaymentViewEvent(PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW, 5010, placement, 0));
    events.emplace_back(new UpdateToplistEvent(4, true));
    events.emplace_back(new NotEnoughLivesEvent(NotEnoughLivesEvent::NOT_ENOUGH_LIVES, 4));
    events.emplace_back(new HeroModeEvent(HeroModeEvent::HERO_MODE_STARTED));
    events.emplace_back(new TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
    events.emplace_back(new TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
    events.emplace_back(new BossEvent(BossEvent::DIFFICULTY_SELECTED, 4, &BossDifficultySelectionEnum::MEDIUM));
    events.emplace_back(new RequestFacebookDialogEvent(RequestFacebookDialogEvent::REQUEST));
    events.emplace_back(new GenericSwitcher::ConnectEvent(GenericSwitcher::ConnectEvent::TRY_CONNECT));
    events.emplace_back(new ToggleMutedEvent(ToggleMutedEvent::TOGGLE_SOUND_MUTED));
    events.emplace_back(new ToggleMutedEvent(ToggleMutedEvent::TOGGLE_MUSIC_MUTED));
    events.emplace_back(
        new ScreenTouchEvent(ScreenTouchEvent::TOUCH, 0, 0, Math::CVector2f(), Math::CVector2f(), Math::CVector2f()));
    events.emplace_back(new ConnectionViewEvent(ConnectionViewEvent::NO_NETWORK));
    events.emplace_back(new ModuleEvent(ModuleEvent::MODULE_COMPLETE));
    for (const std::unique_ptr<Flash::Event>& event : events)
    {
        // Starts at null for each event, so one that is not passed on fails and cannot profit from
        // the previous result.
        const Flash::Event* received = nullptr;
        // The listener writes to a variable of this pass, so it is removed by its id before the
        // pass ends.
        const unsigned long id = host.ShellDispatcher().AddEventListener(
            event->GetType(), [&received](const Flash::Event& e) { received = &e; });
        host.LevelDispatcher().DispatchEvent(*event);
        host.ShellDispatcher().RemoveEventListener(event->GetType(), id);
        // Compares addresses. The loop variable refers to an element of the vector, so the pointer
        // difference in the message is the event's index in the list.
        EXPECT_EQ(event.get(), received) << "event " << (&event - &events[0]);
    }
}

// The counterpart to the test above: here the shell receives a different object that carries the
// same level id.
TEST_F(GameEventMapTest, AToplistInvalidationIsRebuiltForTheShell)
{
    unsigned int levelId = 0;
    const Flash::Event* received = nullptr;
    host.ShellDispatcher().AddEventListener(ToplistInvalidateCacheEvent::TOPLIST_CACHE_INVALIDATED,
                                            [&](const Flash::Event& event)
                                            {
                                                // The address is kept only for comparison; the level
                                                // id is read at once, while the event is certain to
                                                // exist.
                                                received = &event;
                                                levelId =
                                                    static_cast<const ToplistInvalidateCacheEvent&>(event).levelId;
                                            });
    const ToplistInvalidateCacheEvent sent(4);
    host.LevelDispatcher().DispatchEvent(sent);
    EXPECT_NE(&sent, received);
    // The id started at 0, so 4 shows both that the listener ran and that the value was carried
    // over.
    EXPECT_EQ(4u, levelId);
}

// Covers two routes. The dialog's play button reaches the shell as a level selection, while a
// selection raised on the level's own dispatcher goes only to the communication object.
TEST_F(GameEventMapTest, PlayInTheLevelInformationDialogAsksTheShellToSelectTheLevelAgain)
{
    host.LevelDispatcher().DispatchEvent(LevelInfoPlayButtonClickedEvent(LevelInfoPlayButtonClickedEvent::CLICKED, 4));
    // Compares the whole list of types, so any other event that reached the shell would fail here
    // too.
    EXPECT_EQ(std::vector<CStringId>{LevelSelectedEvent::LEVEL_SELECTED}, host.ShellEventTypes());

    // A level selection raised inside the level goes out on the communication, where the shell
    // does not listen.
    int onCommunication = 0;
    host.Communication().AddEventListener(LevelSelectedEvent::LEVEL_SELECTED,
                                          [&onCommunication](const Flash::Event&) { ++onCommunication; });
    host.LevelDispatcher().DispatchEvent(LevelSelectedEvent(4));
    EXPECT_EQ(1, onCommunication);
    // The count is still 1, from the play button: the second selection did not reach the shell.
    EXPECT_EQ(1, host.Count(LevelSelectedEvent::LEVEL_SELECTED));
}

// Two events from outside are translated: the request to quit the module arrives as the level's
// quit button event, and the change of screen size as a resize event.
TEST_F(GameEventMapTest, QuitAndResizeBecomeTheLevelScreensEvents)
{
    int quits = 0;
    Math::CVector2i size;
    host.LevelDispatcher().AddEventListener(QuitButtonClickedEvent::CLICKED,
                                            [&quits](const Flash::Event&) { ++quits; });
    // The size is copied while the event is handled. It must be the 640 by 960 sent below, without
    // swapping or scaling.
    host.LevelDispatcher().AddEventListener(
        GenericSwitcher::ResizeEvent::RESIZE, [&size](const Flash::Event& event)
        { size = static_cast<const GenericSwitcher::ResizeEvent&>(event).GetScreenSize(); });
    host.LevelDispatcher().DispatchEvent(QuitModuleEvent(QuitModuleEvent::QUIT));
    host.LevelDispatcher().DispatchEvent(GenericSwitcher::ScreenSizeChangedEvent(Math::CVector2i(640, 960)));
    EXPECT_EQ(1, quits);
    EXPECT_EQ(640, size.x);
    EXPECT_EQ(960, size.y);
}

// Lets the effect accept a few cells and checks which one the level proposes by itself. At most
// one cell is announced, even when two would be accepted.
TEST_F(GameEventMapTest, SelectingABoosterOffersItTheMiddleOfTheBoardOrTheNearestRingCell)
{
    struct SCase
    {
        std::vector<GenericSwitcher::TileCoordinates> accepted;
        std::vector<GenericSwitcher::TileCoordinates> expected;
    };
    // The middle is 4, 4 and wins whenever accepted. Next, 3, 4 is one step to the side and comes
    // before the diagonal 3, 3. The cells 7, 7 and 1, 7 both lie three columns and three rows
    // away, and 7, 7 is tried first. The cell 6, 5 is two columns and one row away, on no ring.
    const SCase cases[] = {
        {{{4, 4}, {3, 4}}, {{4, 4}}},
        {{{3, 4}, {3, 3}}, {{3, 4}}},
        {{{3, 3}}, {{3, 3}}},
        {{{7, 7}, {1, 7}}, {{7, 7}}},
        // Cells off the rings are never offered.
        {{{0, 0}, {6, 5}}, {}},
    };
    for (const SCase& c : cases)
    {
        // A new level per case, so that neither the selected booster nor the recorded hooks of one
        // case reach the next.
        TestLevelHost level;
        level.Start(TestLevelHost::MakeLevel(4, 10, {{1, 3}}, TestLevelHost::AppleBoard()));
        std::vector<GenericSwitcher::TileCoordinates> announced;
        SelectBooster(level, c.accepted, announced);
        EXPECT_EQ(c.expected, announced);
        // The game's own proposal is no step of a lesson: the player chose nothing.
        const std::vector<HeadlessLevelHost::SShellEvent> hooks = level.Hooks(TutorialHooks::BOARD_TILE_SELECTED);
        // One hook belongs to each announced cell, so a case without a proposal must have none.
        ASSERT_EQ(c.expected.size(), hooks.size());
        for (const HeadlessLevelHost::SShellEvent& hook : hooks)
        {
            // Starts at -1, so a parameter that was never set cannot pass for the expected 0.
            int player = -1;
            EXPECT_TRUE(hook.parameters.GetParameter("player", player));
            EXPECT_EQ(0, player);
        }
    }
}

// A single click event from the player leads to two announcements of the same cell and two
// tutorial hooks. Code that listens for a selected cell has to expect the repetition.
TEST_F(GameEventMapTest, ATapDuringBoosterSelectionIsOfferedTwice)
{
    std::vector<GenericSwitcher::TileCoordinates> announced;
    // The cell 2, 5 is two columns and one row from the middle, so it is not proposed on
    // selection. That leaves the list empty, and what follows comes from the tap alone.
    SelectBooster(host, {{2, 5}}, announced);
    ASSERT_TRUE(announced.empty());
    const GenericSwitcher::TileCoordinates tile(2, 5);
    host.LevelDispatcher().DispatchEvent(GenericSwitcher::BoosterEffectTileClickedEvent(
        GenericSwitcher::BoosterEffectTileClickedEvent::TILE_CLICKED, tile));
    EXPECT_EQ((std::vector<GenericSwitcher::TileCoordinates>{tile, tile}), announced);
    // The tutorials hear of each selection, without the level's id, as the player's.
    const std::vector<HeadlessLevelHost::SShellEvent> hooks = host.Hooks(TutorialHooks::BOARD_TILE_SELECTED);
    ASSERT_EQ(2u, hooks.size());
    int player = -1;
    EXPECT_TRUE(hooks[0].parameters.GetParameter("player", player));
    // Here the value is 1, against 0 for the game's own proposal in the test above; this is how a
    // lesson tells the two apart.
    EXPECT_EQ(1, player);
    // The player parameter is the only one, which shows that no level id is sent along.
    EXPECT_EQ(1, hooks[0].parameters.GetSize());
}

// The start waits for the match patterns and the entity descriptions, and each of them reports its
// own completion. The test counts the preparations over a normal start and then repeats both
// reports.
TEST(GameEventMapMends, AGameIsPreparedOnceWhenBothOfItsLoadsReport)
{
    TestLevelHost host;
    // Build leaves the level unstarted, so the listeners below can be added before the first
    // preparation.
    host.Build(TestLevelHost::MakeLevel(4, 10, {{1, 3}}, TestLevelHost::AppleBoard()));
    int prepared = 0;
    int started = 0;
    host.LevelDispatcher().AddEventListener(GenericSwitcher::GameEvent::PREPARE_GAME,
                                            [&prepared](const Flash::Event&) { ++prepared; });
    host.LevelDispatcher().AddEventListener(GenericSwitcher::GameEvent::GAME_STARTED,
                                            [&started](const Flash::Event&) { ++started; });
    host.Startup();
    EXPECT_EQ(1, prepared);
    EXPECT_EQ(1, started);
    // Taken after the start as the reference: preparing the board again could change the number of
    // objects even if no event showed it.
    const int boardObjects = host.Resolve<GenericSwitcher::IBoardModel>().GetBoardObjects().GetSize();

    // Both loads report on the level's dispatcher once more, with everything loaded.
    host.LevelDispatcher().DispatchEvent(
        MatchPatternsLoaderServiceEvent(MatchPatternsLoaderServiceEvent::LOAD_COMPLETE));
    host.LevelDispatcher().DispatchEvent(GenericSwitcher::EntityDescriptionLoaderServiceEvent(
        GenericSwitcher::EntityDescriptionLoaderServiceEvent::LOAD_COMPLETE));
    // Both counts are still 1, so a late or repeated report does not prepare or start a running
    // game again.
    EXPECT_EQ(1, prepared);
    EXPECT_EQ(1, started);
    EXPECT_EQ(boardObjects, host.Resolve<GenericSwitcher::IBoardModel>().GetBoardObjects().GetSize());
}

// Two boosters chosen before the level must be used in the chosen order, the second one only after
// the move of the first has ended.
TEST(GameEventMapMends, InstantBoostersAtTheStartRunOneAfterAnother)
{
    TestLevelHost host;
    CVector<unsigned int> instant;
    // The order is 7 and then 6, while the booster list below is filled with 6 and then 7. The
    // result can therefore show which of the two decides.
    instant.PushBack(7);
    instant.PushBack(6);
    host.Build(TestLevelHost::MakeLevel(4, 10, {{1, 30}}, TestLevelHost::AppleBoard()), 7, instant);
    // The boosters are added to the parameters between Build and Startup, so the level has them
    // when it starts. Their effect lists are empty, as only the moves and hooks matter here.
    for (unsigned int id : {6u, 7u})
        host.Parameters().GetBoosters().PushBack(SP<GenericSwitcher::SwitcherBoosterDTO>(
            new GenericSwitcher::SwitcherBoosterDTO(id, 1, false, CVector<CString>(), false, "")));
    // Starts and ends go into one list, which keeps their order relative to each other.
    std::vector<std::string> moves;
    host.LevelDispatcher().AddEventListener(
        GenericSwitcher::PlayerMoveEvent::STARTED,
        [&moves](const Flash::Event& event)
        {
            moves.push_back("started " +
                            std::to_string(static_cast<const GenericSwitcher::PlayerMoveEvent&>(event).moveType));
        });
    host.LevelDispatcher().AddEventListener(
        GenericSwitcher::PlayerMoveEvent::ENDED,
        [&moves](const Flash::Event& event) {
            moves.push_back("ended " +
                            std::to_string(static_cast<const GenericSwitcher::PlayerMoveEvent&>(event).moveType));
        });
    host.Startup();

    // The goal banner has left the screen: the boosters chosen before the level are used.
    host.LevelDispatcher().DispatchEvent(GoalSwipeFinishedEvent(GoalSwipeFinishedEvent::FINISHED));
    // Two boosters give four entries, a start and an end each. The wait is needed because the
    // moves finish only as the level runs on.
    ASSERT_TRUE(host.RunUntil([&moves]() { return moves.size() >= 4; }));
    // Starts and ends alternate. Had both boosters been used at once, the two starts would stand
    // next to each other.
    EXPECT_EQ((std::vector<std::string>{"started 2", "ended 2", "started 2", "ended 2"}), moves);
    std::vector<unsigned int> used;
    for (const HeadlessLevelHost::SShellEvent& received : host.ShellEvents())
    {
        // The shell receives other events and other hooks as well, so both the event type and the
        // hook are compared.
        if (received.type == TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED && received.hook == TutorialHooks::BOOSTER_USED)
        {
            // Stays 0 if the hook carries no booster id, which the comparison at the end would
            // then show.
            unsigned int id = 0;
            received.parameters.GetParameter("boosterId", id);
            used.push_back(id);
            // The game used them, not the player: no lesson takes them as its step.
            int player = -1;
            EXPECT_TRUE(received.parameters.GetParameter("player", player)) << id;
            EXPECT_EQ(0, player) << id;
        }
    }
    // The boosters were used in the order of the chosen list, 7 before 6, not in the order in
    // which they were added to the parameters.
    EXPECT_EQ((std::vector<unsigned int>{7, 6}), used);
}
