// The game's effects as a running level meets them: the classes entity files name are the ones
// registered, and swapping a chameleon or bursting a fount acts within the move.

#include "gametest/TestLevelHost.h"
#include "genericswitcher/effect/IItemSwapEffect.h"
#include "genericswitcher/effect/IMatchEffect.h"
#include "genericswitcher/effect/IRemovableEffect.h"
#include "genericswitcher/entity/BoardObjectFactory.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/RemovableFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "switcher/GrellSwitcherContext.h"
#include "switcher/GrellSwitcherModule.h"
#include "switcher/event/effect/BonusAccumulatorsUpdatedForChameleonMatchEffectEvent.h"
#include "switcher/event/effect/SetSpawnedBoardObjectsFromFountEffectEvent.h"
#include "switcher/model/component/StealComponentDescription.h"
#include "switcher/model/effect/CreateBoardObjectMatchEffect.h"
#include "switcher/model/effect/CreateChameleonSwapEffect.h"
#include "switcher/model/effect/IKnockOutEffect.h"
#include "switcher/model/effect/SetSpawnedBoardObjectsFromFountEffect.h"
#include "switcher/model/facet/StealFacet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

using GenericSwitcher::BoardObjectFacet;
using GenericSwitcher::FacetUtils;

// Builds one board object from each loaded description and checks names against registries in both
// directions. Each match, remove and swap effect name must produce an effect, and the classes
// produced must together be exactly the three listed at the end. An entity file that names a
// further effect class therefore needs that set extended too.
TEST(EffectsInPlay, EveryEffectAnEntityNamesIsRegisteredAndEveryRegisteredOneIsNamed)
{
    TestLevelHost host;
    host.Start(TestLevelHost::MakeLevel(4, 10, {{1, 3}}, TestLevelHost::AppleBoard()));
    GrellSwitcherContext& context = host.Module().GetSwitcherContext();
    GenericSwitcher::BoardObjectFactory factory(host.Resolve<GenericSwitcher::EntityDescriptionsModel>());
    // Holds class names, so a class that several entities name is stored once, while the counter
    // below rises with each name.
    std::set<std::string> made;
    int named = 0;
    for (const SP<GenericSwitcher::EntityDescription>& description :
         host.Resolve<GenericSwitcher::EntityDescriptionsModel>().GetEntityDescriptions())
    {
        // The object is only read for its facets and the test puts it on no board, so the same
        // cell can serve all kinds.
        const SP<BoardObjectFacet> object =
            factory.CreateBoardObject(description->GetEntityId(), GenericSwitcher::TileCoordinates(0, 0));
        ASSERT_FALSE(object.IsNull());
        // The registries have different types, hence the generic lambda. An ASSERT inside it
        // leaves only the lambda, so the remaining facets and descriptions are still checked after
        // a failure.
        const auto check = [&](const CVector<CString>& names, auto& mapping)
        {
            for (const CString& name : names)
            {
                SCOPED_TRACE(name.Get());
                ++named;
                // The entity files give class names as text, while the registries are keyed by the
                // FNV hash of that text.
                const auto effect = mapping.CreateMappedType(CStringId::CalculateFNV(name.Get()));
                ASSERT_FALSE(effect.IsNull());
                // Dereferencing the pointer makes typeid report the concrete class, which is what
                // the expected set at the end is written in.
                made.insert(typeid(*effect).name());
                // Named for one kind of effect, found in no other registry.
                EXPECT_EQ(&mapping == static_cast<void*>(&context.GetMatchEffectMapping()),
                          context.GetMatchEffectMapping().HasTypeMapping(CStringId::CalculateFNV(name.Get())));
                // Both sides must agree. For a swap effect name the addresses match and the swap
                // registry knows it; for a match or remove effect name neither holds. The cast to
                // void pointers allows comparing registries of unrelated types.
                EXPECT_EQ(&mapping == static_cast<void*>(&context.GetItemSwapEffectMapping()),
                          context.GetItemSwapEffectMapping().HasTypeMapping(CStringId::CalculateFNV(name.Get())));
            }
        };
        const auto matchable =
            FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, GenericSwitcher::MatchableFacet>(object);
        // An object without the facet's components yields a null facet, so kinds that cannot be
        // matched are skipped rather than failed. The removable, swappable and steal facets below
        // work alike.
        if (!matchable.IsNull())
            check(matchable->GetMatchEffectClasses(), context.GetMatchEffectMapping());
        const auto removable =
            FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, GenericSwitcher::RemovableFacet>(object);
        if (!removable.IsNull())
            check(removable->GetRemoveEffectClassNames(), context.GetRemovableEffectMapping());
        const auto swappable =
            FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, GenericSwitcher::SwappableFacet>(object);
        if (!swappable.IsNull())
            check(swappable->GetSwapEffectClasses(), context.GetItemSwapEffectMapping());
        const auto steal = FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, StealFacet>(object);
        if (!steal.IsNull())
        {
            // Knock-out names are the exception: the registry gives null for them, so they are
            // kept out of both the counter and the set.
            for (const CString& name : steal->GetStealComponent()->GetDescription()->GetKnockoutStealEffectClassNames())
                EXPECT_TRUE(
                    context.GetKnockOutEffectMapping().CreateMappedType(CStringId::CalculateFNV(name.Get())).IsNull());
        }
    }
    // Without this, descriptions that name no effect at all would be reported only as a difference
    // between sets.
    EXPECT_GT(named, 0);
    // Comparing whole sets fails on a missing class as well as on an additional one.
    EXPECT_EQ(made, (std::set<std::string>{typeid(CreateBoardObjectMatchEffect).name(),
                                           typeid(SetSpawnedBoardObjectsFromFountEffect).name(),
                                           typeid(CreateChameleonSwapEffect).name()}));
}

namespace
{
// Swaps and plays until the next turn; the events of the type counted meanwhile.
int SwapAndCount(TestLevelHost& host, unsigned int column, unsigned int row, unsigned int otherColumn,
                 unsigned int otherRow, const CStringId& type)
{
    int count = 0;
    bool newTurn = false;
    // Both listeners are added before the swap, so events sent from within the swap itself are
    // counted too.
    host.LevelDispatcher().AddEventListener(type, [&count](const Flash::Event&) { ++count; });
    host.LevelDispatcher().AddEventListener(GenericSwitcher::GameTurnEvent::NEW_TURN,
                                            [&newTurn](const Flash::Event&) { newTurn = true; });
    host.Swap(column, row, otherColumn, otherRow);
    // Fails when the swap never leads to a new turn, for example because it was refused; the count
    // so far is returned all the same.
    EXPECT_TRUE(host.RunUntil([&newTurn]() { return newTurn; }));
    return count;
}

int CountOfKind(TestLevelHost& host, unsigned int typeId)
{
    int count = 0;
    for (const SP<BoardObjectFacet>& object : host.Resolve<GenericSwitcher::IBoardModel>().GetBoardObjects())
        count += object->GetTypeId() == typeId ? 1 : 0;
    return count;
}
} // namespace

// Replaces the corner apple with a chameleon of type 718, swaps it with its right neighbour and
// expects one bonus event, no chameleon left and one move spent.
TEST(EffectsInPlay, ASwappedChameleonClearsAroundItAsAMove)
{
    std::vector<std::string> rows = TestLevelHost::AppleBoard();
    // Rows are indexed by row and then column, while the extra object passed to the level gives
    // column, row and type.
    rows[0][0] = '.';
    TestLevelHost host;
    host.Start(TestLevelHost::MakeLevel(4, 10, {{3, 30}}, rows, &GrellGameModeEnum::GRELL_CLASSIC, {50, 75, 100},
                                        {{0, 0, 718}}));
    ASSERT_EQ(CountOfKind(host, 718), 1);
    // Read before the swap, since the swap itself spends the move that the last check looks for.
    const int moves = host.Resolve<GenericSwitcher::PlayerMovesModel>().GetNumberOfMovesLeft();
    EXPECT_EQ(
        SwapAndCount(host, 0, 0, 1, 0, BonusAccumulatorsUpdatedForChameleonMatchEffectEvent::BONUS_QUANTITY_CHANGED),
        1);
    EXPECT_EQ(CountOfKind(host, 718), 0);
    EXPECT_EQ(host.Resolve<GenericSwitcher::PlayerMovesModel>().GetNumberOfMovesLeft(), moves - 1);
}

TEST(EffectsInPlay, AFountNextToAMatchBurstsAndLeavesASpentFount)
{
    // The three apples of the bottom row form next to the fount.
    std::vector<std::string> rows = TestLevelHost::AppleBoard();
    // Row 7, column 3 is the same cell as the 3, 7 given with type 706 below; the two notations
    // have opposite order.
    rows[7][3] = '.';
    TestLevelHost host;
    host.Start(TestLevelHost::MakeLevel(4, 10, {{3, 30}}, rows, &GrellGameModeEnum::GRELL_CLASSIC, {50, 75, 100},
                                        {{3, 7, 706}}));
    ASSERT_EQ(CountOfKind(host, 706), 1);
    // Exchanges rows 6 and 7 of column 2, which completes the apples in the bottom row right
    // beside the fount in column 3. The fount itself is not moved.
    EXPECT_EQ(SwapAndCount(host, 2, 6, 2, 7,
                           SetSpawnedBoardObjectsFromFountEffectEvent::SET_SPAWNED_BOARD_OBJECTS_FROM_FOUNT_EFFECT),
              1);
    EXPECT_EQ(CountOfKind(host, 706), 0);
    const CVector<SP<BoardObjectFacet>> spent =
        host.Resolve<GenericSwitcher::IBoardModel>().GetBoardObjectsAtTilePosition(3, 7);
    // Must stop the test on failure, because the next line reads the first element.
    ASSERT_EQ(spent.GetSize(), 1);
    // The fount of type 706 has given way to type 710 in the same cell, rather than leaving the
    // cell empty.
    EXPECT_EQ(spent[0]->GetTypeId(), 710u);
}
