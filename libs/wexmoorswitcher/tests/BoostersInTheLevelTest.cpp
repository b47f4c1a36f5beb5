/*
 * Plays boosters through a whole running game instead of single commands. The two test effects act
 * on the game's own models, one removing a piece and the other adding moves, and the tests then
 * check the moves left and, for the shovel, the order of events. Each test starts the game, adds
 * its boosters and then prepares the level, in that order. After that, selecting and tapping are
 * dispatched as events, and the game is updated until the resulting move has ended.
 */
#include "genericswitcher/effect/IInstantBoosterEffect.h"
#include "genericswitcher/effect/ISelectableBoosterEffect.h"
#include "genericswitcher/event/BoosterEffectTileClickedEvent.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/model/SwitcherStartupParameters.h"
#include "wexmoorswitchertest/SwitcherTestGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
const unsigned int FIRST_SEED = 20240611;

// Takes one cell and removes the piece standing there.
class ShovelEffect : public ISelectableBoosterEffect
{
public:
    explicit ShovelEffect(SwitcherTestGame& game) : game(game) {}

    bool IsInstantEffect() const override { return false; }
    // The piece is looked up now and not when the cell was tapped, so whatever stands there at
    // this moment is removed. A cell must have been chosen before.
    void Apply(unsigned int) override
    {
        IBoardModel* board = game.Resolve<IBoardModel>();
        board->RemoveBoardObject(board->GetSwappableAtTileCoordinates(cell));
    }
    // Only the flag is reset. The old cell may stay, because it is not used until a new choice has
    // overwritten it.
    void Cancel() override { chosen = false; }
    // A cell without a swappable piece is refused, so that there is something to remove when the
    // effect is applied.
    bool IsSelectedTileCoordinatesValid(const TileCoordinates& tile, unsigned int) const override
    {
        return !game.Resolve<IBoardModel>()->GetSwappableAtTileCoordinates(tile).IsNull();
    }
    void AddSelectedTileCoordinates(const TileCoordinates& tile) override
    {
        cell = tile;
        chosen = true;
    }
    bool NeedsMoreTileCoordinates() const override { return !chosen; }
    void UpdateView(Robotlegs::View&) override {}

private:
    // Held by reference, so the game has to outlive the effect.
    SwitcherTestGame& game;
    TileCoordinates cell;
    bool chosen = false;
};

class ExtraMovesEffect : public IInstantBoosterEffect
{
public:
    explicit ExtraMovesEffect(SwitcherTestGame& game) : game(game) {}
    void Apply(unsigned int) override { game.Resolve<PlayerMovesModel>()->AddNumberOfMovesLeft(5); }

private:
    SwitcherTestGame& game;
};

// The 10 is the number of moves that the tests count from: 9 are left after the shovel, and 15
// after five more are added.
std::string Level()
{
    return SwitcherTestGame::LevelText(
        {"SSSSSSSS", "........", "........", "........", "........", "........", "........", "........"}, 10,
        "[{\"type\": 1, \"amount\": 999}]");
}

// The level's boosters: 3 a shovel costing a move, 4 five more moves.
void AddBoosters(SwitcherTestGame& game, SwitcherBooster::EffectMapping& effects)
{
    // The names are mapped before the boosters are built with them, since a class name without a
    // mapping gives no effect. The factories hold the game by reference.
    effects.AddTypeMapping(SwitcherBooster::KeyOf("Shovel"),
                           [&game]() { return SP<IBoosterEffect>(new ShovelEffect(game)); });
    effects.AddTypeMapping(SwitcherBooster::KeyOf("ExtraMoves"),
                           [&game]() { return SP<IBoosterEffect>(new ExtraMovesEffect(game)); });
    CVector<CString> shovel;
    shovel.PushBack(CString("Shovel"));
    CVector<CString> extraMoves;
    extraMoves.PushBack(CString("ExtraMoves"));
    SwitcherBoostersModel* boosters = game.Resolve<SwitcherBoostersModel>();
    // The third argument is what differs in cost: true for the shovel, whose use takes a move, and
    // false for the extra moves, whose use takes none.
    boosters->AddBooster(
        SP<SwitcherBooster>(new SwitcherBooster(SwitcherBoosterDTO(3, 2, true, shovel, false, CString("")), effects)));
    boosters->AddBooster(SP<SwitcherBooster>(
        new SwitcherBooster(SwitcherBoosterDTO(4, 1, false, extraMoves, false, CString("")), effects)));
}
} // namespace

TEST(BoostersInTheLevel, AShovelChosenAndFedACellIsAMoveOfItsOwn)
{
    SwitcherTestGame game(Level(), FIRST_SEED);
    SwitcherBooster::EffectMapping effects;
    std::vector<CStringId> order;
    game.Start();
    AddBoosters(game, effects);
    game.Prepare();
    // Recording begins after the level is prepared, so events of the start-up are not in the list.
    game.RecordTypes({BoosterSelectEvent::SELECTED_IN_MODEL, PlayerMoveEvent::STARTED, BoosterUsedEvent::BOOSTER_USED,
                      PlayerMoveEvent::ENDING, PlayerMoveEvent::ENDED},
                     order);
    std::vector<int> moveTypes;
    // The recorded order holds only event ids, so the type of the move is collected separately.
    game.dispatcher.AddEventListener(PlayerMoveEvent::ENDED, [&moveTypes](const Flash::Event& event)
                                     { moveTypes.push_back(static_cast<const PlayerMoveEvent&>(event).moveType); });

    game.dispatcher.DispatchEvent(BoosterSelectEvent(BoosterSelectEvent::SELECTED_IN_VIEW, 3));
    // The shovel needs one cell, so this single tap completes it and begins the move.
    game.dispatcher.DispatchEvent(
        BoosterEffectTileClickedEvent(BoosterEffectTileClickedEvent::TILE_CLICKED, TileCoordinates(3, 7)));
    // The move is already paid for before the game has been updated once.
    EXPECT_EQ(game.MovesLeft(), 9);
    ASSERT_TRUE(game.UpdateUntilMovesEnded(1));
    // Recorded after start-up: ENDED, which the context dispatches on ENDING, is heard first.
    EXPECT_EQ(order, (std::vector<CStringId>{BoosterSelectEvent::SELECTED_IN_MODEL, PlayerMoveEvent::STARTED,
                                             BoosterUsedEvent::BOOSTER_USED, PlayerMoveEvent::ENDED,
                                             PlayerMoveEvent::ENDING}));
    EXPECT_EQ(moveTypes, std::vector<int>{PlayerMoveEvent::BOOSTER});
    // The type can still be read after the move has ended.
    EXPECT_EQ(game.Resolve<PlayerMovesModel>()->GetCurrentMoveType(), PlayerMoveEvent::BOOSTER);
    EXPECT_EQ(game.newTurns, 2);
    EXPECT_EQ(game.context->GetAsyncCommandManager()->GetNumRunningCommands(), 0);
}

TEST(BoostersInTheLevel, BoostersChosenBeforeTheLevelAreUsedWhenTheGameStarts)
{
    SwitcherTestGame game(Level(), FIRST_SEED);
    SwitcherBooster::EffectMapping effects;
    SwitcherStartupParameters parameters((SP<SwitcherLevelDTO>()));
    // Only the id is given here. The booster itself is added further down, after Start and before
    // Prepare.
    parameters.GetBoostersToUseInstantly().PushBack(4);
    game.locator.RegisterUnmanagedSingleton<SwitcherStartupParameters, SwitcherStartupParameters>(&parameters);
    game.Start();
    AddBoosters(game, effects);
    game.Prepare();
    // Using the booster runs as a move that has to end, even though it costs none.
    ASSERT_TRUE(game.UpdateUntilMovesEnded(1));
    // 10 moves from the level and 5 from the booster, with nothing taken off.
    EXPECT_EQ(game.MovesLeft(), 15);
}
